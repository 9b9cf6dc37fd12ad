#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace toval {

// Every clip and the whole mix run at this rate, so playing a clip never resamples.
inline constexpr int kSampleRate = 48000;

// A mono sound, fully in memory.
struct Clip {
    std::string name;            // the description's file stem ("swoosh")
    std::vector<float> samples;  // mono, kSampleRate per second, within -1..1
    bool loop = false;           // made to repeat seamlessly (music)

    double lengthSeconds() const { return static_cast<double>(samples.size()) / kSampleRate; }
};

}  // namespace toval
