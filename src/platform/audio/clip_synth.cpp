#include "platform/audio/clip_synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace toval {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr int kEndFadeFrames = kSampleRate / 500;  // 2 ms, so a tail cut off by the clip's end never clicks
constexpr int kFilterUpdateFrames = 32;            // a swept filter's coefficients follow at this step

// Rounds to the nearest frame, so 0.005 s is 240. Seconds must not be negative, as the result is
// unsigned.
std::size_t toFrames(double seconds) {
    return static_cast<std::size_t>(std::llround(seconds * kSampleRate));
}

double fraction(double x) {
    return x - std::floor(x);
}

// A table lookup: std::sin on every sample would take most of the start-up budget of the music.
class SineTable {
public:
    SineTable() {
        for (int i = 0; i <= kSize; ++i) table_[i] = static_cast<float>(std::sin(kTwoPi * i / kSize));
    }

    // Interpolates between neighbouring entries. The table has one entry more than kSize so that
    // table_[i + 1] exists for the last step, 4095.
    float at(double phase) const {  // phase in cycles, 0 <= phase < 1
        const double x = phase * kSize;
        const int i = static_cast<int>(x);
        const float f = static_cast<float>(x - i);
        return table_[i] + (table_[i + 1] - table_[i]) * f;
    }

private:
    static constexpr int kSize = 4096;
    std::array<float, kSize + 1> table_{};
};

// Built on first use: a run that never synthesises (every headless one) never pays for it.
const SineTable& sine() {
    static const SineTable table;
    return table;
}

// Scrambles a seed combined with an index, so that neighbouring layers and voices start from very
// different noise states.
std::uint32_t mixSeed(std::uint64_t x) {  // splitmix64's finaliser
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return static_cast<std::uint32_t>(x ^ (x >> 31));
}

class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}

    // A linear congruential generator modulo 2^32. Its lowest bits repeat after short periods, so
    // they are dropped; the 24 bits kept fit a float exactly and are scaled from 0..16777215 to
    // the range.
    float next() {  // -1 <= value < 1
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
    }

private:
    std::uint32_t state_;
};

// Softens the jumps of saw and square waves so high notes do not alias into whistles.
double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

template <Wave W>
double periodic(double phase, double dt) {
    if constexpr (W == Wave::Sine) return sine().at(phase);
    if constexpr (W == Wave::Square) {
        const double half = phase < 0.5 ? phase + 0.5 : phase - 0.5;
        return (phase < 0.5 ? 1 : -1) + polyBlep(phase, dt) - polyBlep(half, dt);
    }
    if constexpr (W == Wave::Saw) return 2 * phase - 1 - polyBlep(phase, dt);
    if constexpr (W == Wave::Triangle) return 1 - 4 * std::abs(phase - 0.5);
}

// Frames from a voice's start until its envelope has fallen silent.
std::size_t envelopeFrames(const Envelope& e, double gate) {
    const std::size_t g = toFrames(gate);
    const std::size_t attackDecay = toFrames(e.attack) + toFrames(e.decay);
    // With no sustain the voice is silent once the decay ends, and rendering the rest of the gate
    // and the release would only produce zeros.
    if (e.sustain == 0 && attackDecay <= g) return attackDecay;
    return g + toFrames(e.release);
}

// Walks an Envelope frame by frame; decay and release are exponential, scaled to end exactly at 0.
class EnvelopeRun {
public:
    EnvelopeRun(const Envelope& e, double gate)
        : sustain_(e.sustain),
          attack_(toFrames(e.attack)),
          decay_(toFrames(e.decay)),
          gate_(toFrames(gate)),
          release_(toFrames(e.release)),
          decayStep_(stepFor(decay_)),
          releaseStep_(stepFor(release_)) {}

    void fill(float* out, int frames) {
        for (int k = 0; k < frames; ++k) out[k] = static_cast<float>(next());
    }

private:
    static constexpr double kDepth = 5;  // e-folds over a decay or release: about -43 dB before the end
    // A phase of 0 frames gets step 0, which avoids the division by zero.
    static double stepFor(std::size_t frames) { return frames == 0 ? 0 : std::exp(-kDepth / frames); }

