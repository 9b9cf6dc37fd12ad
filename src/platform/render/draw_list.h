#pragma once

// What one frame shows, as plain data. The game fills a DrawList from its scene every frame (clear() keeps
// the capacity) and hands it to Renderer::draw; the renderer keeps nothing of it. Texts and sprite names are
// views of strings their owner keeps (the scene's widgets) until the list is drawn, so that building the list
// copies no text.
//
// World: metres, y up, left-handed (a camera with no rotation looks along +z with +x to its right).
// UI: units with the origin at the screen centre, y up, the screen 720 units tall and 720 * width / height
// units wide.

#include <cstdint>
#include <string_view>
#include <variant>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/font.h"
#include "platform/render/mesh_key.h"
#include "platform/render/textures.h"
#include "platform/ui/ui_units.h"

namespace toval {

// What a camera does to its viewport before drawing.
enum class CameraClear {
    Sky,    // the sky gradient, then a clear depth buffer
    Color,  // CameraView::clearColor and a clear depth buffer
    Depth,  // keeps the picture of the cameras drawn before, clears depth only (overlays)
    None,   // draws over everything, depth included
};

struct CameraView {
    glm::vec3 position{0.0f};        // world, metres
    glm::quat rotation{1, 0, 0, 0};  // world; forward = rotation * (0,0,1), up = rotation * (0,1,0)
    float fovY = 60.0f;              // vertical field of view, degrees
    float nearPlane = 0.1f;          // metres
    float farPlane = 1000.0f;        // metres
    glm::vec4 viewport{0, 0, 1, 1};  // x, y, width, height as fractions of the screen, origin bottom-left
    int order = 0;                   // lower draws first; equal orders keep their list order
    CameraClear clear = CameraClear::Sky;
    glm::vec4 clearColor{0, 0, 0, 1};  // for CameraClear::Color
    std::uint32_t layerMask = ~0u;     // draws the world items whose layer bit is set
};

struct Material {
    glm::vec4 color{1.0f};     // RGBA, multiplies the texture; alpha below 1 blends (drawn after opaque items)
    TextureName texture;       // the plain white when empty
    glm::vec2 uvScale{1.0f};   // how often the texture repeats across the mesh's UV range
    bool unlit = false;        // ignores the light (still fogged): signs, glowing things
    bool doubleSided = false;  // also drawn from behind (kites, flags, leaves)
};

struct MeshItem {
    MeshKey mesh;
    glm::mat4 world{1.0f};  // mesh space to the left-handed world: translation, rotation, scale
    Material material;
    int layer = 0;  // 0..31, against CameraView::layerMask
};

// A strip that always turns its face to the camera.
struct LineItem {
    glm::vec3 from{0.0f};  // world, metres
    glm::vec3 to{0.0f};
    float width = 0.02f;  // metres
    glm::vec4 color{1.0f};
    int layer = 0;
};

// A round soft dot that always faces the camera.
struct ParticleItem {
    glm::vec3 position{0.0f};  // world, metres
    float size = 0.1f;         // diameter, metres
    glm::vec4 color{1.0f};
    int layer = 0;
};

// Text standing in the world: in its local xy plane, readable from a camera looking along its +z.
struct Text3dItem {
    std::string_view text;           // UTF-8, "\n" starts a line
    glm::vec3 position{0.0f};        // world, metres; the anchor (see align; the block is centred vertically)
    glm::quat rotation{1, 0, 0, 0};  // world
    float size = 0.5f;               // font size, metres
    glm::vec4 color{1.0f};
    TextAlign align = TextAlign::Center;
    bool bold = false;
    int layer = 0;
};

struct UiSprite {
    std::string_view name;   // a SpriteSheet name; unknown names draw magenta and are reported once
    glm::vec2 center{0.0f};  // UI units
    glm::vec2 size{100.0f};  // UI units; nine-sliced sprites keep their corners unstretched
    float rotation = 0.0f;   // degrees, counter-clockwise
    glm::vec4 color{1.0f};   // RGBA tint, alpha included
};

struct UiLabel {
    std::string_view text;   // UTF-8, "\n" starts a line
    glm::vec2 center{0.0f};  // UI units; the anchor (see align; the block is centred vertically)
    float fontSize = 32.0f;  // UI units, descender to ascender
    glm::vec4 color{1.0f};
    TextAlign align = TextAlign::Center;
    bool bold = false;
};

// UI items are painted in list order over every camera.
using UiItem = std::variant<UiSprite, UiLabel>;

struct Environment {
    glm::vec3 lightDirection{0.35f, -0.8f, 0.45f};  // the way the sunlight travels, world; need not be unit
    glm::vec3 lightColor{1.0f, 0.96f, 0.88f};
    glm::vec3 ambient{0.42f, 0.46f, 0.52f};
    glm::vec3 skyZenith{0.23f, 0.47f, 0.80f};
    glm::vec3 skyHorizon{0.80f, 0.89f, 0.96f};  // also the fog colour
    glm::vec3 skyGround{0.52f, 0.58f, 0.50f};   // below the horizon, seen only where no ground is drawn
    float fogStart = 40.0f;                     // metres from the camera
    float fogEnd = 350.0f;                      // fully fogged from here; fogEnd <= fogStart turns fog off
};

struct DrawList {
    Environment environment;
    std::vector<CameraView> cameras;  // each draws every world item its mask lets through
    std::vector<MeshItem> meshes;
    std::vector<LineItem> lines;
    std::vector<ParticleItem> particles;
    std::vector<Text3dItem> texts;
    std::vector<UiItem> ui;  // drawn last, once, over the whole screen

    void clear() {
        cameras.clear();
        meshes.clear();
        lines.clear();
        particles.clear();
        texts.clear();
        ui.clear();
    }
};

}  // namespace toval
