/*
 * Drives the mixer with signals whose output is easy to predict and checks the samples, positions
 * and states that come back. A constant clip turns the output level into a sum of what is
 * sounding, a ramp shows which sample is playing, and a sine shows clicks as oversized steps. Time
 * passes either by rendering frames or by advance(), which makes no sound, and both must move the
 * sources alike. Changes are faded, so a test renders kSettle frames after a change before it
 * trusts the level, and reads the last one.
 */
#include "platform/audio/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace toval {
namespace {

constexpr int kSettle = kSampleRate / 100;  // 10 ms: every fade is over by then
// One frame in seconds, the tolerance for positions reached by adding up times.
constexpr double kFrame = 1.0 / kSampleRate;

Clip constantClip(float value, double seconds) {
    // Round brackets matter for the vector: they mean a count and a value, where braces would make
    // a list of two samples.
    return Clip{"constant", std::vector<float>(static_cast<std::size_t>(seconds * kSampleRate), value)};
}

// Sample i is i / length, so the output tells which sample is playing.
Clip rampClip(double seconds) {
    // For a clip of 1 s, sample 12000 is 0.25, so a value read from the output is also the
    // position in seconds.
    Clip clip{"ramp", std::vector<float>(static_cast<std::size_t>(seconds * kSampleRate))};
    for (std::size_t i = 0; i < clip.samples.size(); ++i)
        clip.samples[i] = static_cast<float>(i) / static_cast<float>(clip.samples.size());
    return clip;
}

// 375 Hz is 128 frames a period, so frame 32 + 128 k is a crest.
Clip sineClip(double seconds) {
    Clip clip{"sine", std::vector<float>(static_cast<std::size_t>(seconds * kSampleRate))};
    for (std::size_t i = 0; i < clip.samples.size(); ++i)
        clip.samples[i] = 0.8f * static_cast<float>(std::sin(2 * M_PI * static_cast<double>(i) / 128));
    return clip;
}

// Renders the next stretch, channels interleaved. The buffer starts at 99, far outside the range
// of sound, so a sample that mix() leaves unwritten, or adds to instead of setting, stands out in
// the checks.
std::vector<float> render(Mixer& mixer, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames * mixer.channels()), 99.0f);
    mixer.mix(out.data(), frames);
    return out;
}

// Meant for mono output: in an interleaved stereo buffer the neighbours would be the left and
// right of the same frame.
float largestStep(const std::vector<float>& samples) {
    float step = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) step = std::max(step, std::abs(samples[i] - samples[i - 1]));
    return step;
}

// Each test gets a new mono mixer and its own clips, so no source, mute or pause carries over from
// another test.
class MixerTest : public ::testing::Test {
protected:
    Mixer mixer_{1};
    Clip quarter_ = constantClip(0.25f, 1.0);
    Clip ramp_ = rampClip(1.0);
    Clip sine_ = sineClip(2.0);

    // The source has its clip but stays stopped until a test calls play().
    SourceId sourceWith(const Clip& clip) {
        const SourceId id = mixer_.createSource();
        mixer_.setClip(id, &clip);
        return id;
    }
};

// Time moves on the same way whether the mixer makes sound or runs headless.
struct Driver {
    const char* name;
    std::function<void(Mixer&, double)> run;
};
// The mixing driver renders and throws the sound away. Seconds are rounded to whole frames, so
// 0.25 - 2 * kFrame becomes 11998 frames and not one fewer through rounding error.
const Driver kDrivers[] = {
    {"headless", [](Mixer& m, double seconds) { m.advance(seconds); }},
    {"mixing", [](Mixer& m, double seconds) { render(m, static_cast<int>(std::lround(seconds * kSampleRate))); }},
};

