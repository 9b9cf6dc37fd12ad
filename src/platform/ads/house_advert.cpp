#include "platform/ads/house_advert.h"

#include "platform/engine/engine.h"
#include "platform/ui/widgets.h"

namespace toval {

namespace {

constexpr const char* kTitle = "Toval - an archery game";

void addLabel(SceneObject& object, std::string text, float fontSize, const Vec4& color, int depth) {
    auto* label = object.add<Label>();
    label->text = std::move(text);
    label->fontSize = fontSize;
    label->color = color;
    label->depth = depth;
}

}  // namespace

void HouseAdvert::describe(ClassBuilder<HouseAdvert>& c) {
    c.op("click", &HouseAdvert::click).op("close", &HouseAdvert::close);
}

HouseAdvert& HouseAdvert::show(Engine& engine, const std::string& network, std::function<void()> onClick,
                               std::function<void()> onClose) {
    const float width = kUiReferenceHeight * float(engine.screenWidth()) / float(engine.screenHeight());
    SceneObject* root = engine.createObject(kObjectName);
    engine.keepAcrossLoads(root);
    auto* backdrop = root->add<Sprite>();
    backdrop->spriteName = "White";
    backdrop->color = {0.04f, 0.05f, 0.09f, 0.96f};
    backdrop->size = {width, kUiReferenceHeight};
    backdrop->depth = kDepth;
    root->add<Button>()->operation = "click";
    HouseAdvert& advert = *root->add<HouseAdvert>();
    advert.onClick_ = std::move(onClick);
    advert.onClose_ = std::move(onClose);

    SceneObject* title = engine.createObject("HouseAdvertTitle", root);
    title->setLocalPosition({0, 60, 0});
    addLabel(*title, kTitle, 52, {1, 0.85f, 0.35f, 1}, kDepth + 1);
    SceneObject* by = engine.createObject("HouseAdvertNetwork", root);
    by->setLocalPosition({0, -20, 0});
    addLabel(*by, "a house advert from " + network, 26, {0.8f, 0.8f, 0.85f, 1}, kDepth + 1);

    SceneObject* close = engine.createObject(kCloseButtonName, root);
    close->setLocalPosition({width * 0.5f - 110, kUiReferenceHeight * 0.5f - 60, 0});
    auto* closeSprite = close->add<Sprite>();
    closeSprite->spriteName = "Button";
    closeSprite->size = {170, 70};
    closeSprite->depth = kDepth + 2;
    auto* closeButton = close->add<Button>();
    closeButton->target = root;
    closeButton->operation = "close";
    addLabel(*close, "Close", 30, {1, 1, 1, 1}, kDepth + 3);
    return advert;
}

void HouseAdvert::click() {
    if (onClick_ && !closed_) onClick_();
}

void HouseAdvert::close() {
    if (closed_) return;
    closed_ = true;
    const auto onClose = std::move(onClose_);
    engine().destroy(&sceneObject());
    if (onClose) onClose();
}

}  // namespace toval
