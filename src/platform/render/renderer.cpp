/*
 * Draws a whole frame from a DrawList with OpenGL. Building loads the fonts, uploads the baked
 * atlas and textures, links the shaders and sets up the vertex arrays; after that a frame refills
 * the streaming buffers and issues the draws. The cameras go in their order, and within one the
 * opaque meshes come first, then the sky, then what blends: meshes, lines, particles and texts.
 * The UI covers them all at the end. The passes share GL state and scratch vectors, so their order
 * matters, and building, drawing and destruction need the GL context current.
 */
#include "platform/render/renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>
#include "platform/sdl/sdl.h"

#include "platform/render/camera_math.h"
#include "platform/render/gl_api.h"
#include "platform/render/gl_program.h"
#include "platform/render/glyph_set.h"
#include "platform/render/mesh_cache.h"
#include "platform/render/sprite_batch.h"

namespace toval {
namespace {

// Already in world space. The layout must match the attribute pointers set in createVertexArrays.
struct LineVertex {
    glm::vec3 position;
    glm::vec4 color;
};

// Advances once per particle rather than once per vertex; the four corners come from a separate
// fixed buffer.
struct ParticleInstance {
    glm::vec4 centreSize;  // world position, diameter
    glm::vec4 color;
};

// Where a 3D text's glyphs sit in the sprite vertex buffer.
struct TextRange {
    GLint first;
    GLsizei count;
    int layer;
};

// Every uniform any program uses; a location is -1 in programs without it, which GL ignores.
struct Uniforms {
    GLint viewProjection, inverseViewProjection, matrix, texture, atlas, toLight, lightColor, ambient, cameraPosition,
        fogColor, fog, zenith, horizon, ground, cameraRight, cameraUp;

    // Looks the locations up once after linking, so that drawing does no lookups by name.
    explicit Uniforms(const GlProgram& p)
        : viewProjection(p.uniform("uViewProjection")),
          inverseViewProjection(p.uniform("uInverseViewProjection")),
          matrix(p.uniform("uMatrix")),
          texture(p.uniform("uTexture")),
          atlas(p.uniform("uAtlas")),
          toLight(p.uniform("uToLight")),
          lightColor(p.uniform("uLightColor")),
          ambient(p.uniform("uAmbient")),
          cameraPosition(p.uniform("uCameraPosition")),
          fogColor(p.uniform("uFogColor")),
          fog(p.uniform("uFog")),
          zenith(p.uniform("uZenith")),
          horizon(p.uniform("uHorizon")),
          ground(p.uniform("uGround")),
          cameraRight(p.uniform("uCameraRight")),
          cameraUp(p.uniform("uCameraUp")) {}
};

// With a buffer bound, GL reads the pointer argument of an attribute call as a byte offset into
// that buffer.
const void* byteOffset(std::size_t offset) {
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offset));
}

// The shift is kept within 0..31, since shifting a 32-bit value by 32 or more is undefined. Layer
// 2 in mask 5 (binary 101) gives true; layer 33 tests the same bit as layer 1.
bool inMask(std::uint32_t mask, int layer) {
    return ((mask >> (static_cast<unsigned>(layer) & 31u)) & 1u) != 0;
}

// A software rasteriser leaves its fast sampling path for any anisotropy at all, which in a level's frame
// costs twice the rest of the frame together (llvmpipe, 1280x720) for a barely visible sharpening of the
// far ground: there the player gets the smoother game instead.
float maxAnisotropy() {
    if (gl::softwareRasteriser()) return 1.0f;
    if (!gl::hasExtension("GL_EXT_texture_filter_anisotropic") &&
        !gl::hasExtension("GL_ARB_texture_filter_anisotropic"))
        return 1.0f;
    // Stays at 1 if the query writes nothing, which setSampling takes as no anisotropy.
    GLfloat most = 1.0f;
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
    return std::min(most, 8.0f);
}

// Storage made once for every level (OpenGL ES 3.0, desktop 4.2, or the extension).
bool hasTextureStorage() {
    const gl::Version version = gl::version();
    return !version.desktop || version.number >= 42 || gl::hasExtension("GL_ARB_texture_storage");
}

// A picture whose sides are powers of two comes with its mipmap levels, made when the art was baked (a
// software driver makes them far slower); they go into storage made once for every level. Without that
// storage the driver makes them.
bool makesOwnLevels(const BakedPicture& picture) {
    // Asked once, on the first picture, when a context must be current; the answer is kept for the
    // life of the process.
    static const bool storage = hasTextureStorage();
    return storage && picture.levels > 1;
}

// Works on the texture bound at the moment. The minifying filter reads mipmaps, so the texture
// needs its full chain of levels, or GL treats it as incomplete.
void setSampling(bool repeat, float anisotropy) {
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (anisotropy > 1.0f) glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy);
}