TEST_F(MixerTest, AClipPlayedOnceEndsAfterItsLength) {
    for (const Driver& d : kDrivers) {
        SCOPED_TRACE(d.name);
        const SourceId id = sourceWith(quarter_);
        EXPECT_EQ(mixer_.clipLength(id), 1.0);
        mixer_.play(id);
        d.run(mixer_, 0.75);
        EXPECT_TRUE(mixer_.isPlaying(id));
        EXPECT_NEAR(mixer_.position(id), 0.75, kFrame);
        // Stops two frames short of the end: 36000 + 11998 of 48000 frames are played and the clip
        // must still be playing. The two frames after that finish it, and a finished clip is
        // stopped and rewound to 0.
        d.run(mixer_, 0.25 - 2 * kFrame);
        EXPECT_TRUE(mixer_.isPlaying(id));
        d.run(mixer_, 2 * kFrame);
        EXPECT_EQ(mixer_.state(id), SourceState::Stopped);
        EXPECT_EQ(mixer_.position(id), 0.0);
        // Leaves the mixer empty for the next driver, which uses the same one.
        mixer_.destroySource(id);
    }
}

TEST_F(MixerTest, ALoopKeepsPlayingUntilLoopIsTurnedOff) {
    for (const Driver& d : kDrivers) {
        SCOPED_TRACE(d.name);
        const SourceId id = sourceWith(quarter_);
        mixer_.setLoop(id, true);
        mixer_.play(id);
        // Two and a half passes of a 1 s clip, so the position is back at 0.5.
        d.run(mixer_, 2.5);
        EXPECT_TRUE(mixer_.isPlaying(id));
        EXPECT_NEAR(mixer_.position(id), 0.5, kFrame);
        // Turning the loop off lets the current pass finish instead of cutting it: 0.4 s later the
        // clip is at 0.9 and still playing, and another 0.2 s takes it past the end.
        mixer_.setLoop(id, false);
        d.run(mixer_, 0.4);
        EXPECT_TRUE(mixer_.isPlaying(id));
        d.run(mixer_, 0.2);
        EXPECT_FALSE(mixer_.isPlaying(id));
        mixer_.destroySource(id);
    }
}

TEST_F(MixerTest, HeadlessTimeMovesOnInLongStepsToo) {
    const SourceId looping = sourceWith(quarter_);
    const SourceId once = sourceWith(quarter_);
    mixer_.setLoop(looping, true);
    mixer_.play(looping);
    mixer_.play(once);
    // A single step covers 3600 passes of the loop plus a quarter second. The position may still
    // be off by no more than one frame, and the clip without a loop must have ended.
    mixer_.advance(3600.25);
    EXPECT_NEAR(mixer_.position(looping), 0.25, kFrame);
    EXPECT_FALSE(mixer_.isPlaying(once));
}

TEST_F(MixerTest, OneShotsPlayOverEachOtherAndOverTheClip) {
    const SourceId id = sourceWith(quarter_);
    mixer_.play(id);
    mixer_.playOnce(id, &quarter_);
    mixer_.playOnce(id, &quarter_, 0.5f);
    // The sum is 0.625, below the ceiling, so the limiter leaves it alone and the levels simply
    // add.
    EXPECT_NEAR(render(mixer_, kSettle).back(), 0.25f + 0.25f + 0.125f, 1e-5f);

    mixer_.stop(id);  // the clip's own sound ends, and the one-shots with it
    // Lets the fade-out of the stopped sounds run out, or it would add to the levels measured
    // next.
    render(mixer_, kSettle);
    mixer_.playOnce(id, &quarter_);
    render(mixer_, kSampleRate / 2);
    mixer_.playOnce(id, &quarter_);
    EXPECT_NEAR(render(mixer_, kSettle).back(), 0.5f, 1e-5f) << "two one-shots at once add up";
    EXPECT_TRUE(mixer_.isPlaying(id)) << "a one-shot alone makes the source play";
    EXPECT_EQ(mixer_.position(id), 0.0) << "the position is the clip's, which is not playing";

    // The first one-shot has now had 1.01 s of its 1 s, the second 0.51 s, so one level of 0.25 is
    // left.
    render(mixer_, kSampleRate / 2);  // the first one-shot has ended
    EXPECT_NEAR(render(mixer_, kSettle).back(), 0.25f, 1e-5f);
    mixer_.advance(0.5);
    EXPECT_FALSE(mixer_.isPlaying(id));
}

