#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/data_error.h"

namespace toval {

// One problem found in a clip description: its file, line and column, key path ("layers[0].envelope.attack")
// and what is wrong ("unknown key", "must be > 0").
using ClipError = DataError;

enum class Wave { Sine, Square, Saw, Triangle, Noise, Pluck };
enum class FilterType { LowPass, HighPass, BandPass };

// A value in Hz that glides from `from` to `to` over `time` seconds, then holds `to`.
struct Sweep {
    double from = 0;          // Hz; 0 on a noise layer means a new random value every sample
    double to = 0;            // Hz
    double time = 1;          // seconds, > 0
    bool exponential = true;  // equal musical steps per second rather than equal Hz steps

    double at(double seconds) const;
};

// Attack rises linearly to 1, decay falls to the sustain level, which holds until the gate ends, then release
// falls to 0. Decay and release fall quickly at first, like a struck or plucked sound.
struct Envelope {
    double attack = 0.005;  // seconds
    double decay = 0;       // seconds
    double sustain = 1;     // level 0..1
    double release = 0.01;  // seconds
};

struct Filter {
    FilterType type = FilterType::LowPass;
    Sweep freq;        // cutoff or centre, Hz
    double q = 0.707;  // resonance; for a band-pass, centre / width
};

struct Vibrato {
    double rate = 0;   // Hz
    double depth = 0;  // semitones either side
};

// One sounding of a layer's wave: the tone of a tone layer, or one pitch of one note of a note layer.
struct LayerVoice {
    double start = 0;  // seconds after the layer's start
    double gate = 0;   // seconds held before the release
    Sweep freq;
};

struct Layer {
    Wave wave = Wave::Sine;
    double gain = 1;
    double start = 0;  // seconds into the clip
    std::vector<LayerVoice> voices;
    Envelope envelope;             // applied to each voice
    std::optional<Filter> filter;  // applied to the layer's sum; its sweep time runs from the layer's start
    Vibrato vibrato;
    std::vector<double> harmonics;  // sine only: amplitudes of partials 1, 2, 3 ...; empty = the plain sine
};

struct ClipDescription {
    double length = 0;       // seconds
    double peak = 0.9;       // the finished clip is scaled so its loudest sample has this size
    bool loop = false;       // sound running past the end wraps to the start, so the clip repeats seamlessly
    std::uint32_t seed = 1;  // noise and plucks are the same on every start
    std::vector<Layer> layers;
};

// Reads the JSON text of one description (comments allowed; the keys are listed in data/audio/README.md).
// Appends every problem found to `errors`, each naming `file`; returns nothing when there was any.
std::optional<ClipDescription> parseClipDescription(const std::string& file, std::string_view text,
                                                    std::vector<ClipError>& errors);

// Frequency in Hz of a note name such as "A4" (440), "C#5" or "Eb3"; nothing for a name that is not a note.
std::optional<double> noteFrequency(std::string_view name);

}  // namespace toval
