#include "shot/WindVane.h"

#include "platform/engine/engine.h"
#include "shot/LevelWind.h"

namespace toval {

void WindVane::describe(ClassBuilder<WindVane>&) {}

TOVAL_SCRIPT(WindVane);

void WindVane::firstFrame() {
    wind_ = Ref<LevelWind>(LevelWind::of(engine()));
}

// The cloth hangs along the flag's own +z; a yaw of 90 - heading turns +z to the way the wind blows.
void WindVane::everyFrame() {
    const LevelWind* wind = wind_.get();
    if (!wind || wind->strength() <= 0.0f) return;
    sceneObject().setEuler({0.0f, 90.0f - wind->heading(), 0.0f});
}

}  // namespace toval
