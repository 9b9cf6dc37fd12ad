/*
 * Puts a full-screen advert up from a template and reports presses and the closing through two
 * callbacks handed over by the caller. show sets the callbacks after the spawn, so the template
 * needs to know nothing of them. close does its work once, and click is silent from then on.
 */
#include "platform/ads/house_advert.h"

#include "platform/engine/engine.h"
#include "platform/ui/widgets.h"

namespace toval {

void HouseAdvert::describe(ClassBuilder<HouseAdvert>& c) {
    c.field("closeButton", &HouseAdvert::closeButton)
        .op("click", &HouseAdvert::click)
        .op("close", &HouseAdvert::close)
        .check([](const HouseAdvert& advert) -> std::string {
            if (!advert.closeButton) return "field \"closeButton\": the advert needs its close button";
            return {};
        });
}

HouseAdvert* HouseAdvert::show(Engine& engine, const std::string& network, std::function<void()> onClick,
                               std::function<void()> onClose) {
    HouseAdvert* advert = engine.spawnTemplateWith<HouseAdvert>(kTemplateName);
    if (!advert) {
        if (onClose) onClose();
        return nullptr;
    }
    SceneObject& root = advert->sceneObject();
    engine.keepAcrossLoads(&root);
    engine.coverScreen(root);
    advert->onClick_ = std::move(onClick);
    advert->onClose_ = std::move(onClose);
    engine.log().write("house advert shown for " + network);
    return advert;
}

void HouseAdvert::click() {
    if (onClick_ && !closed_) onClick_();
}

void HouseAdvert::close() {
    if (closed_) return;
    closed_ = true;
    // Moved to a local first, so that the call after destroy reads no member of the advert.
    const auto onClose = std::move(onClose_);
    engine().destroy(&sceneObject());
    if (onClose) onClose();
}

}  // namespace toval
