/*
 * Fills the table of OpenGL function pointers and answers questions about the current context.
 * load must succeed before version, hasExtension or softwareRasteriser run, as they call through
 * those pointers. The two text parsers need no context and accept null, which glGetString may
 * return on an error.
 */
#include "platform/render/gl_api.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace toval::gl {

#ifdef __EMSCRIPTEN__
namespace {
// clang-format off
// A page is told "WebKit WebGL" for every renderer; the driver's own name is the debug extension's ("" without
// it).
EM_JS(void, browserRenderer, (char* out, int size), {
    const context = GL.currentContext && GL.currentContext.GLctx;
    const debug = context && context.getExtension('WEBGL_debug_renderer_info');
    stringToUTF8(debug ? String(context.getParameter(debug.UNMASKED_RENDERER_WEBGL)) : "", out, size);
});
// clang-format on
}  // namespace
#endif

// Defines one pointer per listed name, null until load sets it.
#define TOVAL_GL_DEFINE(name) decltype(name) name = nullptr;
TOVAL_GL_FUNCTIONS(TOVAL_GL_DEFINE)
#undef TOVAL_GL_DEFINE

bool load(ProcSource source, std::string& error) {
// Builds the driver's name from the list entry, so ActiveTexture is looked up as
// "glActiveTexture". The first miss returns at once, leaving later pointers unset.
#define TOVAL_GL_LOAD(function)                                              \
    function = reinterpret_cast<decltype(function)>(source("gl" #function)); \
    if (function == nullptr) {                                               \
        error = "the OpenGL driver lacks gl" #function;                      \
        return false;                                                        \
    }
    TOVAL_GL_FUNCTIONS(TOVAL_GL_LOAD)
#undef TOVAL_GL_LOAD
    return true;
}

Version parseVersion(const char* text) {
    Version version;
    if (text == nullptr) return version;
    constexpr const char* kEs = "OpenGL ES";
    if (std::strncmp(text, kEs, std::strlen(kEs)) == 0) {
        version.desktop = false;
        text += std::strlen(kEs);
    }
    while (*text != '\0' && !std::isdigit(static_cast<unsigned char>(*text))) ++text;
    int major = 0;
    int minor = 0;
    const int read = std::sscanf(text, "%d.%d", &major, &minor);
    // A minor of 10 or more would run into the next major, 4.10 giving 50, so number stays 0 for
    // it. "OpenGL ES 3.2" gives 32.
    if (read == 2 && major > 0 && minor >= 0 && minor < 10) version.number = major * 10 + minor;
    return version;
}

bool namesSoftwareRasteriser(const char* rendererText) {
    if (rendererText == nullptr) return false;
    // Searches within the text, as drivers add versions and other details around the name.
    for (const char* name : {"llvmpipe", "softpipe", "SwiftShader"})
        if (std::strstr(rendererText, name) != nullptr) return true;
    return false;
}

Version version() {
    return parseVersion(reinterpret_cast<const char*>(glGetString(GL_VERSION)));
}

bool softwareRasteriser() {
#ifdef __EMSCRIPTEN__
    char renderer[256];
    browserRenderer(renderer, sizeof renderer);
    return namesSoftwareRasteriser(renderer);
#else
    return namesSoftwareRasteriser(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
#endif
}

bool hasExtension(const char* name) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        // Extensions are asked for one by one, and comparing whole names keeps a longer name with
        // the same start from matching.
        const auto* extension = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (extension != nullptr && std::strcmp(extension, name) == 0) return true;
    }
    return false;
}

}  // namespace toval::gl
