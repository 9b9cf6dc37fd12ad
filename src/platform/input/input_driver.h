#pragma once
// Something that plays the game through its input, as a player would: the level bot. It is asked once at
// the start of every headless frame and feeds the engine's Input (pointer and keys) itself.

#include <optional>
#include <string>

namespace toval {

class Engine;

class InputDriver {
public:
    virtual ~InputDriver() = default;
    // Feeds this frame's input; `runTime` is the run time in seconds at the frame's start.
    virtual void drive(Engine& engine, double runTime) = 0;
    // Once the driver is done, the line that sums up its play ("WON ..."); the run then ends.
    virtual std::optional<std::string> result() const = 0;
};

}  // namespace toval
