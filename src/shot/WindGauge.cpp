/*
 * Looks the wind up once, then each frame shows or hides the gauge's child objects and sets arrow
 * and text from that wind.
 */
#include "shot/WindGauge.h"

#include <fmt/format.h>
#include <cmath>

#include "platform/engine/engine.h"
#include "shot/LevelWind.h"

namespace toval {

void WindGauge::describe(ClassBuilder<WindGauge>& c) {
    c.field("dial", &WindGauge::dial).field("strength", &WindGauge::strength);
}

TOVAL_SCRIPT(WindGauge);

void WindGauge::firstFrame() {
    wind_ = Ref<LevelWind>(LevelWind::of(engine()));
}

void WindGauge::everyFrame() {
    const LevelWind* wind = wind_.get();
    const bool blowing = wind && wind->strength() > 0.0f;
    for (SceneObject* part : sceneObject().children()) part->setActive(blowing);
    if (!blowing) return;
    // Looking down the range (+x), +z lies to the left.
    const float heading = glm::radians(wind->heading());
    // Heading 0 blows along +x and gives atan2(1, 0), 90 degrees, so the arrow points up; heading
    // 90 gives 180, to the left.
    if (dial) dial->setLocalEuler({0.0f, 0.0f, glm::degrees(std::atan2(std::cos(heading), -std::sin(heading)))});
    if (strength) strength->text = fmt::format("{:.1f} m/s", wind->strength());
}

}  // namespace toval
