#include "shot/DrawRing.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/object/class_registry.h"
#include "platform/object/downcast.h"
#include "platform/time/time.h"
#include "shot/bow_gesture.h"

namespace toval {

namespace {

constexpr int kDots = 16;
constexpr float kRadius = 46.0f;  // UI units
constexpr float kDotSize = 11.0f;
constexpr int kAboveTheAim = 8;
constexpr Vec4 kDim{1, 1, 1, 0.3f};
constexpr Vec4 kLit{1, 0.85f, 0.3f, 1};
constexpr Vec4 kReady{0.45f, 1, 0.45f, 1};
// A quick drag to aim is no attempt to shoot: only a release after this much of the draw earns the hint.
constexpr float kHintAfterProgress = 0.15f;
constexpr float kHintSeconds = 1.4f;

BowGesture* gestureOn(const ObjectRef& holder) {
    if (!holder) return nullptr;
    for (const auto& component : holder->components())
        if (auto* gesture = downcast<BowGesture>(component.get()); gesture && !gesture->destroyed()) return gesture;
    return nullptr;
}

}  // namespace

void DrawRing::describe(ClassBuilder<DrawRing>& c) {
    c.field("hint", &DrawRing::hint);
}

TOVAL_SCRIPT(DrawRing);

void DrawRing::firstFrame() {
    controller_ = ObjectRef(find("GameManager"));
    for (int i = 0; i < kDots; ++i) {
        // Clockwise from the top, as a clock's hand fills its face.
        const float angle = float(M_PI) * (0.5f - 2.0f * float(i) / float(kDots));
        SceneObject* dot = engine().createObject("DrawDot" + std::to_string(i + 1), &sceneObject());
        dot->setLocalPosition({kRadius * std::cos(angle), kRadius * std::sin(angle), 0.0f});
        auto* sprite = dot->add<Sprite>();
        sprite->spriteName = "Circle";
        sprite->size = {kDotSize, kDotSize};
        sprite->depth = kAboveTheAim;
        dots_.push_back(sprite);
    }
    showProgress(-1.0f);
    if (hint) hint->setActive(false);
}

void DrawRing::everyFrame() {
    const BowGesture* gesture = gestureOn(controller_);
    const std::optional<float> progress = gesture ? gesture->drawProgress() : std::nullopt;
    showProgress(progress.value_or(-1.0f));
    // The controller may take the release later in the same frame: whether it shot is known on the next.
    if (letGo_ && gesture && !gesture->isShooting && !gesture->inputBlocked()) {
        hintAge_ = 0.0f;
        hintShown_ = true;
    }
    letGo_ = lastProgress_ && *lastProgress_ >= kHintAfterProgress && !progress && !input().pointerHeld();
    lastProgress_ = progress;
    if (hintShown_) showHint(time().realFrameTime());
}

void DrawRing::showProgress(float progress) {
    const bool drawing = progress >= 0.0f;
    const int lit = int(std::floor(progress * float(kDots) + 1e-4f));
    for (int i = 0; i < kDots; ++i) {
        Sprite* dot = dots_[size_t(i)];
        dot->sceneObject().setActive(drawing);
        dot->color = progress >= 1.0f ? kReady : i < lit ? kLit : kDim;
    }
}

void DrawRing::showHint(float seconds) {
    hintAge_ += seconds;
    hintShown_ = hintAge_ < kHintSeconds;
    if (hint) hint->setActive(hintShown_);
}

}  // namespace toval