    double next() {
        // The gate is tested first, so it can cut an attack or decay short.
        if (frame_ < gate_) {
            if (frame_ < attack_) {
                level_ = static_cast<double>(frame_) / attack_;
            } else if (frame_ < attack_ + decay_) {
                fall_ *= decayStep_;
                level_ = sustain_ + (1 - sustain_) * shaped();
            } else {
                level_ = sustain_;
            }
        } else {
            if (frame_ == gate_) {
                // Release starts from the level actually reached, so a short gate causes no jump:
                // with a 240-frame attack and a 120-frame gate it falls from 119/240. `fall_` must
                // restart at 1 because a decay leaves it low.
                releaseFrom_ = level_;
                fall_ = 1;
            }
            fall_ *= releaseStep_;
            // The last frame is set to 0 outright, so rounding in the repeated multiplication
            // leaves no remainder.
            level_ = frame_ + 1 >= gate_ + release_ ? 0 : releaseFrom_ * shaped();
        }
        ++frame_;
        return level_;
    }

    double shaped() const { return (fall_ - kFloor) / (1 - kFloor); }

    static inline const double kFloor = std::exp(-kDepth);
    double sustain_;
    std::size_t attack_, decay_, gate_, release_;
    double decayStep_, releaseStep_;
    std::size_t frame_ = 0;
    double fall_ = 1;
    double level_ = 0;
    double releaseFrom_ = 0;
};

// One voice's sound source: a periodic wave (with optional partials), noise, or a plucked string.
class Oscillator {
public:
    Oscillator(const Layer& layer, const LayerVoice& voice, std::uint32_t seed) : layer_(layer), noise_(seed) {
        if (layer.wave == Wave::Noise) {
            held_ = noise_.next();
            target_ = noise_.next();
        } else if (layer.wave == Wave::Pluck) {
            const double lowest = std::min(voice.freq.from, voice.freq.to) * std::exp2(-layer.vibrato.depth / 12);
            string_.resize(static_cast<std::size_t>(kSampleRate / lowest) + 3);
            for (float& s : string_) s = noise_.next();
        } else if (!layer.harmonics.empty()) {
            buildPartials(std::max(voice.freq.from, voice.freq.to) * std::exp2(layer.vibrato.depth / 12));
        }
    }

    // Writes `frames` samples, sample k at frequency hz[k].
    void fill(const double* hz, float* out, int frames) {
        switch (layer_.wave) {
            case Wave::Sine:
                return layer_.harmonics.empty() ? fillPeriodic<Wave::Sine>(hz, out, frames)
                                                : fillPartials(hz, out, frames);
            case Wave::Square:
                return fillPeriodic<Wave::Square>(hz, out, frames);
            case Wave::Saw:
                return fillPeriodic<Wave::Saw>(hz, out, frames);
            case Wave::Triangle:
                return fillPeriodic<Wave::Triangle>(hz, out, frames);
            case Wave::Noise:
                for (int k = 0; k < frames; ++k) out[k] = nextNoise(hz[k]);
                return;
            case Wave::Pluck:
                for (int k = 0; k < frames; ++k) out[k] = nextPluck(hz[k]);
                return;
        }
    }

private:
    template <Wave W>
    void fillPeriodic(const double* hz, float* out, int frames) {
        for (int k = 0; k < frames; ++k) {
            const double dt = hz[k] / kSampleRate;
            out[k] = static_cast<float>(periodic<W>(phase_, dt));
            phase_ += dt;
            if (phase_ >= 1) phase_ -= 1;
        }
    }

    // One period of the sum of the partials, leaving out those above half the sample rate at the top pitch.
    void buildPartials(double highestHz) {
        partials_.resize(kPartialsSize + 1);
        for (std::size_t i = 0; i < kPartialsSize; ++i) {
            const double x = static_cast<double>(i) / kPartialsSize;
            double v = 0;
            for (std::size_t p = 1; p <= layer_.harmonics.size() && p * highestHz < kSampleRate / 2; ++p)
                v += layer_.harmonics[p - 1] * sine().at(fraction(p * x));
            partials_[i] = static_cast<float>(v);
        }
        partials_[kPartialsSize] = partials_[0];
    }

    void fillPartials(const double* hz, float* out, int frames) {
        for (int k = 0; k < frames; ++k) {
            const double x = phase_ * kPartialsSize;
            const std::size_t i = static_cast<std::size_t>(x);
            const float f = static_cast<float>(x - static_cast<double>(i));
            out[k] = partials_[i] + (partials_[i + 1] - partials_[i]) * f;
            phase_ += hz[k] / kSampleRate;
            if (phase_ >= 1) phase_ -= 1;
        }
    }

    // Random values `hz` times a second joined by straight lines; hz 0 is plain white noise.
    float nextNoise(double hz) {
        if (hz <= 0) return noise_.next();
        phase_ += hz / kSampleRate;
        if (phase_ >= 1) {
            phase_ = fraction(phase_);
            held_ = target_;
            target_ = noise_.next();
        }
        return held_ + (target_ - held_) * static_cast<float>(phase_);
    }

