/*
 * Sets up an engine in two halves: component classes go into a registry under their class names,
 * and the systems that work with those components go into the engine. Other code finds the systems
 * again by type, as the drawing and audio code do, and skips its part when one is absent. Add the
 * systems before any scene is loaded: an AudioSource that attaches without an AudioSystem gets no
 * mixer source and stays silent.
 */
#include "platform/app/engine_parts.h"

#include "platform/ads/ads_system.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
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

// Each class is registered under its own kClassName, so the name has one definition. Ads and share
// classes come in through helpers of their own modules; a new engine component needs a line here.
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
    registry.add<TweenPosition>(TweenPosition::kClassName);
    registry.add<TweenScale>(TweenScale::kClassName);
    registry.add<TweenRotation>(TweenRotation::kClassName);
    registry.add<TweenAlpha>(TweenAlpha::kClassName);
    registry.add<MoveOnPath>(MoveOnPath::kClassName);
    registry.add<AudioSource>(AudioSource::kClassName);
    registry.add<RigidBody>(RigidBody::kClassName);
    registry.add<BoxCollider>(BoxCollider::kClassName);
    registry.add<SphereCollider>(SphereCollider::kClassName);
    registry.add<CapsuleCollider>(CapsuleCollider::kClassName);
    registry.add<MeshCollider>(MeshCollider::kClassName);
    registry.add<MeshRenderer>(MeshRenderer::kClassName);
    registry.add<Text3D>(Text3D::kClassName);
    registry.add<LineDrawer>(LineDrawer::kClassName);
    registry.add<ParticleEffect>(ParticleEffect::kClassName);
    registry.add<Drift>(Drift::kClassName);
    registry.add<SceneLook>(SceneLook::kClassName);
}

// The engine takes ownership of each system. Some also receive the engine by reference, so it must
// already hold what their constructors use; AudioSystem, for one, reads the engine's log at once.
void addEngineSystems(Engine& engine) {
    engine.addSystem(std::make_unique<CameraSystem>());
    engine.addSystem(std::make_unique<PhysicsSystem>(engine));
    engine.addSystem(std::make_unique<UiSystem>(engine));
    engine.addSystem(std::make_unique<AnimationSystem>());
    engine.addSystem(std::make_unique<TweenSystem>());
    engine.addSystem(std::make_unique<VisualSystem>());
    // An engine without a catalogue falls back to the default data folder. A data folder "/x/data"
    // gives the clip folder "/x/data/audio", whose clips are loaded inside this call the first
    // time the process uses it.
    const std::string data = engine.scenes() ? engine.scenes()->dataFolder() : SceneCatalogue::defaultDataFolder();
    engine.addSystem(std::make_unique<AudioSystem>(engine, data + "/audio"));
}

}  // namespace toval
