#include "platform/app/engine_parts.h"

#include "platform/anim/animator.h"
#include "platform/camera/camera.h"
#include "platform/engine/engine.h"
#include "platform/object/class_registry.h"
#include "platform/tween/tween_components.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/widgets.h"

namespace toval {

void registerEngineClasses(ClassRegistry& registry) {
    registry.add<Camera>(Camera::kClassName);
    registry.add<Animator>(Animator::kClassName);
    registry.add<Sprite>(Sprite::kClassName);
    registry.add<Label>(Label::kClassName);
    registry.add<Button>(Button::kClassName);
    registry.add<PathComponent>(PathComponent::kClassName);
    registry.add<TweenPosition>(TweenPosition::kClassName);
    registry.add<TweenScale>(TweenScale::kClassName);
    registry.add<TweenRotation>(TweenRotation::kClassName);
    registry.add<TweenAlpha>(TweenAlpha::kClassName);
    registry.add<MoveOnPath>(MoveOnPath::kClassName);
}

void addEngineSystems(Engine& engine) {
    engine.addSystem(std::make_unique<UiSystem>(engine));
    engine.addSystem(std::make_unique<AnimationSystem>(engine));
    engine.addSystem(std::make_unique<TweenSystem>(engine));
}

}  // namespace toval