    // Karplus-Strong: a noise-filled delay line one period long, averaged as it circulates.
    float nextPluck(double hz) {
        const std::size_t size = string_.size();
        // The output averages two readings one sample apart, which adds half a sample of delay,
        // hence the -0.5. At 100 Hz the readings lie 479.5 and 480.5 samples back, 480 on average.
        const double delay = std::clamp(kSampleRate / hz - 0.5, 2.0, static_cast<double>(size - 2));
        // Adding `size` keeps the position positive before it is turned into an unsigned index;
        // the modulo below brings it back into the buffer.
        const double read = static_cast<double>(write_ + size) - delay;
        const std::size_t i = static_cast<std::size_t>(read);
        const float f = static_cast<float>(read - static_cast<double>(i));
        const float a = string_[i % size], b = string_[(i + 1) % size];
        const float c = string_[(i + size - 1) % size];
        const float out = 0.5f * ((a + (b - a) * f) + (c + (a - c) * f));
        // Feeding the average back dulls and weakens the string a little on every round, which
        // makes the pluck die away.
        string_[write_] = out;
        write_ = (write_ + 1) % size;
        return out;
    }

    const Layer& layer_;
    Noise noise_;
    double phase_ = 0;
    float held_ = 0, target_ = 0;
    std::vector<float> string_;
    std::size_t write_ = 0;
    static constexpr std::size_t kPartialsSize = 2048;
    std::vector<float> partials_;
};

// Renders one voice from its start into `sound`, for as long as its envelope lasts.
void renderVoice(const Layer& layer, const LayerVoice& voice, std::uint32_t seed, std::vector<float>& sound) {
    constexpr int kBlock = 64;
    std::array<double, kBlock> hz;
    std::array<float, kBlock> wave, level;
    Oscillator oscillator(layer, voice, seed);
    EnvelopeRun envelope(layer.envelope, voice.gate);
    sound.resize(envelopeFrames(layer.envelope, voice.gate));
    const bool steady = voice.freq.from == voice.freq.to && layer.vibrato.depth == 0;
    // Pitch moves slowly next to the wave, so it is worked out once a block and drawn straight in between.
    const auto pitchAt = [&](std::size_t frame) {
        const double t = static_cast<double>(frame) / kSampleRate;
        return voice.freq.at(t) * std::exp2(layer.vibrato.depth / 12 * sine().at(fraction(layer.vibrato.rate * t)));
    };
    hz.fill(voice.freq.to);
    double nextPitch = steady ? voice.freq.to : pitchAt(0);
    for (std::size_t i = 0; i < sound.size(); i += kBlock) {
        const int n = static_cast<int>(std::min<std::size_t>(kBlock, sound.size() - i));
        if (!steady) {
            const double pitch = nextPitch;
            nextPitch = pitchAt(i + kBlock);
            for (int k = 0; k < n; ++k) hz[k] = pitch + (nextPitch - pitch) * k / kBlock;
        }
        oscillator.fill(hz.data(), wave.data(), n);
        envelope.fill(level.data(), n);
        for (int k = 0; k < n; ++k) sound[i + k] = wave[k] * level[k];
    }
}

bool soundsTheSame(const LayerVoice& a, const LayerVoice& b) {
    return a.gate == b.gate && a.freq.from == b.freq.from && a.freq.to == b.freq.to && a.freq.time == b.freq.time &&
           a.freq.exponential == b.freq.exponential;
}

// Adds every voice of `layer` to `out`, whose frame 0 is the layer's start. Voices of a periodic wave with
// the same pitch and length sound the same, so a tune's repeated notes are each made once and laid down at
// every start.
void renderLayer(const Layer& layer, std::uint32_t seed, std::vector<float>& out) {
    const bool random = layer.wave == Wave::Noise || layer.wave == Wave::Pluck;
    std::vector<bool> done(layer.voices.size());
    std::vector<float> sound;
    for (std::size_t v = 0; v < layer.voices.size(); ++v) {
        if (done[v]) continue;
        // The voice's index goes into its seed, so two equal plucks or noises still differ.
        renderVoice(layer, layer.voices[v], mixSeed((std::uint64_t{seed} << 32) ^ v), sound);
        // Starts at v itself, so the voice just rendered is laid down by the same code as its
        // repeats. For C4, E4, C4 of equal length the first round places notes 0 and 2, the second
        // places note 1, and the third is skipped.
        for (std::size_t w = v; w < layer.voices.size(); ++w) {
            if (w != v && (random || !soundsTheSame(layer.voices[v], layer.voices[w]))) continue;
            done[w] = true;
            // A voice that starts beyond the buffer gets begin = out.size() and so adds no frames.
            const std::size_t begin = std::min(toFrames(layer.voices[w].start), out.size());
            const std::size_t frames = std::min(sound.size(), out.size() - begin);
            for (std::size_t k = 0; k < frames; ++k) out[begin + k] += sound[k];
        }
    }
}

