#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace toval {

// Every clip and the whole mix run at this rate, so playing a clip never resamples.
inline constexpr int kSampleRate = 48000;

// A mono sound. Its length is known from the start; a clip from a description gets its samples only when a
// sound card is about to play it (ClipLibrary::synthesiseAll), and mixes as silence of that length until then.
struct Clip {
    std::string name;                     // the description's file stem ("swoosh")
    std::vector<float> samples;           // mono, kSampleRate per second, within -1..1; empty until synthesised
    bool loop = false;                    // made to repeat seamlessly (music)
    std::size_t frames = samples.size();  // the length in samples, with or without them

    double lengthSeconds() const { return static_cast<double>(frames) / kSampleRate; }
};

}  // namespace toval
