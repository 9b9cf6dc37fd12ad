#pragma once

#include "platform/audio/clip.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace toval {

// Names a sound source. Once the source is destroyed the id stops being valid, even after its slot is reused.
struct SourceId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a source

    bool operator==(const SourceId&) const = default;
};

enum class SourceState { Stopped, Playing, Paused };

// Mixes the game's sound sources. A source has its own clip plus any number of one-shots laid over it.
// Every start, pause, resume and stop fades over a few milliseconds so it never clicks; positions and states
// stay exact (the fade-outs play on beside them). Not thread-safe: while an AudioDevice pulls from the mixer,
// hold the device's lock around every call from the game thread.
class Mixer {
public:
    explicit Mixer(int channels = 2);  // 1 (mono) or 2 (stereo, the same sound on both sides)
    int channels() const { return channels_; }

    void reserve(std::size_t sources);  // room for that many at once, so that creating them builds nothing
    SourceId createSource();            // stopped, no clip, volume 1, not looping
    void destroySource(SourceId id);    // what it was playing fades out
    bool isValid(SourceId id) const;

    // Calls with an id that is not valid do nothing; queries answer as for a stopped source without a clip.
    void setClip(SourceId id, const Clip* clip);  // borrowed, must outlive its use; stops the old clip
    const Clip* clip(SourceId id) const;
    void setVolume(SourceId id, float volume);  // 0..1; scales the clip and the one-shots playing now too
    float volume(SourceId id) const;
    void setLoop(SourceId id, bool loop);  // applies to the clip playing now too
    bool loop(SourceId id) const;

    void play(SourceId id);  // the source's clip from the start; running one-shots go on
    // Plays `clip` (borrowed) once at volume() * volumeScale over whatever the source already plays.
    void playOnce(SourceId id, const Clip* clip, float volumeScale = 1);
    void pause(SourceId id);   // the clip and the one-shots hold where they are
    void resume(SourceId id);  // they go on from there
    void stop(SourceId id);    // the clip goes back to the start and the one-shots end

    SourceState state(SourceId id) const;  // Playing while its clip or one of its one-shots sounds
    bool isPlaying(SourceId id) const { return state(id) == SourceState::Playing; }
    double position(SourceId id) const;    // seconds into the source's clip; 0 when that is not playing
    double clipLength(SourceId id) const;  // seconds; 0 without a clip

    void setPaused(bool paused);  // everything holds, as when the app goes to the background; states stay
    bool paused() const { return paused_; }
    void setMuted(bool muted);  // silence, while time goes on
    bool muted() const { return muted_; }

    // Writes `frames` frames of interleaved samples (channels() floats each, within -kCeiling..kCeiling) to
    // `out` and moves every source on by that much. Sounds that together go past the ceiling are turned down
    // at once and come back smoothly, so a pile of effects never clips; a mix within it passes untouched.
    static constexpr float kCeiling = 0.98f;
    static constexpr double kLimiterRelease = 0.08;  // seconds for the gain to recover most of the way
    void mix(float* out, int frames);
    // Moves every source on by `seconds` without making sound, for headless runs.
    void advance(double seconds);

private:
    static constexpr int kChunkFrames = 256;

    // Moves linearly towards its target, from 0 to 1 in a few milliseconds.
    struct Ramp {
        float value = 0;
        float target = 0;

        float next();
        void skip(int frames);
        bool silent() const { return value == 0 && target == 0; }
    };

    struct Voice {
        const Clip* clip = nullptr;
        std::size_t frame = 0;  // the next sample to play
        float scale = 1;
        bool loop = false;
        bool ended = false;
        Ramp fade;

        // Adds `frames` samples times `volume` to `mono`, or only moves on when `mono` is null.
        void run(float* mono, const float* volume, int frames);
    };

    // A peak limiter: the gain drops at once to hold a sample at the ceiling and recovers over the release.
    struct Limiter {
        float gain = 1;
        float apply(float sample);
    };

    struct Source {
        std::uint32_t generation = 1;
        bool inUse = false;
        const Clip* clip = nullptr;
        Voice main;
        bool mainPlaying = false;
        std::vector<Voice> oneShots;
        Ramp volume{1, 1};
        bool loop = false;
        bool paused = false;

        bool sounding() const { return mainPlaying || !oneShots.empty(); }
    };

    Source* find(SourceId id);
    const Source* find(SourceId id) const;
    void fadeOut(const Voice& voice, float volume);
    void fadeOutAll(const Source& source);
    void render(float* out, std::int64_t frames);
    void renderChunk(float* out, int frames);

    int channels_;
    std::vector<Source> sources_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<Voice> tails_;  // voices fading out after a pause, stop or restart
    bool paused_ = false;
    bool muted_ = false;
    Ramp pauseGain_{1, 1};
    Ramp muteGain_{1, 1};
    Limiter limiter_;
    double pendingFrames_ = 0;  // what advance() has not yet turned into whole frames
    std::array<float, kChunkFrames> mono_{};
    std::array<float, kChunkFrames> volume_{};
};

}  // namespace toval