// The cookbook biquad (transposed direct form II).
class Biquad {
public:
    // Changes the coefficients but not the state in z1_ and z2_, so a sweep can retune in
    // mid-sound without restarting the filter. `q` must be above 0.
    void tune(FilterType type, double hz, double q) {
        // The cutoff is held between 10 Hz and 23520 Hz, just under half the sample rate, because
        // sweeps and descriptions may go outside that range.
        const double w = kTwoPi * std::clamp(hz, 10.0, 0.49 * kSampleRate) / kSampleRate;
        const double cosw = std::cos(w), alpha = std::sin(w) / (2 * q);
        double b0 = 0, b1 = 0, b2 = 0;
        switch (type) {
            case FilterType::LowPass:
                b0 = b2 = (1 - cosw) / 2;
                b1 = 1 - cosw;
                break;
            case FilterType::HighPass:
                b0 = b2 = (1 + cosw) / 2;
                b1 = -(1 + cosw);
                break;
            case FilterType::BandPass:
                b0 = alpha;
                b2 = -alpha;
                break;
        }
        const double a0 = 1 + alpha;
        b0_ = b0 / a0;
        b1_ = b1 / a0;
        b2_ = b2 / a0;
        a1_ = -2 * cosw / a0;
        a2_ = (1 - alpha) / a0;
    }

    float process(float x) {
        const double y = b0_ * x + z1_;
        // Uses z2_ from the previous sample, so it has to come before z2_ is updated.
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return static_cast<float>(y);
    }

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
};

void applyFilter(const Filter& filter, std::vector<float>& samples) {
    Biquad biquad;
    const bool steady = filter.freq.from == filter.freq.to;
    biquad.tune(filter.type, filter.freq.to, filter.q);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Frame 0 passes this test too, so a swept filter starts from the sweep's own beginning
        // and not from the `to` value set above.
        if (!steady && i % kFilterUpdateFrames == 0)
            biquad.tune(filter.type, filter.freq.at(static_cast<double>(i) / kSampleRate), filter.q);
        samples[i] = biquad.process(samples[i]);
    }
}

}  // namespace

std::size_t clipFrames(const ClipDescription& description) {
    return std::max<std::size_t>(toFrames(description.length), 1);
}

Clip synthesiseClip(std::string name, const ClipDescription& description) {
    Clip clip{std::move(name), std::vector<float>(clipFrames(description)), description.loop};
    std::vector<float>& mix = clip.samples;
    const std::size_t n = mix.size();
    std::vector<float> layerSamples;
    for (std::size_t l = 0; l < description.layers.size(); ++l) {
        const Layer& layer = description.layers[l];
        const std::size_t offset = toFrames(layer.start);
        std::size_t frames = 0;
        for (const LayerVoice& voice : layer.voices)
            frames = std::max(frames, toFrames(voice.start) + envelopeFrames(layer.envelope, voice.gate));
        if (!description.loop) frames = std::min(frames, n - std::min(n, offset));
        layerSamples.assign(frames, 0.0f);
        renderLayer(layer, mixSeed((std::uint64_t{description.seed} << 32) ^ l), layerSamples);
        if (layer.filter) applyFilter(*layer.filter, layerSamples);
        const float gain = static_cast<float>(layer.gain);
        // In pieces that each stop at the clip's end, where a loop wraps round to its start.
        for (std::size_t j = 0; j < frames;) {
            const std::size_t at = (offset + j) % n;
            const std::size_t piece = std::min(frames - j, n - at);
            for (std::size_t k = 0; k < piece; ++k) mix[at + k] += gain * layerSamples[j + k];
            j += piece;
        }
    }

    float loudest = 0;
    for (float s : mix) loudest = std::max(loudest, std::abs(s));
    if (loudest > 0) {
        const float scale = static_cast<float>(description.peak) / loudest;
        for (float& s : mix) s *= scale;
    }
    if (!description.loop) {
        const std::size_t fade = std::min<std::size_t>(kEndFadeFrames, n);
        for (std::size_t j = 0; j < fade; ++j) mix[n - 1 - j] *= static_cast<float>(j) / fade;
    }
    return clip;
}

}  // namespace toval
