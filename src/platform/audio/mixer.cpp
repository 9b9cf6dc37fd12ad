/*
 * Mixes the voices of many sources into one mono signal and copies it to one or two interleaved
 * channels. A source has a main voice and a list of one-shots; cutting a voice short puts a fading
 * copy in tails_, which plays on whatever becomes of the source. mix and advance share one render
 * path, and advance runs it without a buffer, so positions and endings move on without sound.
 * Volume, pause and mute calls set ramp targets that rendering then approaches frame by frame.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace toval {

namespace {

constexpr int kRampFrames = kSampleRate / 250;  // 4 ms: short enough to feel instant, long enough not to click
constexpr float kRampStep = 1.0f / kRampFrames;

bool playable(const Clip* clip) {
    return clip != nullptr && clip->frames > 0;
}

}  // namespace

// Stops exactly on the target instead of stepping past it, so later tests against 0 can hold. A
// full swing takes kRampFrames calls, a change of 0.5 half as many.
float Mixer::Ramp::next() {
    value = value < target ? std::min(target, value + kRampStep) : std::max(target, value - kRampStep);
    return value;
}

void Mixer::Ramp::skip(int frames) {
    const float step = kRampStep * static_cast<float>(frames);
    value = value < target ? std::min(target, value + step) : std::max(target, value - step);
}

// Adds into `mono`, so voices sum. The modulo needs a length above 0, which playable() checks
// before a voice is made. Skipping a looping clip of 100 frames from frame 90 by 30 gives 120,
// which wraps to 20; without the loop the voice has ended.
void Mixer::Voice::run(float* mono, const float* volume, int frames) {
    const std::size_t length = clip->frames;
    // A clip still being synthesised sounds as silence of its length.
    if (mono == nullptr || clip->samples.size() != length) {
        fade.skip(frames);
        frame += static_cast<std::size_t>(frames);
        if (frame >= length) {
            ended = !loop;
            frame %= length;
        }
    } else {
        for (int i = 0; i < frames && !ended; ++i) {
            mono[i] += clip->samples[frame] * fade.next() * scale * volume[i];
            if (++frame == length) {
                ended = !loop;
                frame = 0;
            }
        }
    }
    // A tail of a looping clip has no last frame to end it; its finished fade does.
    ended = ended || fade.silent();
}

Mixer::Mixer(int channels) : channels_(std::clamp(channels, 1, 2)) {
    tails_.reserve(64);
}

void Mixer::reserve(std::size_t sources) {
    sources_.reserve(sources);
    freeSlots_.reserve(sources);
}

// May grow sources_ and move the sources, so a Source pointer from find must not be held across
// this call.
SourceId Mixer::createSource() {
    std::uint32_t index = 0;
    if (freeSlots_.empty()) {
        index = static_cast<std::uint32_t>(sources_.size());
        sources_.emplace_back();
    } else {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    }
    sources_[index].inUse = true;
    return {index, sources_[index].generation};
}

// Raising the generation makes old ids fail in find, so a second destroy returns early and the
// slot is not listed as free twice. A paused source gets no tails here, because pause already
// faded its voices out.
void Mixer::destroySource(SourceId id) {
    Source* s = find(id);
    if (s == nullptr) return;
    if (!s->paused) fadeOutAll(*s);
    std::uint32_t generation = s->generation + 1;
    // The count wraps from its largest value to 0, which is passed over.
    if (generation == 0) generation = 1;
    // The slot's voices keep their storage for the next source in it.
    std::vector<Voice> voices = std::move(s->oneShots);
    voices.clear();
    *s = Source{};
    s->generation = generation;
    s->oneShots = std::move(voices);
    freeSlots_.push_back(id.index);
}

bool Mixer::isValid(SourceId id) const {
    return find(id) != nullptr;
}

Mixer::Source* Mixer::find(SourceId id) {
    return const_cast<Source*>(static_cast<const Mixer*>(this)->find(id));
}

const Mixer::Source* Mixer::find(SourceId id) const {
    if (id.index >= sources_.size()) return nullptr;
    const Source& s = sources_[id.index];
    return s.inUse && s.generation == id.generation ? &s : nullptr;
}

// Setting the same clip again leaves playback alone. A new clip waits for play, while one-shots
// carry on.
void Mixer::setClip(SourceId id, const Clip* clip) {
    Source* s = find(id);
    if (s == nullptr || s->clip == clip) return;
    if (s->mainPlaying && !s->paused) fadeOut(s->main, s->volume.value);
    s->mainPlaying = false;
    // Asked after the main voice is dropped: a source with nothing left to sound must not stay
    // paused.
    s->paused = s->paused && s->sounding();
    s->clip = clip;
}

const Clip* Mixer::clip(SourceId id) const {
    const Source* s = find(id);
    return s != nullptr ? s->clip : nullptr;
}

// Moves just the target, which volume() reports at once. The audible value follows while the
// source is rendered, so a change made while it is stopped or paused slides in when it next
// sounds.
void Mixer::setVolume(SourceId id, float volume) {
    if (Source* s = find(id)) s->volume.target = std::clamp(volume, 0.0f, 1.0f);
}

float Mixer::volume(SourceId id) const {
    const Source* s = find(id);
    return s != nullptr ? s->volume.target : 0;
}

void Mixer::setLoop(SourceId id, bool loop) {
    // The playing voice holds its own copy of the flag, so both change, and the voice obeys it
    // when it next reaches its end.
    if (Source* s = find(id)) s->loop = s->main.loop = loop;
}

bool Mixer::loop(SourceId id) const {
    const Source* s = find(id);
    return s != nullptr && s->loop;
}

// Restarting crossfades: the old voice falls away as a tail while the new one rises from frame 0.
// On a paused source the old voice has already faded, and resume also sets waiting one-shots going
// again.
void Mixer::play(SourceId id) {
    Source* s = find(id);
    if (s == nullptr || !playable(s->clip)) return;
    if (s->mainPlaying && !s->paused) fadeOut(s->main, s->volume.value);
    s->main = Voice{s->clip, 0, 1, s->loop, false, Ramp{0, 1}};
    s->mainPlaying = true;
    if (s->paused) resume(id);
}

// On a paused source the new voice waits at its first frame until resume. A negative scale becomes
// 0; one above 1 is let through.
void Mixer::playOnce(SourceId id, const Clip* clip, float volumeScale) {
    Source* s = find(id);
    if (s == nullptr || !playable(clip)) return;
    s->oneShots.push_back(Voice{clip, 0, std::max(volumeScale, 0.0f), false, false, Ramp{0, 1}});
}

void Mixer::pause(SourceId id) {
    Source* s = find(id);
    if (s == nullptr || s->paused || !s->sounding()) return;
    // The copies play on for the length of the fade while the originals hold their frames, so
    // resume repeats that short stretch under a fade-in.
    fadeOutAll(*s);
    s->paused = true;
}

void Mixer::resume(SourceId id) {
    Source* s = find(id);
    if (s == nullptr || !s->paused) return;
    s->paused = false;
    s->main.fade = Ramp{0, 1};
    for (Voice& v : s->oneShots) v.fade = Ramp{0, 1};
}

void Mixer::stop(SourceId id) {
    Source* s = find(id);
    if (s == nullptr) return;
    if (!s->paused) fadeOutAll(*s);
    s->mainPlaying = false;
    s->oneShots.clear();
    s->paused = false;
}

SourceState Mixer::state(SourceId id) const {
    const Source* s = find(id);
    if (s == nullptr || !s->sounding()) return SourceState::Stopped;
    return s->paused ? SourceState::Paused : SourceState::Playing;
}

double Mixer::position(SourceId id) const {
    const Source* s = find(id);
    return s != nullptr && s->mainPlaying ? static_cast<double>(s->main.frame) / kSampleRate : 0;
}

double Mixer::clipLength(SourceId id) const {
    const Source* s = find(id);
    return s != nullptr && s->clip != nullptr ? s->clip->lengthSeconds() : 0;
}

// Separate from pausing a source: source states stay as they are, and renderChunk stops moving the
// voices. Muting just silences them while they run on.
void Mixer::setPaused(bool paused) {
    paused_ = paused;
    pauseGain_.target = paused ? 0 : 1;
}

void Mixer::setMuted(bool muted) {
    muted_ = muted;
    muteGain_.target = muted ? 0 : 1;
}

// Tails are run at volume 1, so the source's current volume is folded into the scale: 0.5 at
// volume 0.5 gives 0.25. The fade starts from its present value, so a voice cut halfway through
// its fade-in falls from 0.5 without a jump.
void Mixer::fadeOut(const Voice& voice, float volume) {
    Voice tail = voice;
    tail.scale *= volume;
    tail.fade.target = 0;
    tails_.push_back(tail);
}

void Mixer::fadeOutAll(const Source& source) {
    if (source.mainPlaying) fadeOut(source.main, source.volume.value);
    for (const Voice& v : source.oneShots) fadeOut(v, source.volume.value);
}

// Gain drops at once for a loud sample and recovers slowly. A sample at twice the ceiling sets the
// gain to 0.5 for itself; after that, about 63% of the way back to 1 is covered in kLimiterRelease
// seconds of quiet sound.
float Mixer::Limiter::apply(float sample) {
    static const float recovery = static_cast<float>(1.0 - std::exp(-1.0 / (kLimiterRelease * kSampleRate)));
    const float magnitude = std::abs(sample);
    const float wanted = magnitude > kCeiling ? kCeiling / magnitude : 1.0f;
    gain = wanted < gain ? wanted : gain + (wanted - gain) * recovery;
    return std::clamp(sample * gain, -kCeiling, kCeiling);
}

void Mixer::mix(float* out, int frames) {
    render(out, frames);
}

// Fractions of a frame are carried over: two calls worth half a frame each move on by 0, then 1. A
// negative time counts as 0.
void Mixer::advance(double seconds) {
    pendingFrames_ += std::max(seconds, 0.0) * kSampleRate;
    const double whole = std::floor(pendingFrames_ + 1e-6);  // 0.25 s - 2 frames + 2 frames is 0.25 s
    pendingFrames_ -= whole;
    render(nullptr, static_cast<std::int64_t>(whole));
}

void Mixer::render(float* out, std::int64_t frames) {
    // Only sound needs the scratch buffers; moving on without it takes any number of frames at once.
    const std::int64_t chunk = out != nullptr ? kChunkFrames : std::numeric_limits<int>::max();
    while (frames > 0) {
        const int n = static_cast<int>(std::min(frames, chunk));
        renderChunk(out, n);
        if (out != nullptr) out += static_cast<std::ptrdiff_t>(n) * channels_;
        frames -= n;
    }
}

// With sound, a pause is tested at the start of a chunk, so voices keep moving through the chunk
// in which the gain reaches 0. A frozen chunk is still written, from the cleared mono buffer.
void Mixer::renderChunk(float* out, int frames) {
    // Without sound there is nothing to fade, so a headless pause holds at once.
    const bool frozen = paused_ && (out == nullptr || pauseGain_.value == 0);
    float* mono = out != nullptr ? mono_.data() : nullptr;
    if (mono != nullptr) std::fill_n(mono, frames, 0.0f);
    if (!frozen) {
        for (Source& s : sources_) {
            if (!s.inUse || s.paused || !s.sounding()) continue;
            if (mono != nullptr) {
                // Worked out once before the voices run, because the source's main voice and
                // one-shots share the same ramp; stepping it per voice would speed it up.
                for (int i = 0; i < frames; ++i) volume_[i] = s.volume.next();
            } else {
                s.volume.skip(frames);
            }
            if (s.mainPlaying) {
                s.main.run(mono, volume_.data(), frames);
                s.mainPlaying = !s.main.ended;
            }
            for (Voice& v : s.oneShots) v.run(mono, volume_.data(), frames);
            std::erase_if(s.oneShots, [](const Voice& v) { return v.ended; });
        }
        // The buffer still holds the last source's volumes, which tails must not pick up.
        if (mono != nullptr) std::fill_n(volume_.data(), frames, 1.0f);
        for (Voice& v : tails_) v.run(mono, volume_.data(), frames);
        std::erase_if(tails_, [](const Voice& v) { return v.ended; });
    }
    if (out == nullptr) {
        pauseGain_.skip(frames);
        muteGain_.skip(frames);
        return;
    }
    for (int i = 0; i < frames; ++i) {
        // The limiter comes after the pause and mute gains, so it reacts to the level that is
        // really sent out.
        const float v = limiter_.apply(mono_[i] * pauseGain_.next() * muteGain_.next());
        for (int c = 0; c < channels_; ++c) out[i * channels_ + c] = v;
    }
}

}  // namespace toval
