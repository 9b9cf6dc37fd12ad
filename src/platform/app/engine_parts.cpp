/*
 * Gives a run its standard set of components and systems. registerEngineClasses fills a
 * ClassRegistry with the component types, and addEngineSystems creates the systems and hands their
 * ownership to an engine. The two work on separate objects and share no state.
 */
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
#include "platform/ui/screen_hold.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/widgets.h"
#include "platform/visual/visuals.h"

namespace toval {

// The ads and share classes are added by their own modules' functions; the others are added here
// by type. A new engine component needs its line here to be in the registry.
void registerEngineClasses(ClassRegistry& registry) {
    registry.add<Camera>();
    registerAdsClasses(registry);
    registerShareClasses(registry);
    registry.add<Animator>();
    registry.add<UiRoot>();
    registry.add<Sprite>();
    registry.add<Label>();
    registry.add<Button>();
    registry.add<ScreenPin>();
    registry.add<ScreenFit>();
    registry.add<ScreenFill>();
    registry.add<ScreenHold>();
    registry.add<PathComponent>();
    registry.add<MoveTween>();
    registry.add<ScaleTween>();
    registry.add<TurnTween>();
    registry.add<FadeTween>();
    registry.add<MoveOnPath>();
    registry.add<SoundSource>();
    registry.add<RigidBody>();
    registry.add<Collider>();
    registry.add<MeshDrawer>();
    registry.add<Text3D>();
    registry.add<LineDrawer>();
    registry.add<ParticleEffect>();
    registry.add<Drift>();
    registry.add<SceneLook>();
}

void addEngineSystems(Engine& engine) {
    engine.addSystem(std::make_unique<CameraSystem>());
    engine.addSystem(std::make_unique<PhysicsSystem>(engine));
    engine.addSystem(std::make_unique<UiSystem>(engine));
    engine.addSystem(std::make_unique<AnimationSystem>());
    engine.addSystem(std::make_unique<TweenSystem>());
    engine.addSystem(std::make_unique<VisualSystem>());
    // The sounds come from the same data folder as the engine's scenes, so a run with --data finds
    // its own audio. An engine without a scene catalogue falls back to the default folder.
    const std::string data = engine.scenes() ? engine.scenes()->dataFolder() : SceneCatalogue::defaultDataFolder();
    engine.addSystem(std::make_unique<AudioSystem>(engine, data + "/audio"));
}

}  // namespace toval
