#include "platform/app/engine_parts.h"

#include "platform/ads/ads_system.h"
#include "platform/anim/animator.h"
#include "platform/audio/sound_source.h"
#include "platform/camera/camera.h"
#include "platform/engine/engine.h"
#include "platform/object/class_registry.h"
#include "platform/physics/physics_components.h"
#include "platform/scene/scene_catalogue.h"
#include "platform/share/share_system.h"
#include "platform/tween/tween_components.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/widgets.h"
#include "platform/visual/visuals.h"

namespace toval {

void registerEngineClasses(ClassRegistry& registry) {
    registry.add<Camera>(Camera::kClassName);
    registerAdsClasses(registry);
    registerShareClasses(registry);
    registry.add<Animator>(Animator::kClassName);
    registry.add<UiRoot>(UiRoot::kClassName);
    registry.add<Sprite>(Sprite::kClassName);
    registry.add<Label>(Label::kClassName);
    registry.add<Button>(Button::kClassName);
    registry.add<PathComponent>(PathComponent::kClassName);
    registry.add<MoveTween>(MoveTween::kClassName);
    registry.add<ScaleTween>(ScaleTween::kClassName);
    registry.add<TurnTween>(TurnTween::kClassName);
    registry.add<FadeTween>(FadeTween::kClassName);
    registry.add<MoveOnPath>(MoveOnPath::kClassName);
    registry.add<SoundSource>(SoundSource::kClassName);
    registry.add<RigidBody>(RigidBody::kClassName);
    registry.add<Collider>(Collider::kClassName);
    registry.add<MeshDrawer>(MeshDrawer::kClassName);
    registry.add<Text3D>(Text3D::kClassName);
    registry.add<LineDrawer>(LineDrawer::kClassName);
    registry.add<ParticleEffect>(ParticleEffect::kClassName);
    registry.add<Drift>(Drift::kClassName);
    registry.add<SceneLook>(SceneLook::kClassName);
}

void addEngineSystems(Engine& engine) {
    engine.addSystem(std::make_unique<CameraSystem>());
    engine.addSystem(std::make_unique<PhysicsSystem>(engine));
    engine.addSystem(std::make_unique<UiSystem>(engine));
    engine.addSystem(std::make_unique<AnimationSystem>());
    engine.addSystem(std::make_unique<TweenSystem>());
    engine.addSystem(std::make_unique<VisualSystem>());
    const std::string data = engine.scenes() ? engine.scenes()->dataFolder() : SceneCatalogue::defaultDataFolder();
    engine.addSystem(std::make_unique<AudioSystem>(engine, data + "/audio"));
}

}  // namespace toval