// A pile of effects at once is held under the ceiling instead of being cut flat at full scale, and the mix
// comes back to its own level once they are over.
TEST_F(MixerTest, LoudEffectsTogetherAreLimitedAndTheMixRecovers) {
    // Five hits of 0.7 over a sine of 0.8 would add up to 4.3 without a limit. They last 0.3 s and
    // the first render takes 0.25 s, so they all sound throughout it.
    const Clip loud = constantClip(0.7f, 0.3);
    const SourceId music = sourceWith(sine_);
    mixer_.play(music);
    std::vector<SourceId> hits;
    for (int i = 0; i < 5; ++i) {
        hits.push_back(mixer_.createSource());
        mixer_.playOnce(hits.back(), &loud);
    }
    const std::vector<float> together = render(mixer_, kSampleRate / 4);
    float peak = 0;
    for (const float v : together) peak = std::max(peak, std::abs(v));
    EXPECT_LE(peak, Mixer::kCeiling);
    EXPECT_GT(peak, 0.9f) << "limited, not silenced";
    EXPECT_LT(largestStep(together), 0.2f) << "no flat-topped edges";

    // The hits end 0.05 s into this second, which leaves the limiter about 0.95 s to return to
    // full level.
    render(mixer_, kSampleRate);  // the effects are over; the limiter lets go
    float musicPeak = 0;
    // 256 frames are two whole periods of the sine, so a crest is sure to be among them.
    for (const float v : render(mixer_, 256)) musicPeak = std::max(musicPeak, std::abs(v));
    EXPECT_NEAR(musicPeak, 0.8f, 1e-3f) << "the music is back at its own level";
}

TEST_F(MixerTest, PauseHoldsThePositionAndResumeGoesOnFromIt) {
    const SourceId id = sourceWith(ramp_);
    mixer_.play(id);
    render(mixer_, kSampleRate / 4);
    mixer_.pause(id);
    EXPECT_EQ(mixer_.state(id), SourceState::Paused);
    EXPECT_FALSE(mixer_.isPlaying(id));
    // Exact, with no tolerance: the position stops at the moment of the pause, even though the
    // fade-out is still to be heard in the next render.
    EXPECT_EQ(mixer_.position(id), 0.25);

    const std::vector<float> paused = render(mixer_, kSampleRate / 2);
    EXPECT_EQ(paused.back(), 0.0f);
    mixer_.advance(3);
    EXPECT_EQ(mixer_.position(id), 0.25);
    // A second pause changes nothing; pause() is not a toggle.
    mixer_.pause(id);
    EXPECT_EQ(mixer_.state(id), SourceState::Paused);

    mixer_.resume(id);
    EXPECT_TRUE(mixer_.isPlaying(id));
    const std::vector<float> resumed = render(mixer_, kSettle);
    // The ramp shows that the sound goes on from sample 12000, so the last of 480 frames is sample
    // 12479. Frames spent on the fade-out are not skipped.
    EXPECT_FLOAT_EQ(resumed.back(), ramp_.samples[kSampleRate / 4 + kSettle - 1]);
    mixer_.advance(0.25);
    EXPECT_NEAR(mixer_.position(id), 0.5 + kSettle * kFrame, kFrame);
}