// A baked picture sent to GL from its file a strip at a time, so that no whole copy of it is held beside
// the driver's; 0 with the problem when the file cannot be read.
GLuint uploadPicture(const BakedArt& art, const BakedPicture& picture, bool repeat, float anisotropy,
                     DataError& error) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool ownLevels = makesOwnLevels(picture);
    // Storage from glTexStorage2D is fixed in size and starts without contents. The other branch
    // passes null pixels for the same effect, so both are filled by the strips below.
    if (ownLevels)
        glTexStorage2D(GL_TEXTURE_2D, picture.levels, GL_RGBA8, picture.width, picture.height);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width, picture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    for (int level = 0; level < (ownLevels ? picture.levels : 1); ++level) {
        const bool sent = art.readLevel(
            picture, level,
            [level](int y, int rows, int width, const std::uint8_t* pixels) {
                // Writes to whatever texture is bound, so reading a level must not bind another
                // one.
                glTexSubImage2D(GL_TEXTURE_2D, level, 0, y, width, rows, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
            },
            error);
        if (!sent) {
            // Frees the half-filled texture. The returned 0 is never a name glGenTextures hands
            // out, so callers can test for it.
            glDeleteTextures(1, &id);
            return 0;
        }
    }
    // Has to wait until level 0 is complete, since the smaller levels are computed from it.
    if (!ownLevels) glGenerateMipmap(GL_TEXTURE_2D);
    setSampling(repeat, anisotropy);
    return id;
}

GLuint plainWhiteTexture() {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A single pixel is its own full mipmap chain, so no levels need to be made for the filter set
    // below.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    setSampling(true, 1.0f);
    return id;
}

GLuint makeBuffer() {
    GLuint id = 0;
    glGenBuffers(1, &id);
    return id;
}

GLuint makeVertexArray() {
    GLuint id = 0;
    glGenVertexArrays(1, &id);
    return id;
}

// Gives the buffer a new store each time, so the driver need not wait for earlier draws that still
// read the old one. The buffer stays bound to `target`, and an empty vector leaves it with size
// zero.
template <class T>
void stream(GLenum target, GLuint buffer, const std::vector<T>& data) {
    glBindBuffer(target, buffer);
    glBufferData(target, static_cast<GLsizeiptr>(data.size() * sizeof(T)), data.data(), GL_STREAM_DRAW);
}

// Colour, uv scale and the unlit flag travel with each instance, so items that differ in those
// alone still share a call. What is compared here is state that GL can change only between calls.
bool sameBatch(const MeshItem& a, const GpuMesh* meshA, const MeshItem& b, const GpuMesh* meshB) {
    return meshA == meshB && a.material.texture == b.material.texture &&
           a.material.doubleSided == b.material.doubleSided;
}

}  // namespace

// Owns the GL objects and the scratch space of a frame. It lives behind a pointer and does not
// move, which the warning callback given to the sprite batch relies on.
struct Renderer::Impl {
    RendererDef def;
    std::unique_ptr<Font> regular;
    std::unique_ptr<Font> bold;
    std::unique_ptr<SpriteSheet> sheet;
    std::unique_ptr<GlyphSet> regularGlyphs;
    std::unique_ptr<GlyphSet> boldGlyphs;
    std::unique_ptr<SpriteBatch> batch;
    std::vector<std::unique_ptr<GlProgram>> programs;
    std::vector<Uniforms> uniforms;
    std::vector<GLuint> textures;  // by TextureName id; 0 where no texture has that name
    GLuint plainWhite = 0;
    std::set<std::uint32_t> unknownTextures;  // reported once each
    GLuint atlasTexture = 0;
    // Holds the mesh instances of one camera at a time, in the sequence of `order`. The mesh cache
    // is given its name when it is created.
    GLuint instanceBuffer = 0;
    GLuint lineArray = 0;
    GLuint lineBuffer = 0;
    GLuint particleArray = 0;
    GLuint particleCorners = 0;
    GLuint particleBuffer = 0;
    GLuint spriteArray = 0;
    GLuint spriteBuffer = 0;
    GLuint skyArray = 0;
    std::unique_ptr<MeshCache> meshes;
    RenderStats stats;
    glm::ivec2 screen{0};

    // Kept between frames so that drawing does not allocate once warmed up.
    std::vector<std::size_t> order;
    // Indexed like the draw list's meshes, not like `order`. Entries of meshes the camera does not
    // see are left over from before and must not be read.
    std::vector<const GpuMesh*> meshOf;
    // Distance along the view direction, indexed by mesh during the mesh passes and by particle
    // afterwards.
    std::vector<float> depth;
    std::vector<MeshInstance> instances;
    std::vector<LineVertex> lineVertices;
    std::vector<ParticleInstance> particles;
    std::vector<TextRange> textRanges;
    // Points into the draw list of the current frame, so it must not be used once that list is
    // gone.
    std::vector<const CameraView*> cameras;
    GLint uiFirst = 0;

