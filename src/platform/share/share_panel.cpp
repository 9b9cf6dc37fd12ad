#include "platform/share/share_panel.h"

#include "platform/engine/engine.h"
#include "platform/share/desktop_os.h"
#include "platform/ui/widgets.h"

namespace toval {

namespace {

void addLabel(Engine& engine, SceneObject& parent, const char* name, Vec2 at, std::string text, float fontSize,
              const Vec4& color) {
    SceneObject* object = engine.createObject(name, &parent);
    object->setLocalPosition({at, 0});
    auto* label = object->add<Label>();
    label->text = std::move(text);
    label->fontSize = fontSize;
    label->color = color;
    label->depth = SharePanel::kDepth + 3;
}

void addButton(Engine& engine, SceneObject& root, const char* name, Vec2 at, const char* text, const char* operation) {
    SceneObject* object = engine.createObject(name, &root);
    object->setLocalPosition({at, 0});
    auto* sprite = object->add<Sprite>();
    sprite->spriteName = "Button";
    sprite->size = {260, 76};
    sprite->depth = SharePanel::kDepth + 2;
    auto* button = object->add<Button>();
    button->target = &root;
    button->operation = operation;
    auto* label = object->add<Label>();
    label->text = text;
    label->fontSize = 30;
    label->depth = SharePanel::kDepth + 3;
}

}  // namespace

void SharePanel::describe(ClassBuilder<SharePanel>& c) {
    c.op("copyLink", &SharePanel::copyLink).op("cancel", &SharePanel::cancel);
}

SharePanel& SharePanel::show(Engine& engine, ShareRequest request) {
    const float width = kUiReferenceHeight * float(engine.screenWidth()) / float(engine.screenHeight());
    SceneObject* root = engine.createObject(kObjectName);
    engine.keepAcrossLoads(root);
    auto* backdrop = root->add<Sprite>();
    backdrop->spriteName = "White";
    backdrop->color = {0, 0, 0, 0.6f};
    backdrop->size = {width, kUiReferenceHeight};
    backdrop->depth = kDepth;
    root->add<Button>();  // takes the presses that miss the panel's buttons
    SharePanel& panel = *root->add<SharePanel>();

    SceneObject* card = engine.createObject("ShareSheetCard", root);
    auto* cardSprite = card->add<Sprite>();
    cardSprite->spriteName = "Panel";
    cardSprite->size = {840, 440};
    cardSprite->depth = kDepth + 1;
    addLabel(engine, *root, "ShareSubject", {0, 150}, request.subject(), 44, {0.2f, 0.12f, 0.04f, 1});
    addLabel(engine, *root, "ShareText", {0, 70}, request.text(), 30, {0.25f, 0.18f, 0.08f, 1});
    addLabel(engine, *root, "ShareLink", {0, 0}, request.url(), 22, {0.1f, 0.3f, 0.7f, 1});
    addButton(engine, *root, kCopyLinkButtonName, {-170, -130}, "Copy link", "copyLink");
    addButton(engine, *root, kCancelButtonName, {170, -130}, "Cancel", "cancel");
    panel.request_ = std::move(request);
    return panel;
}

void SharePanel::copyLink() {
    if (!request_) return;
    std::string error;
    switch (copyToClipboard(request_->url(), error)) {
        case ClipboardResult::Copied:
        case ClipboardResult::NoWindow:
            finish(ShareResult::Shared, kClipboardAppId);
            break;
        case ClipboardResult::Failed:
            engine().log().error("cannot put the link on the clipboard: " + error);
            finish(ShareResult::NotShared, "");
            break;
    }
}

void SharePanel::cancel() {
    finish(ShareResult::NotShared, "");
}

void SharePanel::dismiss() {
    finish(ShareResult::Unknown, "");
}

void SharePanel::finish(ShareResult result, const std::string& appId) {
    if (!request_) return;
    ShareRequest request = std::move(*request_);
    request_.reset();
    engine().destroy(&sceneObject());
    request.finish(result, appId);
}

}  // namespace toval