TEST_F(MixerTest, PauseHoldsTheOneShotsToo) {
    // The source has no clip, so its state comes from the one-shots alone.
    const SourceId id = mixer_.createSource();
    mixer_.playOnce(id, &quarter_);
    mixer_.advance(0.5);
    mixer_.pause(id);
    EXPECT_EQ(mixer_.state(id), SourceState::Paused);
    mixer_.playOnce(id, &quarter_);  // waits with the rest
    mixer_.advance(5);
    EXPECT_EQ(render(mixer_, kSettle).back(), 0.0f);
    mixer_.resume(id);
    EXPECT_NEAR(render(mixer_, kSettle).back(), 0.5f, 1e-5f);
    // At the resume the first one-shot had 0.5 s left and the second its full second. After the 10
    // ms render and this half second the first is over, and the second ends within the next half
    // second.
    mixer_.advance(0.5);
    EXPECT_TRUE(mixer_.isPlaying(id)) << "the second one-shot has half a second left";
    mixer_.advance(0.5);
    EXPECT_FALSE(mixer_.isPlaying(id));
}

TEST_F(MixerTest, StopRewindsAndPlayRestartsFromTheBeginning) {
    const SourceId id = sourceWith(ramp_);
    mixer_.play(id);
    mixer_.advance(0.5);
    // play() on a source that is already playing starts the clip again rather than being ignored.
    mixer_.play(id);
    EXPECT_EQ(mixer_.position(id), 0.0);
    mixer_.advance(0.5);
    mixer_.pause(id);
    // Stopping a paused source also clears the pause, so the resume() below finds nothing to
    // continue.
    mixer_.stop(id);
    EXPECT_EQ(mixer_.state(id), SourceState::Stopped);
    EXPECT_EQ(mixer_.position(id), 0.0);
    mixer_.resume(id);
    EXPECT_FALSE(mixer_.isPlaying(id)) << "nothing to resume after a stop";
    EXPECT_EQ(render(mixer_, kSettle).back(), 0.0f);
    mixer_.play(id);
    EXPECT_FLOAT_EQ(render(mixer_, kSettle).back(), ramp_.samples[kSettle - 1]);

    mixer_.pause(id);
    mixer_.setClip(id, &quarter_);  // a new clip stops the paused one, and nothing is left paused
    EXPECT_EQ(mixer_.state(id), SourceState::Stopped);
    // On a paused source a one-shot would wait for resume(). That this one plays at once shows the
    // new clip cleared the pause.
    mixer_.playOnce(id, &quarter_);
    EXPECT_TRUE(mixer_.isPlaying(id));
}

TEST_F(MixerTest, VolumeScalesTheClipAndTheOneShots) {
    const SourceId id = sourceWith(quarter_);
    mixer_.setVolume(id, 0.5f);
    mixer_.play(id);
    mixer_.playOnce(id, &quarter_, 0.5f);
    // The source's volume applies on top of the one-shot's own: 0.5 * (0.25 + 0.25 * 0.5) =
    // 0.1875.
    EXPECT_NEAR(render(mixer_, kSettle).back(), 0.5f * (0.25f + 0.125f), 1e-5f);
    mixer_.setVolume(id, 1.0f);
    const std::vector<float> louder = render(mixer_, kSettle);
    EXPECT_NEAR(louder.back(), 0.375f, 1e-5f);
    // Going from 0.1875 to 0.375 in one frame would be a step of 0.1875; spread over the glide,
    // each step stays below 0.01.
    EXPECT_LT(largestStep(louder), 0.01f) << "a volume change glides";
    mixer_.setVolume(id, 7.0f);
    // Volumes above 1 are clamped to 1, not refused.
    EXPECT_EQ(mixer_.volume(id), 1.0f);
}

TEST_F(MixerTest, MuteSilencesWhileTimeGoesOn) {
    const SourceId id = sourceWith(quarter_);
    mixer_.play(id);
    mixer_.setMuted(true);
    EXPECT_EQ(render(mixer_, kSettle).back(), 0.0f);
    mixer_.advance(0.5);
    // The muted 10 ms count as well as the half second, so the clip is at 0.51.
    EXPECT_NEAR(mixer_.position(id), 0.5 + kSettle * kFrame, kFrame);
    mixer_.setMuted(false);
    EXPECT_NEAR(render(mixer_, kSettle).back(), 0.25f, 1e-5f);
}