    // Also runs when build fails halfway. That works because GL skips the name 0 when deleting, so
    // members never filled in and gaps in the texture table do no harm. The meshes and programs go
    // first, while the context is still current.
    ~Impl() {
        meshes.reset();
        programs.clear();
        glDeleteTextures(static_cast<GLsizei>(textures.size()), textures.data());
        glDeleteTextures(1, &plainWhite);
        glDeleteTextures(1, &atlasTexture);
        const GLuint buffers[] = {instanceBuffer, lineBuffer, particleCorners, particleBuffer, spriteBuffer};
        glDeleteBuffers(5, buffers);
        const GLuint arrays[] = {lineArray, particleArray, spriteArray, skyArray};
        glDeleteVertexArrays(4, arrays);
    }

    // The enumerator's value is the index, so `programs` and `uniforms` must be filled in the
    // order ShaderProgram lists its members.
    const GlProgram& program(ShaderProgram p) const { return *programs[static_cast<std::size_t>(p)]; }
    const Uniforms& uniformsOf(ShaderProgram p) const { return uniforms[static_cast<std::size_t>(p)]; }

    bool build(std::string& error);
    void warn(const std::string& message) const;
    GLuint texture(TextureName name);
    void createVertexArrays();
    void frame(const DrawList& list);
    void drawCamera(const DrawList& list, const CameraView& camera);
    void useWorldProgram(ShaderProgram p, const Environment& env, const CameraView& camera,
                         const glm::mat4& viewProjection);
    void drawSky(const Environment& env, const glm::mat4& viewProjection);
    // Streams the instances of every mesh the camera sees and draws the opaque ones; gives where the
    // blended ones start in `order`.
    std::size_t drawOpaqueMeshes(const DrawList& list, const CameraView& camera);
    void drawBlendedMeshes(const DrawList& list, std::size_t firstBlended);
    void drawMeshRuns(const DrawList& list, std::size_t begin, std::size_t end);
    void drawLines(const DrawList& list, const CameraView& camera);
    void drawParticles(const DrawList& list, const CameraView& camera);
    void drawTexts(const CameraView& camera, const glm::mat4& viewProjection);
    void drawUi();
    void countDraw(std::int64_t triangles) {
        ++stats.drawCalls;
        stats.triangles += triangles;
    }
};

void Renderer::Impl::warn(const std::string& message) const {
    if (def.warn)
        def.warn(message);
    else
        std::fprintf(stderr, "render: %s\n", message.c_str());
}

// Falls back to the white texture for a missing name, so a draw still has something to bind.
// insert tells whether the id is new, which limits the warning to one per name for this renderer;
// a plain name gives none.
GLuint Renderer::Impl::texture(TextureName name) {
    if (name.id() < textures.size() && textures[name.id()] != 0) return textures[name.id()];
    if (!name.plain() && unknownTextures.insert(name.id()).second)
        warn("no texture named '" + std::string(name.text()) + "'; drawing it plain");
    return plainWhite;
}

// Stops at the first problem with a message in `error`, and the caller then drops the whole Impl.
// What is already made is released by the destructor, so the early returns clean up nothing
// themselves.
bool Renderer::Impl::build(std::string& error) {
    regular = Font::load(def.fontPath, error);
    if (!regular) return false;
    bold = Font::load(def.boldFontPath, error);
    if (!bold) return false;
    DataError problem;
    const std::optional<BakedArt> art = BakedArt::open(def.artFolder, problem);
    if (art) atlasTexture = uploadPicture(*art, art->atlas(), false, 1.0f, problem);
    // Catches both failures at once: art that did not open leaves the atlas name at its initial 0,
    // and a failed upload returns 0. In either case `problem` holds the reason.
    if (!atlasTexture) {
        error = problem.message();
        return false;
    }
    sheet = std::make_unique<SpriteSheet>(art->sprites());
    regularGlyphs = std::make_unique<GlyphSet>(*regular, art->regularGlyphs());
    boldGlyphs = std::make_unique<GlyphSet>(*bold, art->boldGlyphs());
    batch = std::make_unique<SpriteBatch>(
        *sheet, *regularGlyphs, *boldGlyphs, [this](const std::string& message) { warn(message); }, def.textHalo);

    // The programs are stored in the order they are listed here, and that position is how
    // program() finds them later.
    for (const ShaderProgramSource& source : builtInShaders()) {
        auto linked = GlProgram::create(source, def.glsl, error);
        if (!linked) return false;
        uniforms.emplace_back(*linked);
        programs.push_back(std::move(linked));
    }

    const float anisotropy = maxAnisotropy();
    plainWhite = plainWhiteTexture();
    for (const BakedArt::Texture& t : art->textures()) {
        const std::uint32_t id = TextureName(t.name).id();
        // The table is indexed by name id and grows with zeros: id 5 in a table of 3 makes it 6
        // long, with 3 and 4 empty unless a later texture fills them.
        if (id >= textures.size()) textures.resize(id + 1, 0);
        textures[id] = uploadPicture(*art, t.picture, t.repeat, t.repeat ? anisotropy : 1.0f, problem);
        if (!textures[id]) {
            error = problem.message();
            return false;
        }
    }
    // Must come before the mesh cache is made, because it creates the instance buffer whose name
    // the cache receives.
    createVertexArrays();
    meshes = std::make_unique<MeshCache>(instanceBuffer);

    // GL keeps errors until they are asked for, so this one check also catches a failure in an
    // earlier setup call, though not which call it was.
    if (const GLenum code = glGetError(); code != GL_NO_ERROR) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "0x%04X", code);
        error = std::string("OpenGL error ") + hex + " while setting up the renderer";
        return false;
    }
    return true;
}

