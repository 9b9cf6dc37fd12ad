#pragma once
// The wind over a level at the player's skill level. It is drawn from the level's own seed (the run's seed
// and the level's name), light or strong as the skill level says, again before every arrow where the skill
// level says it may change every arrow, and it pushes every arrow loosed while it blows sideways in its
// flight, the computer archer's too. At skill level 1 nothing blows. It sits beside the shot controller, on
// a child of its object; the strengths of each skill level and how hard a strength pushes are the level's
// data.

#include <cstdint>
#include <vector>

#include "platform/object/script.h"
#include "platform/random/random.h"

namespace toval {

class BowGesture;
class Engine;

class LevelWind : public Script {
public:
    // Winds blow across the range, from the left or the right, at most this far off square to it (degrees).
    static constexpr float kMostSlant = 45.0f;

    std::vector<Vec2> strengths;   // for each skill level from 1, the least and the most strength (m/s)
    float pushPerStrength = 0.0f;  // units/s² an arrow is pushed with for each m/s

    static void describe(ClassBuilder<LevelWind>& c);

    void firstFrame() override;
    void everyFrame() override;

    // The wind of the level, or null where nothing carries one.
    static LevelWind* of(Engine& engine);

    int skill() const { return skill_; }
    float strength() const { return strength_; }
    // The way it blows, degrees from along the range (+x) towards +z.
    float heading() const { return heading_; }
    // The push an arrow loosed now feels through its flight (units/s², level).
    Vec3 push() const;
    // How far the push has carried an arrow `seconds` into its flight: the physics steps add the push to the
    // velocity before they move the arrow.
    Vec3 driftAfter(float seconds) const;

    // The player chose another skill level: the wind starts afresh for it.
    void restart();

private:
    BowGesture* controller() const;
    void draw();

    int skill_ = 1;
    float strength_ = 0.0f;
    float heading_ = 0.0f;
    Random draws_;
    bool wasShooting_ = false;
};

}  // namespace toval
