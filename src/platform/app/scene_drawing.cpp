#include "platform/app/scene_drawing.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/camera/camera.h"
#include "platform/engine/engine.h"
#include "platform/render/draw_list.h"
#include "platform/ui/screen_hold.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_units.h"
#include "platform/ui/widgets.h"
#include "platform/visual/visuals.h"

namespace toval {

namespace {

// Scene meshes give whole sizes (a sphere 1 across); the renderer's keys take radii. Round shapes that
// scale well are built once at unit size and scaled; capsules and tori keep their shape only when built
// to size. A held mesh is drawn through its hold's lens.
MeshItem meshItem(const MeshDrawer& renderer, const glm::mat4* lens) {
    const std::optional<MeshKind> kind = renderer.meshKind();
    const Vec3 size = renderer.size;
    MeshKey key = MeshKey::box(Vec3(1.0f));
    Vec3 scale = size;
    switch (kind.value_or(MeshKind::Box)) {
        case MeshKind::Box:
            break;
        case MeshKind::Sphere:
            key = MeshKey::sphere(0.5f);
            break;
        case MeshKind::Cylinder:
            key = MeshKey::cylinder(0.5f, 1.0f);
            break;
        case MeshKind::Cone:
            key = MeshKey::cone(0.5f, 1.0f);
            break;
        case MeshKind::Disc:
            key = MeshKey::disc(0.5f);
            break;
        case MeshKind::Plane:
            key = MeshKey::plane(1.0f, 1.0f);
            break;
        case MeshKind::Quad:
            key = MeshKey::quad(1.0f, 1.0f);
            break;
        case MeshKind::Dome:
            key = MeshKey::dome(0.5f);
            break;
        case MeshKind::Wedge:
            key = MeshKey::wedge(Vec3(1.0f));
            break;
        case MeshKind::Capsule:
            key = MeshKey::capsule(size.x * 0.5f, size.y);
            scale = Vec3(1.0f, 1.0f, size.z / std::max(size.x, 1e-6f));
            break;
        case MeshKind::Torus:
            key = MeshKey::torus(size.x * 0.5f, size.z * 0.5f);
            scale = Vec3(1.0f, 1.0f, size.y / std::max(size.x, 1e-6f));
            break;
    }
    MeshItem item;
    item.mesh = key;
    // The world matrix times a scale, done on its columns: the same numbers without a whole product.
    const glm::mat4& world = renderer.sceneObject().worldMatrix();
    item.world = glm::mat4(world[0] * scale.x, world[1] * scale.y, world[2] * scale.z, world[3]);
    if (lens) item.world = *lens * item.world;
    item.material.color = renderer.color;
    item.material.texture = renderer.textureName();
    item.material.unlit = renderer.unlit;
    if (kind == MeshKind::Plane && !item.material.texture.plain())
        item.material.uvScale = Vec2(size.x, size.z) / 4.0f;  // tiles of 4 units on the ground
    return item;
}

void addCameras(Engine& engine, DrawList& list) {
    auto* cameras = engine.system<CameraSystem>();
    if (!cameras) return;
    cameras->cameras().forEachLive([&](Camera& camera) {
        CameraView view;
        view.position = camera.sceneObject().position();
        view.rotation = camera.sceneObject().rotation();
        view.fovY = camera.verticalFieldOfView();
        view.nearPlane = camera.nearClip;
        view.farPlane = camera.farClip;
        view.viewport = camera.viewport;
        view.order = camera.order;
        // Put in place as it comes, after every camera of its order: stable like std::stable_sort, without
        // the buffer that one allocates every frame.
        const auto at = std::upper_bound(list.cameras.begin(), list.cameras.end(), view.order,
                                         [](int order, const CameraView& other) { return order < other.order; });
        list.cameras.insert(at, view);
    });
}

// The lenses of the scene's holds that move what they hold on this screen (none on the shape a hold was laid
// out for), found once a frame, so that a mesh looks for its hold only where one shifts the picture.
class Lenses {
public:
    explicit Lenses(UiSystem* ui) : shifted_(kept()) {
        shifted_.clear();
        if (!ui) return;
        ui->holds().forEachLive([&](ScreenHold& hold) {
            const glm::mat4 lens = hold.lens();
            if (lens != glm::mat4(1.0f)) shifted_.push_back({&hold.sceneObject(), lens});
        });
    }
    bool none() const { return shifted_.empty(); }
    const glm::mat4* over(const SceneObject& object) const {
        if (none()) return nullptr;
        for (const SceneObject* at = &object; at; at = at->parent())
            for (const Shifted& held : shifted_)
                if (held.holder == at) return &held.lens;
        return nullptr;
    }

private:
    struct Shifted {
        const SceneObject* holder;
        glm::mat4 lens;
    };
    // Kept from frame to frame, so that a frame in steady play allocates nothing here.
    static std::vector<Shifted>& kept() {
        static thread_local std::vector<Shifted> shifted;
        return shifted;
    }
    std::vector<Shifted>& shifted_;
};

void addWorld(VisualSystem& visuals, const Lenses& lenses, DrawList& list) {
    // A loop of its own where no lens shifts anything: the frame costs what it did before holds (0.5 us of
    // a level's 4.8 us otherwise, measured by level_frame_bench).
    if (lenses.none())
        visuals.meshes().forEachLive([&](MeshDrawer& renderer) { list.meshes.push_back(meshItem(renderer, nullptr)); });
    else
        visuals.meshes().forEachLive([&](MeshDrawer& renderer) {
            list.meshes.push_back(meshItem(renderer, lenses.over(renderer.sceneObject())));
        });
    visuals.texts().forEachLive([&](Text3D& text) {
        if (text.text.empty()) return;
        Text3dItem item;
        item.text = text.text;
        item.position = text.sceneObject().position();
        item.rotation = text.sceneObject().rotation();
        item.size = text.size;
        item.color = text.color;
        item.bold = true;
        list.texts.push_back(std::move(item));
    });
    visuals.lines().forEachLive([&](LineDrawer& line) {
        Vec3 from = line.worldStart();
        Vec3 to = line.worldEnd();
        if (const glm::mat4* lens = lenses.over(line.sceneObject())) {
            from = Vec3(*lens * Vec4(from, 1.0f));
            to = Vec3(*lens * Vec4(to, 1.0f));
        }
        list.lines.push_back({from, to, line.width, line.color});
    });
    visuals.effects().forEachLive([&](ParticleEffect& effect) {
        for (const Particle& particle : effect.particles()) {
            const float age = particle.lifetime > 0.0f ? particle.age / particle.lifetime : 1.0f;
            list.particles.push_back({particle.position, effect.size, glm::mix(effect.color, effect.endColor, age)});
        }
    });
    visuals.looks().forEachLive([&](SceneLook& look) {
        Environment& environment = list.environment;
        environment.lightDirection = look.lightDirection;
        environment.lightColor = look.lightColor;
        environment.ambient = look.ambient;
        environment.skyZenith = look.skyZenith;
        environment.skyHorizon = look.skyHorizon;
        environment.fogStart = look.fogStart;
        environment.fogEnd = look.fogEnd;
    });
}

void addUi(UiSystem& ui, DrawList& list) {
    struct Entry {
        int depth;
        size_t order;
        UiItem item;
    };
    // Kept from frame to frame, so that a frame in steady play allocates nothing here.
    static thread_local std::vector<Entry> entries;
    entries.clear();
    ui.sprites().forEachLive([&](Sprite& sprite) {
        const UiPlacement at = uiPlacement(sprite.sceneObject());
        UiSprite item;
        item.name = sprite.spriteName;
        item.center = at.centre;
        item.size = sprite.shownSize() * at.scale;
        item.rotation = sprite.sceneObject().euler().z;
        item.color = sprite.color;
        entries.push_back({sprite.depth, entries.size(), item});
    });
    ui.labels().forEachLive([&](Label& label) {
        if (label.text.empty()) return;
        const UiPlacement at = uiPlacement(label.sceneObject());
        UiLabel item;
        item.text = label.text;
        item.center = at.centre;
        item.fontSize = label.fontSize * at.scale.y;
        item.color = label.color;
        item.align = label.align;
        entries.push_back({label.depth, entries.size(), item});
    });
    // The order in the scene breaks ties, so a plain sort keeps it (and allocates nothing).
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.depth != b.depth ? a.depth < b.depth : a.order < b.order;
    });
    for (Entry& entry : entries) list.ui.push_back(std::move(entry.item));
}

}  // namespace

void addNotice(const Engine& engine, const std::string& notice, DrawList& list) {
    constexpr float kNoticeFontSize = 24.0f;
    constexpr glm::vec4 kNoticeColor{1.0f, 0.85f, 0.3f, 1.0f};
    UiLabel label;
    label.text = notice;
    label.center = {0.0f, 0.5f * uiScreenSize(Vec2(float(engine.screenWidth()), float(engine.screenHeight()))).y -
                              1.5f * kNoticeFontSize};
    label.fontSize = kNoticeFontSize;
    label.color = kNoticeColor;
    label.bold = true;
    list.ui.push_back(std::move(label));
}

void buildDrawList(Engine& engine, DrawList& list) {
    list.clear();
    list.environment = Environment{};
    addCameras(engine, list);
    if (auto* visuals = engine.system<VisualSystem>()) addWorld(*visuals, Lenses(uiOf(engine)), list);
    if (auto* ui = uiOf(engine)) addUi(*ui, list);
}

}  // namespace toval