// An attribute pointer records the array buffer bound when it is set, so each buffer is bound just
// before its pointers. The vertex arrays remember buffer names, not contents, which lets stream()
// refill the buffers without setting any of this up again.
void Renderer::Impl::createVertexArrays() {
    instanceBuffer = makeBuffer();
    // Left without attributes; it exists because a core profile refuses to draw with no vertex
    // array bound.
    skyArray = makeVertexArray();

    lineArray = makeVertexArray();
    lineBuffer = makeBuffer();
    glBindVertexArray(lineArray);
    glBindBuffer(GL_ARRAY_BUFFER, lineBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex), byteOffset(offsetof(LineVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(LineVertex), byteOffset(offsetof(LineVertex, color)));

    particleArray = makeVertexArray();
    particleCorners = makeBuffer();
    particleBuffer = makeBuffer();
    glBindVertexArray(particleArray);
    // A square of side 1 around the origin, in triangle strip order, so that scaling it by the
    // particle's size gives that size as its full width.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glBindBuffer(GL_ARRAY_BUFFER, particleCorners);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                          byteOffset(offsetof(ParticleInstance, centreSize)));
    // Steps this attribute once per instance. The corners keep the default divisor of 0 and step
    // once per vertex.
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                          byteOffset(offsetof(ParticleInstance, color)));
    glVertexAttribDivisor(2, 1);

    spriteArray = makeVertexArray();
    spriteBuffer = makeBuffer();
    glBindVertexArray(spriteArray);
    glBindBuffer(GL_ARRAY_BUFFER, spriteBuffer);
    constexpr auto stride = static_cast<GLsizei>(sizeof(SpriteVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(SpriteVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(SpriteVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(SpriteVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(SpriteVertex, field)));
    glBindVertexArray(0);
}

void Renderer::Impl::frame(const DrawList& list) {
    stats = {};
    // Meshes are written so that cross(b - a, c - a) points out of the surface. The view matrix mirrors
    // z to reach OpenGL's frame, which turns that winding clockwise on screen: front faces are clockwise.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Expects source colours already multiplied by their alpha: the result is source + (1 - alpha)
    // * what is there. A source with alpha 0 but some colour therefore adds light.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    // A clear obeys the scissor rectangle and the depth mask, so both are reset before clearing or
    // parts of the last frame could stay.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glViewport(0, 0, screen.x, screen.y);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // 3D texts and the UI share one upload: texts first, then the UI.
    batch->clear();
    textRanges.clear();
    for (const Text3dItem& text : list.texts) {
        const auto first = static_cast<GLint>(batch->vertices().size());
        batch->addText(text);
        // A text that adds no vertices keeps a range of count 0, which drawTexts skips.
        textRanges.push_back({first, static_cast<GLsizei>(batch->vertices().size()) - first, text.layer});
    }
    uiFirst = static_cast<GLint>(batch->vertices().size());
    const glm::vec2 size(screen);
    for (const UiItem& item : list.ui) {
        if (const auto* sprite = std::get_if<UiSprite>(&item)) {
            batch->addSprite(*sprite, size);
        } else {
            batch->addLabel(std::get<UiLabel>(item), size);
        }
    }
    // Uploaded once before the cameras, since the vertices are the same for all of them; each
    // camera picks its ranges by layer.
    stream(GL_ARRAY_BUFFER, spriteBuffer, batch->vertices());

    cameras.clear();
    for (const CameraView& camera : list.cameras) cameras.push_back(&camera);
    // Stable, so cameras with equal order draw in the order they were listed. Sorting pointers
    // avoids copying the views.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const CameraView* a, const CameraView* b) { return a->order < b->order; });
    for (const CameraView* camera : cameras) drawCamera(list, *camera);
    drawUi();
    glBindVertexArray(0);
}

void Renderer::Impl::drawCamera(const DrawList& list, const CameraView& camera) {
    const glm::vec4 vp = viewportPixels(camera, glm::vec2(screen));
    const auto x = static_cast<GLint>(vp.x);
    const auto y = static_cast<GLint>(vp.y);
    const auto w = static_cast<GLsizei>(vp.z);
    const auto h = static_cast<GLsizei>(vp.w);
    glViewport(x, y, w, h);
    // The viewport does not limit a clear but the scissor does, so without it a camera covering a
    // corner would clear the whole screen.
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    switch (camera.clear) {
        case CameraClear::Sky:
        // A sky camera clears no colour here, because drawSky paints the background later.
        case CameraClear::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::Color:
            glClearColor(camera.clearColor.r, camera.clearColor.g, camera.clearColor.b, camera.clearColor.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        // Keeps depth as well as colour, so this camera's meshes are tested against what earlier
        // cameras left there.
        case CameraClear::None:
            break;
    }
    // The qualifier is needed: the new variable already hides the function of the same name in its
    // own initialiser.
    const glm::mat4 viewProjection = toval::viewProjection(camera, glm::vec2(screen));
    useWorldProgram(ShaderProgram::Mesh, list.environment, camera, viewProjection);
    const std::size_t firstBlended = drawOpaqueMeshes(list, camera);
    // The sky goes behind the opaque meshes, so that the depth test spares it the pixels they cover.
    if (camera.clear == CameraClear::Sky) {
        drawSky(list.environment, viewProjection);
        // drawSky leaves its own program in use. Uniform values stay with their program, so
        // switching back is enough and nothing is set again.
        program(ShaderProgram::Mesh).use();
    }
    drawBlendedMeshes(list, firstBlended);
    // Everything after the opaque meshes blends and leaves the depth buffer alone.
    glEnable(GL_BLEND);
    // Set again here because drawBlendedMeshes puts blending and the depth mask back when it ends.
    // Depth is still tested, so opaque meshes hide what lies behind them.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    useWorldProgram(ShaderProgram::Line, list.environment, camera, viewProjection);
    drawLines(list, camera);
    useWorldProgram(ShaderProgram::Particle, list.environment, camera, viewProjection);
    drawParticles(list, camera);
    drawTexts(camera, viewProjection);
    glDisable(GL_BLEND);
    // The next camera's depth clear needs the mask on, and the UI must not be cut to this camera's
    // rectangle. Culling stays off; drawMeshRuns sets it for every run.
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
}

// Serves the mesh, line and particle programs alike: a uniform that a program lacks has location
// -1, and GL ignores writes to it.
void Renderer::Impl::useWorldProgram(ShaderProgram p, const Environment& env, const CameraView& camera,
                                     const glm::mat4& viewProjection) {
    program(p).use();
    const Uniforms& u = uniformsOf(p);
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(u.cameraPosition, 1, glm::value_ptr(camera.position));
    glUniform3fv(u.fogColor, 1, glm::value_ptr(env.skyHorizon));
    const float span = env.fogEnd - env.fogStart;
    // Sends the start and the inverse of the span: fog from 40 to 240 gives 40 and 0.005. An empty
    // or reversed span sends 0 instead of dividing by zero.
    glUniform2f(u.fog, env.fogStart, span > 0.0f ? 1.0f / span : 0.0f);
    // The environment stores the direction the light travels; the shaders get the opposite one,
    // towards the light. It must not be the zero vector, which cannot be normalised.
    const glm::vec3 toLight = -glm::normalize(env.lightDirection);
    glUniform3fv(u.toLight, 1, glm::value_ptr(toLight));
    glUniform3fv(u.lightColor, 1, glm::value_ptr(env.lightColor));
    glUniform3fv(u.ambient, 1, glm::value_ptr(env.ambient));
    glUniform1i(u.texture, 0);
    // Rotating a vector by a quaternion assumes unit length, so any drift is removed first.
    const glm::quat rotation = glm::normalize(camera.rotation);
    glUniform3fv(u.cameraRight, 1, glm::value_ptr(rotation * glm::vec3(1, 0, 0)));
    glUniform3fv(u.cameraUp, 1, glm::value_ptr(rotation * glm::vec3(0, 1, 0)));
}

void Renderer::Impl::drawSky(const Environment& env, const glm::mat4& viewProjection) {
    program(ShaderProgram::Sky).use();
    const Uniforms& u = uniformsOf(ShaderProgram::Sky);
    glUniformMatrix4fv(u.inverseViewProjection, 1, GL_FALSE, glm::value_ptr(glm::inverse(viewProjection)));
    glUniform3fv(u.zenith, 1, glm::value_ptr(env.skyZenith));
    glUniform3fv(u.horizon, 1, glm::value_ptr(env.skyHorizon));
    glUniform3fv(u.ground, 1, glm::value_ptr(env.skyGround));
    glUniform3fv(u.toLight, 1, glm::value_ptr(-glm::normalize(env.lightDirection)));
    glUniform3fv(u.lightColor, 1, glm::value_ptr(env.lightColor));
    glDisable(GL_CULL_FACE);
    // Keeps the sky out of the depth buffer, so the blended things drawn after it are tested
    // against the meshes alone.
    glDepthMask(GL_FALSE);
    glBindVertexArray(skyArray);
    // One triangle without any vertex data: skyArray has no attributes, so the vertex shader must
    // place the corners by itself.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    countDraw(1);
    glDepthMask(GL_TRUE);
}

std::size_t Renderer::Impl::drawOpaqueMeshes(const DrawList& list, const CameraView& camera) {
    order.clear();
    meshOf.resize(list.meshes.size());
    depth.resize(list.meshes.size());
    const glm::vec3 forward = glm::normalize(camera.rotation) * glm::vec3(0, 0, 1);
    for (std::size_t i = 0; i < list.meshes.size(); ++i) {
        const MeshItem& item = list.meshes[i];
        if (!inMask(camera.layerMask, item.layer)) continue;
        order.push_back(i);
        meshOf[i] = &meshes->get(item.mesh);
        // Measured to the mesh's origin, the translation column, along the view direction. A large
        // blended mesh is therefore sorted by that one point and not by its nearest surface.
        depth[i] = glm::dot(glm::vec3(item.world[3]) - camera.position, forward);
    }
    // Splits `order` in two: alpha of 1 or more in front, the rest behind. Both the instance
    // upload and the later passes depend on this split.
    const auto firstBlended = std::stable_partition(
        order.begin(), order.end(), [&](std::size_t i) { return list.meshes[i].material.color.a >= 1.0f; });
    // Opaque items grouped by state so that alike items share one instanced call; blended ones far to near.
    std::sort(order.begin(), firstBlended, [&](std::size_t a, std::size_t b) {
        const Material& ma = list.meshes[a].material;
        const Material& mb = list.meshes[b].material;
        // Single-sided meshes come first, then texture and mesh decide. These are the same three
        // properties that sameBatch compares, so equal items end up side by side. The mesh's
        // address serves only to group, so its actual order does not matter.
        if (ma.doubleSided != mb.doubleSided) return mb.doubleSided;
        if (ma.texture != mb.texture) return ma.texture < mb.texture;
        return meshOf[a] < meshOf[b];
    });
    // Blending depends on what is already there, so the farthest mesh must be drawn first.
    std::sort(firstBlended, order.end(), [&](std::size_t a, std::size_t b) { return depth[a] > depth[b]; });

    instances.clear();
    for (std::size_t i : order) {
        const MeshItem& item = list.meshes[i];
        const glm::mat3 linear(item.world);
        // Normals need the inverse transpose to stay at right angles to a surface under uneven
        // scale: scaling x by 2 scales a normal's x by 0.5. A flattened matrix has no inverse, so
        // the identity stands in; a uniform scale of 0.0001 or less already counts as flat.
        const glm::mat3 normal =
            std::abs(glm::determinant(linear)) > 1e-12f ? glm::inverseTranspose(linear) : glm::mat3(1.0f);
        instances.push_back({item.world,
                             {normal[0], normal[1], normal[2]},
                             item.material.color,
                             {item.material.uvScale, item.material.unlit ? 1.0f : 0.0f, 0.0f}});
    }
    const auto blended = static_cast<std::size_t>(firstBlended - order.begin());
    // No mesh is seen, so `order` is empty and 0 equals its size, which makes drawBlendedMeshes
    // return at once.
    if (instances.empty()) return blended;
    // Sends opaque and blended instances together. Position i in `order` is also instance i in the
    // buffer, which drawMeshRuns uses to find its offset.
    stream(GL_ARRAY_BUFFER, instanceBuffer, instances);
    glDisable(GL_BLEND);
    drawMeshRuns(list, 0, blended);
    return blended;
}

// Relies on `order`, `meshOf` and the instance buffer as drawOpaqueMeshes left them, so nothing in
// between may refill them. Depth writes are off so that one see-through mesh does not hide
// another.
void Renderer::Impl::drawBlendedMeshes(const DrawList& list, std::size_t firstBlended) {
    if (firstBlended == order.size()) return;
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    drawMeshRuns(list, firstBlended, order.size());
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Joins neighbours that share state into one instanced call and never reorders. For blended meshes
// this keeps far to near: the sequence A A B A takes three calls, not two.
void Renderer::Impl::drawMeshRuns(const DrawList& list, std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end;) {
        const MeshItem& first = list.meshes[order[i]];
        const GpuMesh* mesh = meshOf[order[i]];
        std::size_t j = i + 1;
        while (j < end && sameBatch(first, mesh, list.meshes[order[j]], meshOf[order[j]])) ++j;
        first.material.doubleSided ? glDisable(GL_CULL_FACE) : glEnable(GL_CULL_FACE);
        glBindTexture(GL_TEXTURE_2D, texture(first.material.texture));
        // Points the instance attributes at the run's first instance, so the draw below can count
        // its instances from zero.
        meshes->bindInstances(*mesh, i * sizeof(MeshInstance));
        const auto count = static_cast<GLsizei>(j - i);
        glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr, count);
        // A mesh of 36 indices drawn 10 times counts as 12 * 10 = 120 triangles.
        countDraw(static_cast<std::int64_t>(mesh->indexCount / 3) * count);
        i = j;
    }
}

void Renderer::Impl::drawLines(const DrawList& list, const CameraView& camera) {
    lineVertices.clear();
    const glm::quat rotation = glm::normalize(camera.rotation);
    const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    const glm::vec3 up = rotation * glm::vec3(0, 1, 0);
    // Lines never get thinner than about a pixel and a half, so a far kite string does not break up.
    const float pixelAtUnitDepth = 2.0f * std::tan(0.5f * glm::radians(std::clamp(camera.fovY, 1.0f, 179.0f))) /
                                   viewportPixels(camera, glm::vec2(screen)).w;
    for (const LineItem& line : list.lines) {
        if (!inMask(camera.layerMask, line.layer)) continue;
        // The strip's width lies across both the line and the view, so it always faces the camera.
        const glm::vec3 along = line.to - line.from;
        glm::vec3 side = glm::cross(along, camera.position - 0.5f * (line.from + line.to));
        // A line pointing straight at the camera has no sideways direction, so the camera's up
        // vector stands in. If that fails too, the line has no length or runs along up as well,
        // and it is skipped.
        if (glm::dot(side, side) < 1e-12f) side = glm::cross(along, up);
        if (glm::dot(side, side) < 1e-12f) continue;
        side = glm::normalize(side);
        auto halfWidth = [&](glm::vec3 p) {
            // Worked out at each end, so a long line can be widened at its far end alone. At depth
            // 10 in the view above, the least width is about 0.024. Behind the camera the product
            // is negative and the line's own width wins.
            return 0.5f * std::max(line.width, 1.5f * pixelAtUnitDepth * glm::dot(p - camera.position, forward));
        };
        const glm::vec3 fromSide = side * halfWidth(line.from);
        const glm::vec3 toSide = side * halfWidth(line.to);
        const LineVertex a{line.from - fromSide, line.color};
        const LineVertex b{line.from + fromSide, line.color};
        const LineVertex c{line.to + toSide, line.color};
        const LineVertex d{line.to - toSide, line.color};
        lineVertices.insert(lineVertices.end(), {a, b, c, a, c, d});
    }
    if (lineVertices.empty()) return;
    stream(GL_ARRAY_BUFFER, lineBuffer, lineVertices);
    glBindVertexArray(lineArray);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(lineVertices.size()));
    countDraw(static_cast<std::int64_t>(lineVertices.size() / 3));
}

void Renderer::Impl::drawParticles(const DrawList& list, const CameraView& camera) {
    // Reuses the meshes' `order` and `depth`, so the blended meshes must be drawn before this.
    order.clear();
    depth.resize(list.particles.size());
    const glm::vec3 forward = glm::normalize(camera.rotation) * glm::vec3(0, 0, 1);
    for (std::size_t i = 0; i < list.particles.size(); ++i) {
        if (!inMask(camera.layerMask, list.particles[i].layer)) continue;
        order.push_back(i);
        depth[i] = glm::dot(list.particles[i].position - camera.position, forward);
    }
    if (order.empty()) return;
    // Far to near, as for blended meshes. The order depends on the camera, so the particles are
    // sorted and uploaded again for each one.
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return depth[a] > depth[b]; });
    particles.clear();
    for (std::size_t i : order) {
        const ParticleItem& p = list.particles[i];
        particles.push_back({glm::vec4(p.position, p.size), p.color});
    }
    stream(GL_ARRAY_BUFFER, particleBuffer, particles);
    glBindVertexArray(particleArray);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(particles.size()));
    // Four corners in a strip make two triangles per particle.
    countDraw(static_cast<std::int64_t>(particles.size()) * 2);
}