TEST_F(MixerTest, GlobalPauseHoldsEverySourceAndKeepsTheirStates) {
    for (const Driver& d : kDrivers) {
        SCOPED_TRACE(d.name);
        const SourceId playing = sourceWith(ramp_);
        const SourceId paused = sourceWith(ramp_);
        mixer_.play(playing);
        mixer_.play(paused);
        d.run(mixer_, 0.25);
        mixer_.pause(paused);
        mixer_.setPaused(true);
        // The sources keep moving while the mix fades out, so the position is read after the fade
        // and may lie up to 10 ms past 0.25. From then on it must not move at all.
        render(mixer_, kSettle);  // the fade-out of the whole mix may take a few ms more
        const double held = mixer_.position(playing);
        EXPECT_NEAR(held, 0.25, 0.01);
        d.run(mixer_, 2);
        EXPECT_EQ(mixer_.position(playing), held);
        // The global pause is separate from the states of the sources: a held source still reports
        // Playing, and lifting the pause does not resume the one that was paused by itself.
        EXPECT_EQ(mixer_.state(playing), SourceState::Playing);
        EXPECT_EQ(mixer_.state(paused), SourceState::Paused);
        mixer_.setPaused(false);
        d.run(mixer_, 0.25);
        EXPECT_NEAR(mixer_.position(playing), held + 0.25, kFrame);
        EXPECT_EQ(mixer_.position(paused), 0.25);
        mixer_.destroySource(playing);
        mixer_.destroySource(paused);
    }
}

// Each change lands on a crest of a loud sine, where an abrupt cut would jump by 0.8.
TEST_F(MixerTest, NoChangeClicks) {
    struct Case {
        const char* name;
        std::function<void(Mixer&, SourceId)> change;
    };
    const Clip other = sineClip(1.0);
    const Case cases[] = {
        {"pause", [](Mixer& m, SourceId id) { m.pause(id); }},
        {"stop", [](Mixer& m, SourceId id) { m.stop(id); }},
        {"restart", [](Mixer& m, SourceId id) { m.play(id); }},
        {"destroy", [](Mixer& m, SourceId id) { m.destroySource(id); }},
        {"new clip", [&other](Mixer& m, SourceId id) { m.setClip(id, &other); }},
        {"silence", [](Mixer& m, SourceId id) { m.setVolume(id, 0); }},
        {"mute", [](Mixer& m, SourceId) { m.setMuted(true); }},
        {"pause all", [](Mixer& m, SourceId) { m.setPaused(true); }},
    };
    // The sine's own largest step, plus what a 4 ms fade of a crest adds to it.
    const float smooth = 1.25f * 2 * static_cast<float>(M_PI) / 128 * 0.8f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new mixer for each case, since a mute, a global pause or a destroyed source would
        // spoil the next one.
        Mixer mixer(1);
        const SourceId id = mixer.createSource();
        mixer.setClip(id, &sine_);
        mixer.play(id);
        // Ten periods and a quarter, so the next frame to be played is the crest.
        std::vector<float> out = render(mixer, 32 + 128 * 10);
        c.change(mixer, id);
        const std::vector<float> after = render(mixer, kSettle);
        // Joined into one run so that the step from the last frame before the change to the first
        // one after it is measured too.
        out.insert(out.end(), after.begin(), after.end());
        EXPECT_LT(largestStep(out), smooth);
    }
    // Picks "pause" and "pause all" by their place in the table, so the indexes have to follow if
    // the rows are moved.
    for (const Case& c : {cases[0], cases[7]}) {
        SCOPED_TRACE(std::string("undo ") + c.name);
        Mixer mixer(1);
        const SourceId id = mixer.createSource();
        mixer.setClip(id, &sine_);
        mixer.play(id);
        render(mixer, 32 + 128 * 10);
        c.change(mixer, id);
        std::vector<float> out = render(mixer, kSettle);
        // Both ways of undoing are called in both cases; the one that does not match the case has
        // nothing to undo.
        mixer.resume(id);
        mixer.setPaused(false);
        const std::vector<float> after = render(mixer, kSettle);
        out.insert(out.end(), after.begin(), after.end());
        EXPECT_LT(largestStep(out), smooth);
        EXPECT_GT(*std::max_element(after.begin(), after.end()), 0.75f) << "sounding again";
    }
}

