/*
 * Lets JavaScript on the page ask a running engine where a control is and which scene is active.
 * answerPageQueries stores the engine, then defines two functions on Module that call the exported
 * ones below. A control's position is scaled from drawable to CSS pixels and its y is flipped.
 */
#include "platform/web/page_queries.h"

#include <emscripten/emscripten.h>

#include <string>

#include "platform/engine/engine.h"

namespace toval {
namespace {

Engine* asked = nullptr;
// Static, because the page reads the two floats after tovalLocateControl has returned; the next
// successful lookup overwrites them.
float located[2];
std::string sceneName;

// clang-format off
EM_JS(void, defineQueries, (), {
    Module.tovalLocateControl = (name) => {
        const at = ccall('tovalLocateControl', 'number', ['string'], [name]);
        if (!at) return null;
        const canvas = Module.canvas;
        const scale = canvas.clientWidth / canvas.width;
        const pixels = HEAPF32.subarray(at >> 2, (at >> 2) + 2);
        return {x: pixels[0] * scale, y: (canvas.height - pixels[1]) * scale};
    };
    Module.tovalActiveScene = () => ccall('tovalActiveScene', 'string', [], []);
});
// clang-format on

}  // namespace

// The control's place in drawable pixels from the bottom left, or null.
extern "C" EMSCRIPTEN_KEEPALIVE const float* tovalLocateControl(const char* name) {
    const ControlLocator* controls = asked ? asked->system<ControlLocator>() : nullptr;
    if (controls == nullptr) return nullptr;
    const std::optional<Vec2> at = controls->locate(name);
    if (!at) return nullptr;
    located[0] = at->x;
    located[1] = at->y;
    return located;
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* tovalActiveScene() {
    // Kept in a static string so that the returned pointer is still valid while ccall copies the
    // text.
    sceneName = asked != nullptr ? asked->activeSceneName() : "";
    return sceneName.c_str();
}

void answerPageQueries(Engine& engine) {
    asked = &engine;
    defineQueries();
}

}  // namespace toval