void Renderer::Impl::drawTexts(const CameraView& camera, const glm::mat4& viewProjection) {
    if (textRanges.empty()) return;
    program(ShaderProgram::Sprite).use();
    const Uniforms& u = uniformsOf(ShaderProgram::Sprite);
    glUniformMatrix4fv(u.matrix, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform1i(u.atlas, 0);
    glBindTexture(GL_TEXTURE_2D, atlasTexture);
    glBindVertexArray(spriteArray);
    // Neighbouring texts the camera sees go out in one call.
    for (std::size_t i = 0; i < textRanges.size();) {
        if (!inMask(camera.layerMask, textRanges[i].layer)) {
            ++i;
            continue;
        }
        // The ranges lie end to end in the buffer, so one start and a summed count cover several
        // texts. With counts 12, 6 and 18 and the middle one hidden, the calls are 0 + 12 and 18 +
        // 18.
        const GLint first = textRanges[i].first;
        GLsizei count = 0;
        while (i < textRanges.size() && inMask(camera.layerMask, textRanges[i].layer)) count += textRanges[i++].count;
        if (count == 0) continue;
        glDrawArrays(GL_TRIANGLES, first, count);
        countDraw(count / 3);
    }
}

void Renderer::Impl::drawUi() {
    // The UI's vertices run from uiFirst to the end of the shared upload.
    const auto count = static_cast<GLsizei>(batch->vertices().size()) - uiFirst;
    if (count <= 0) return;
    glViewport(0, 0, screen.x, screen.y);
    // Later items simply cover earlier ones, so the list order decides what is on top. With the
    // test off, GL writes no depth either.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    program(ShaderProgram::Sprite).use();
    const Uniforms& u = uniformsOf(ShaderProgram::Sprite);
    // Maps pixels from the bottom-left corner to GL's -1..1 range: on a screen 1280 wide, x = 640
    // lands at 0.
    const glm::mat4 pixels =
        glm::ortho(0.0f, static_cast<float>(screen.x), 0.0f, static_cast<float>(screen.y), -1.0f, 1.0f);
    glUniformMatrix4fv(u.matrix, 1, GL_FALSE, glm::value_ptr(pixels));
    glUniform1i(u.atlas, 0);
    glBindTexture(GL_TEXTURE_2D, atlasTexture);
    glBindVertexArray(spriteArray);
    glDrawArrays(GL_TRIANGLES, uiFirst, count);
    countDraw(count / 3);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::create(const RendererDef& def, std::string& error) {
    // Checked first because everything build does with GL needs a current context.
    if (!sdl::isOpen() || sdl::GL_GetCurrentContext() == nullptr) {
        error = "cannot create the renderer: no OpenGL context is current (create the Window first)";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->def = def;
    if (!impl->build(error)) return nullptr;
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

void Renderer::draw(const DrawList& list, int pixelWidth, int pixelHeight) {
    // A minimised window may report a size of zero; at least one pixel each way keeps later
    // divisions by the screen size finite.
    impl_->screen = glm::max(glm::ivec2(pixelWidth, pixelHeight), glm::ivec2(1));
    impl_->frame(list);
}

const RenderStats& Renderer::stats() const {
    return impl_->stats;
}

// Reads the back buffer, whose contents are undefined after a swap, so it must be called between
// draw and the swap. Before the first draw the size is zero and the image comes back empty.
Image Renderer::readPixels() const {
    const glm::ivec2 size = impl_->screen;
    Image image(size.x, size.y);
    if (size.x <= 0 || size.y <= 0) return image;
    std::vector<std::uint8_t> rows(image.pixels.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    const std::size_t stride = static_cast<std::size_t>(size.x) * 4;
    for (int y = 0; y < size.y; ++y) {
        // GL gives the bottom row first and images keep the top row first, so rows are copied in
        // reverse: of three, image row 0 comes from row 2.
        std::memcpy(image.pixels.data() + static_cast<std::size_t>(y) * stride,
                    rows.data() + static_cast<std::size_t>(size.y - 1 - y) * stride, stride);
    }
    // Blending also changes the frame's alpha, which would show as holes in a saved picture, so
    // every pixel is made opaque.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    return image;
}

bool Renderer::saveScreenshot(const std::string& path, std::string& error) const {
    // Only true before the first draw, since draw raises the size to at least 1.
    if (impl_->screen.x <= 0) {
        error = "cannot save '" + path + "': nothing has been drawn yet";
        return false;
    }
    return savePng(path, readPixels(), error);
}

const SpriteSheet& Renderer::sprites() const {
    return *impl_->sheet;
}

glm::vec2 Renderer::measureText(std::string_view text, float fontSize, bool bold) const {
    return impl_->batch->measure(text, fontSize, bold);
}

}  // namespace toval
