#pragma once
// What scene objects show: meshes built from primitives, 3D text, lines and particle effects. These keep
// their state here; the renderer draws them from it.

#include <cstddef>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/component_set.h"
#include "platform/engine/engine.h"
#include "platform/math/euler.h"
#include "platform/object/class_registry.h"
#include "platform/object/component.h"
#include "platform/render/mesh_key.h"
#include "platform/render/textures.h"

namespace toval {

class Drift;
class LineDrawer;
class MeshDrawer;
class ParticleEffect;
class SceneLook;
class Text3D;

// Keeps what the scene shows, for the renderer, and moves the effects and drifts each frame.
class VisualSystem final : public EngineSystem {
public:
    void afterEveryFrame(float seconds) override;
    ComponentSet<ParticleEffect>& effects() { return effects_; }
    ComponentSet<Drift>& drifts() { return drifts_; }
    ComponentSet<MeshDrawer>& meshes() { return meshes_; }
    ComponentSet<Text3D>& texts() { return texts_; }
    ComponentSet<LineDrawer>& lines() { return lines_; }
    ComponentSet<SceneLook>& looks() { return looks_; }

private:
    ComponentSet<ParticleEffect> effects_;
    ComponentSet<Drift> drifts_;
    ComponentSet<MeshDrawer> meshes_;
    ComponentSet<Text3D> texts_;
    ComponentSet<LineDrawer> lines_;
    ComponentSet<SceneLook> looks_;
};

// A primitive mesh at the object's transform, one that meshKindFromName knows ("box", "sphere", "plane"...).
// `size` scales the unit primitive; `texture` names a texture of data/textures ("target", "grass"...).
class MeshDrawer final : public KeptInSet<MeshDrawer, &VisualSystem::meshes> {
public:
    static constexpr const char* kClassName = "MeshDrawer";

    Vec3 size{1.0f};
    Vec4 color{1, 1, 1, 1};
    bool unlit = false;

    static void describe(ClassBuilder<MeshDrawer>& c);

    const std::string& mesh() const { return mesh_; }
    const std::string& texture() const { return texture_; }
    void setTexture(std::string texture);
    // What `mesh` and `texture` name: looked up on the first frame drawn, and again only after a change.
    std::optional<MeshKind> meshKind() const;
    TextureName textureName() const;

private:
    void resolve() const;

    std::string mesh_ = "box";
    std::string texture_;
    mutable std::optional<MeshKind> meshKind_;
    mutable TextureName textureName_;
    mutable bool resolved_ = false;
};

class Text3D final : public KeptInSet<Text3D, &VisualSystem::texts> {
public:
    static constexpr const char* kClassName = "Text3D";

    std::string text;
    float size = 0.5f;  // world units, the height of a line
    Vec4 color{1, 1, 1, 1};

    static void describe(ClassBuilder<Text3D>& c);
};

// A line between two ends (world space, or the object's own space when `local`).
class LineDrawer final : public KeptInSet<LineDrawer, &VisualSystem::lines> {
public:
    static constexpr const char* kClassName = "LineDrawer";

    Vec3 start{0.0f};
    Vec3 end{0.0f, 1.0f, 0.0f};
    float width = 0.02f;
    Vec4 color{1, 1, 1, 1};
    bool local = false;

    static void describe(ClassBuilder<LineDrawer>& c);
    Vec3 worldStart() const;
    Vec3 worldEnd() const;
};

struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age;
    float lifetime;
};

// A burst (`count` particles at once) or a looping stream (`rate` a second) of particles that fly out from
// the object, fall under `gravity` and fade. Showing while it plays or any particle is left.
// Every particle is moved and drawn each frame: the limits keep one effect to ten thousand at a time, far
// above the game's own (50 at once, 40 a second, living 4 s at most).
inline constexpr int kMostParticlesAtOnce = 1000;
inline constexpr float kMostParticlesASecond = 1000.0f;
inline constexpr float kMostParticleLife = 10.0f;  // seconds
// Each effect keeps room for its particles (19,000 effects took 4.8 GB); the game's scenes hold at most 2 at
// once, their hits' bursts among them.
inline constexpr std::size_t kMostParticleEffectsInAScene = 256;

class ParticleEffect final : public KeptInSet<ParticleEffect, &VisualSystem::effects> {
public:
    static constexpr const char* kClassName = "ParticleEffect";

    int count = 20;
    float rate = 0.0f;
    bool loop = false;
    float lifetime = 1.0f;
    float speed = 2.0f;
    float spread = 1.0f;  // 0 straight up, 1 every direction
    float gravity = 0.0f;
    float size = 0.1f;
    Vec4 color{1, 1, 1, 1};
    Vec4 endColor{1, 1, 1, 0};
    bool playOnLoad = true;

    static void describe(ClassBuilder<ParticleEffect>& c);
    ParticleEffect() = default;
    ParticleEffect(const ParticleEffect& other);

    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    bool isShowing() const { return playing_ || !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }

    void attach() override;
    void advance(float seconds);
    // Made over for another spawn, an effect keeps the storage of its particles.
    std::vector<Particle> takeStorage();
    void reuseStorage(std::vector<Particle> storage) { particles_ = std::move(storage); }

private:
    void emit(int howMany);

    std::vector<Particle> particles_;
    bool playing_ = false;
    float owed_ = 0.0f;
    std::mt19937 random_;
};

// Moves its object at a constant velocity (world units a second), fades its 3D text over its last
// `fadeSeconds`, and destroys the object after `lifetime` seconds of game time (0: never).
class Drift final : public KeptInSet<Drift, &VisualSystem::drifts> {
public:
    static constexpr const char* kClassName = "Drift";

    Vec3 velocity{0.0f, 1.0f, 0.0f};
    float lifetime = 0.0f;
    float fadeSeconds = 0.0f;

    static void describe(ClassBuilder<Drift>& c);
    Drift() = default;
    Drift(const Drift& other)
        : KeptInSet(other), velocity(other.velocity), lifetime(other.lifetime), fadeSeconds(other.fadeSeconds) {}
    void advance(float seconds);

private:
    float age_ = 0.0f;
};

// The light and the sky of a scene (one per scene; the first one found counts).
class SceneLook final : public KeptInSet<SceneLook, &VisualSystem::looks> {
public:
    static constexpr const char* kClassName = "SceneLook";

    Vec3 lightDirection{0.35f, -0.8f, 0.45f};  // the way the sunlight travels
    Vec3 lightColor{1.0f, 0.96f, 0.88f};
    Vec3 ambient{0.42f, 0.46f, 0.52f};
    Vec3 skyZenith{0.23f, 0.47f, 0.80f};
    Vec3 skyHorizon{0.80f, 0.89f, 0.96f};  // also the fog's colour
    float fogStart = 40.0f;
    float fogEnd = 350.0f;

    static void describe(ClassBuilder<SceneLook>& c);
};

}  // namespace toval
