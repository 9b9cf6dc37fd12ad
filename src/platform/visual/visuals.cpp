/*
 * Binds the scene's visual components to their data fields and advances the two that change with
 * time, particle effects and drifting objects. A mesh's names are turned into a kind and a texture
 * only when a getter asks, then cached until the texture is set again. An effect must be attached
 * before it plays, since attaching seeds the generator its particles draw from. After that the
 * per-frame step ages, moves and drops particles, and a looping effect adds new ones.
 */
#include "platform/visual/visuals.h"

#include <cmath>

#include "platform/data/data_error.h"
#include "platform/object/scene_object.h"
#include "platform/random/random.h"

namespace toval {

void MeshDrawer::describe(ClassBuilder<MeshDrawer>& c) {
    c.field("mesh", &MeshDrawer::mesh_)
        .field("size", &MeshDrawer::size)
        .field("color", &MeshDrawer::color)
        .field("texture", &MeshDrawer::texture_, Named::Texture)
        .field("unlit", &MeshDrawer::unlit)
        .check([](const MeshDrawer& renderer) -> std::string {
            // An empty string accepts the mesh; other text is the problem to report.
            if (meshKindFromName(renderer.mesh())) return {};
            return "field \"mesh\": " + echo(renderer.mesh()) + " is not one of " + meshKindNames();
        });
}

void Text3D::describe(ClassBuilder<Text3D>& c) {
    c.field("text", &Text3D::text).field("size", &Text3D::size).field("color", &Text3D::color);
}

void LineDrawer::describe(ClassBuilder<LineDrawer>& c) {
    c.field("start", &LineDrawer::start)
        .field("end", &LineDrawer::end)
        .field("width", &LineDrawer::width)
        .field("color", &LineDrawer::color)
        .field("local", &LineDrawer::local);
}

// A local end goes through the object's transform on every call, so the line follows the object;
// otherwise the object's place has no effect.
Vec3 LineDrawer::worldStart() const {
    return local ? sceneObject().toWorld(start) : start;
}
Vec3 LineDrawer::worldEnd() const {
    return local ? sceneObject().toWorld(end) : end;
}

void ParticleEffect::describe(ClassBuilder<ParticleEffect>& c) {
    c.mostInAScene(kMostParticleEffectsInAScene, "particle effects")
        .field("count", &ParticleEffect::count, 0, kMostParticlesAtOnce)
        .field("rate", &ParticleEffect::rate, 0.0f, kMostParticlesASecond)
        .field("loop", &ParticleEffect::loop)
        .field("lifetime", &ParticleEffect::lifetime, 0.0f, kMostParticleLife)
        .field("speed", &ParticleEffect::speed)
        .field("spread", &ParticleEffect::spread)
        .field("gravity", &ParticleEffect::gravity)
        .field("size", &ParticleEffect::size)
        .field("color", &ParticleEffect::color)
        .field("endColor", &ParticleEffect::endColor)
        .field("playOnLoad", &ParticleEffect::playOnLoad);
}

// Only the settings are copied: the copy starts with no particles, not playing and owing none, and
// gets its own seed when attached.
ParticleEffect::ParticleEffect(const ParticleEffect& other)
    : KeptInSet(other),
      count(other.count),
      rate(other.rate),
      loop(other.loop),
      lifetime(other.lifetime),
      speed(other.speed),
      spread(other.spread),
      gravity(other.gravity),
      size(other.size),
      color(other.color),
      endColor(other.endColor),
      playOnLoad(other.playOnLoad) {}

void ParticleEffect::attach() {
    KeptInSet::attach();
    // Each effect draws from its own generator, seeded from the game's, so that how many particles fly
    // never changes what the game itself draws next (beyond this one seed).
    random_.seed(uint32_t(engine().random().range(0, 1 << 30)));
    // Must follow the seeding, because a burst draws its random numbers inside play().
    if (playOnLoad) play();
}

void ParticleEffect::play() {
    playing_ = true;
    owed_ = 0.0f;
    if (!loop) {
        // Particles still flying from an earlier burst stay, so room is made for both.
        particles_.reserve(particles_.size() + size_t(count));
        emit(count);
        // A burst is over once emitted; isShowing() stays true until its last particle dies.
        playing_ = false;
    }
}

std::vector<Particle> ParticleEffect::takeStorage() {
    // Clearing keeps the capacity, which is what the caller takes over.
    particles_.clear();
    return std::move(particles_);
}

void ParticleEffect::stop() {
    // Only new particles stop; those in flight live out their time.
    playing_ = false;
}

void ParticleEffect::emit(int howMany) {
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    const Vec3 origin = sceneObject().position();
    for (int i = 0; i < howMany; ++i) {
        Vec3 direction(unit(random_) * spread, 1.0f, unit(random_) * spread);
        // Below 1 the upward part stays 1, giving a cone; from 1 on it is random too, so particles
        // also fly down.
        if (spread >= 1.0f) direction.y = unit(random_);
        const float length = glm::length(direction);
        direction = length > 1e-5f ? direction / length : Vec3(0, 1, 0);
        // Falls between 0.5 and 1: a draw of 0 gives 0.75, so speed 2 and lifetime 1 become 1.5
        // and 0.75.
        const float jitter = 0.5f + 0.5f * (unit(random_) * 0.5f + 0.5f);
        particles_.push_back({origin, direction * speed * jitter, 0.0f, lifetime * jitter});
    }
}

void ParticleEffect::advance(float seconds) {
    for (Particle& particle : particles_) {
        particle.age += seconds;
        particle.velocity.y -= gravity * seconds;
        particle.position += particle.velocity * seconds;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    // New particles come after the move, so they are first shown at the origin with age 0.
    if (playing_ && loop && rate > 0.0f) {
        owed_ += rate * seconds;
        const int due = int(std::floor(owed_));
        // The fraction carries over: at 40 a second and 1/60 s a frame, 0.67 emits none, then 1.33
        // emits one and keeps 0.33.
        owed_ -= float(due);
        emit(due);
    }
}

void Drift::describe(ClassBuilder<Drift>& c) {
    c.field("velocity", &Drift::velocity).field("lifetime", &Drift::lifetime).field("fadeSeconds", &Drift::fadeSeconds);
}

void Drift::advance(float seconds) {
    if (!isLive()) return;
    age_ += seconds;
    SceneObject& object = sceneObject();
    object.setPosition(object.position() + velocity * seconds);
    // Without a lifetime there is no end to count back from, so neither fading nor destruction
    // applies.
    if (lifetime <= 0.0f) return;
    // With lifetime 2 and fadeSeconds 0.5, age 1.75 gives alpha 0.5; before the fade begins the
    // clamp holds it at 1, replacing the text's own alpha.
    if (fadeSeconds > 0.0f)
        if (Text3D* text = object.findInChildren<Text3D>())
            text->color.a = glm::clamp((lifetime - age_) / fadeSeconds, 0.0f, 1.0f);
    if (age_ >= lifetime) engine().destroy(&object);
}

void MeshDrawer::setTexture(std::string texture) {
    texture_ = std::move(texture);
    // Without this the getters would keep returning the old texture's name.
    resolved_ = false;
}

void MeshDrawer::resolve() const {
    if (resolved_) return;
    meshKind_ = meshKindFromName(mesh_);
    textureName_ = TextureName(texture_);
    resolved_ = true;
}

std::optional<MeshKind> MeshDrawer::meshKind() const {
    resolve();
    return meshKind_;
}

TextureName MeshDrawer::textureName() const {
    resolve();
    return textureName_;
}

void SceneLook::describe(ClassBuilder<SceneLook>& c) {
    c.field("lightDirection", &SceneLook::lightDirection)
        .field("lightColor", &SceneLook::lightColor)
        .field("ambient", &SceneLook::ambient)
        .field("skyZenith", &SceneLook::skyZenith)
        .field("skyHorizon", &SceneLook::skyHorizon)
        .field("fogStart", &SceneLook::fogStart)
        .field("fogEnd", &SceneLook::fogEnd);
}

void VisualSystem::afterEveryFrame(float seconds) {
    // Effects run before drifts, so a stream on a drifting object emits from where the object
    // stood before this frame's move.
    effects_.forEachLive([seconds](ParticleEffect& effect) { effect.advance(seconds); });
    drifts_.forEachLive([seconds](Drift& drift) { drift.advance(seconds); });
}

}  // namespace toval