TEST_F(MixerTest, AStaleIdFailsTheValidityCheckAndTouchesNothing) {
    EXPECT_FALSE(mixer_.isValid(SourceId{}));
    const SourceId old = sourceWith(quarter_);
    EXPECT_TRUE(mixer_.isValid(old));
    mixer_.destroySource(old);
    const SourceId fresh = sourceWith(ramp_);
    // Both ids now have the same index, so the index alone cannot decide validity; the id of the
    // destroyed source must still be told from the new one.
    EXPECT_EQ(fresh.index, old.index) << "the slot is reused";
    EXPECT_FALSE(mixer_.isValid(old));
    EXPECT_TRUE(mixer_.isValid(fresh));

    // These calls use the old id while its slot belongs to fresh. If one got through, fresh would
    // start playing, change its volume or be destroyed, which the checks below would show.
    mixer_.play(old);
    mixer_.setVolume(old, 0.1f);
    mixer_.playOnce(old, &quarter_);
    mixer_.destroySource(old);
    EXPECT_TRUE(mixer_.isValid(fresh));
    EXPECT_FALSE(mixer_.isPlaying(fresh));
    EXPECT_EQ(mixer_.volume(fresh), 1.0f);
    // Questions about a stale id get neutral answers: stopped, no clip, length 0.
    EXPECT_EQ(mixer_.state(old), SourceState::Stopped);
    EXPECT_EQ(mixer_.clip(old), nullptr);
    EXPECT_EQ(mixer_.clipLength(old), 0.0);
    EXPECT_EQ(render(mixer_, kSettle).back(), 0.0f);
}

TEST_F(MixerTest, SourcesWithoutASoundStayStopped) {
    const SourceId id = mixer_.createSource();
    mixer_.play(id);
    // Pausing a source that is not playing leaves it Stopped, so there is nothing for a later
    // resume() to start.
    mixer_.pause(id);
    EXPECT_EQ(mixer_.state(id), SourceState::Stopped);
    // A clip without samples counts as no sound: neither play() nor playOnce() may put the source
    // into Playing, and a null clip is ignored in the same way.
    const Clip empty{"empty", {}};
    mixer_.setClip(id, &empty);
    mixer_.play(id);
    mixer_.playOnce(id, &empty);
    mixer_.playOnce(id, nullptr);
    EXPECT_EQ(mixer_.state(id), SourceState::Stopped);
    EXPECT_EQ(render(mixer_, kSettle).back(), 0.0f);
}

TEST(MixerOutput, StereoHasTheSameSoundOnBothSidesAndStaysInRange) {
    const Clip loud = constantClip(0.75f, 1.0);
    Mixer mixer(2);
    for (int i = 0; i < 2; ++i) {
        const SourceId id = mixer.createSource();
        mixer.setClip(id, &loud);
        mixer.play(id);
    }
    const std::vector<float> out = render(mixer, kSettle);
    // Two samples for each of the 480 frames, left and right side by side, which is why the loop
    // below goes in steps of two.
    ASSERT_EQ(out.size(), 2u * kSettle);
    for (std::size_t i = 0; i < out.size(); i += 2) EXPECT_EQ(out[i], out[i + 1]);
    // Two clips of 0.75 add up to 1.5. The input is constant, so once the limiter has settled the
    // output rests exactly on the ceiling.
    EXPECT_EQ(out.back(), Mixer::kCeiling) << "1.5 is held under the ceiling";
}

}  // namespace
}  // namespace toval
