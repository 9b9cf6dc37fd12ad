#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "platform/render/baked_art.h"
#include "platform/render/draw_list.h"
#include "platform/render/font.h"
#include "platform/render/image.h"
#include "platform/render/shaders.h"
#include "platform/render/sprite_sheet.h"
#include "platform/render/text_halo.h"

namespace toval {

struct RendererDef {
    std::string fontPath = kDefaultFontPath;          // labels and 3D texts
    std::string boldFontPath = kDefaultBoldFontPath;  // bold labels and the titles in the sprite sheet
    GlslTarget glsl = GlslTarget::Desktop330;         // Window::glslTarget() of the context
    std::string artFolder = builtArtFolder();         // the baked art (bakedArtFolder() of the game's data)
    TextHalo textHalo;                                // round light labels (loadTextHaloFile); none by default
    // Hears once of each problem met while drawing (an unknown sprite or texture name); stderr when empty.
    std::function<void(const std::string&)> warn;
};

struct RenderStats {
    int drawCalls = 0;
    std::int64_t triangles = 0;
};

// Draws a DrawList with OpenGL 3.3 core / ES 3.0. Sends its textures, sprite sheet and glyphs, painted when
// the game was built, to GL at creation and each mesh the first time it is drawn; a frame only sends
// per-item data.
// Needs the window's GL context current, from creation to destruction (destroy it before the window).
class Renderer {
public:
    // Null with a message (a font or the baked art that cannot be read, a shader that does not build) on
    // failure.
    static std::unique_ptr<Renderer> create(const RendererDef& def, std::string& error);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws every camera of `list` in its order, then its UI layer, into the back buffer of
    // `pixelWidth` x `pixelHeight` pixels (Window::drawableSize()).
    void draw(const DrawList& list, int pixelWidth, int pixelHeight);

    // Counts of the last draw().
    const RenderStats& stats() const;

    // The back buffer as the last draw() left it (call before Window::swap), top row first, opaque.
    Image readPixels() const;
    // readPixels() saved as a PNG; false with a message naming the path on failure.
    bool saveScreenshot(const std::string& path, std::string& error) const;

    // Sprite names and natural sizes, for laying out the UI.
    const SpriteSheet& sprites() const;
    // Width and height of a label's text at `fontSize` UI units, in UI units.
    glm::vec2 measureText(std::string_view text, float fontSize, bool bold = false) const;

private:
    struct Impl;
    explicit Renderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace toval
