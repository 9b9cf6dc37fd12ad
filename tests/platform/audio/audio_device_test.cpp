/*
 * Runs AudioDevice on SDL's dummy and disk drivers, so no sound hardware is needed, and on a
 * driver name that does not exist. The driver is chosen through the environment before open. Once
 * open, an audio thread pulls from the mixer, so the tests touch the mixer under the device's lock
 * until the device is closed.
 */
#include "platform/audio/audio_device.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

namespace toval {
namespace {

using namespace std::chrono_literals;

// Sets an environment variable for one test; SDL reads it when its audio starts.
class ScopedEnv {
public:
    // Keeps the name pointer without copying it, so pass a literal. The old value is copied, as
    // setenv may overwrite what getenv returned.
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    // A variable that was not set before is removed, not left empty.
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// Half a second of 440 Hz holds 220 whole waves, so the loop joins without a jump.
Clip toneClip() {
    Clip clip{"tone", std::vector<float>(kSampleRate / 2)};
    for (std::size_t i = 0; i < clip.samples.size(); ++i)
        clip.samples[i] = 0.5f * static_cast<float>(std::sin(2 * M_PI * 440 * static_cast<double>(i) / kSampleRate));
    return clip;
}

// The lock covers the whole setup, so the audio thread can't meet a half-prepared source. The
// mixer is given the clip's address, so the clip must outlive the source.
SourceId startLooping(AudioDevice& device, Mixer& mixer, const Clip& clip) {
    const AudioDevice::Lock lock = device.lock();
    const SourceId id = mixer.createSource();
    mixer.setClip(id, &clip);
    mixer.setLoop(id, true);
    mixer.play(id);
    return id;
}

TEST(AudioDevice, TheDummyDriverPullsTheMixUntilClosed) {
    const ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    const Clip tone = toneClip();
    Mixer mixer;
    // Declared after the mixer and so destroyed before it, while the mixer it pulls from still
    // exists.
    AudioDevice device;
    for (int round = 0; round < 2; ++round) {  // a second open after a close works as the first
        SCOPED_TRACE(round);
        ASSERT_TRUE(device.open(mixer)) << device.error();
        EXPECT_TRUE(device.isOpen());
        EXPECT_EQ(device.driverName(), "dummy");
        EXPECT_EQ(device.error(), "");
        const SourceId id = startLooping(device, mixer, tone);
        double position = 0;
        // Waits up to 2 s, and sleeps without the lock so the audio thread can get on.
        for (int wait = 0; wait < 200 && position == 0; ++wait) {
            std::this_thread::sleep_for(10ms);
            const AudioDevice::Lock lock = device.lock();
            position = mixer.position(id);
        }
        EXPECT_GT(position, 0) << "the audio thread moves the sources on";
        device.close();
        EXPECT_FALSE(device.isOpen());
        EXPECT_EQ(device.driverName(), "");
        const double closedAt = mixer.position(id);
        std::this_thread::sleep_for(30ms);
        EXPECT_EQ(mixer.position(id), closedAt) << "nothing pulls after close";
        // Closing twice must do no harm.
        device.close();
        mixer.destroySource(id);
    }
}

TEST(AudioDevice, TheDiskDriverWritesTheSoundOut) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("toval-audio-" + std::to_string(::getpid()) + ".raw");
    const ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    const ScopedEnv output("SDL_DISKAUDIOFILE", file.string());
    const Clip tone = toneClip();
    Mixer mixer;
    {
        // The inner scope destroys the device, so the file is finished before it is read.
        AudioDevice device;
        ASSERT_TRUE(device.open(mixer)) << device.error();
        startLooping(device, mixer, tone);
        std::this_thread::sleep_for(150ms);
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<float> written;
    for (float s = 0; in.read(reinterpret_cast<char*>(&s), sizeof s);) written.push_back(s);
    std::filesystem::remove(file);
    ASSERT_GT(written.size(), 2u * kSampleRate / 100) << "at least 10 ms of stereo";
    float loudest = 0;
    for (float s : written) loudest = std::max(loudest, std::abs(s));
    // The peak matches the tone's amplitude of 0.5, so the mix arrives at full level.
    EXPECT_NEAR(loudest, 0.5f, 0.01f);
}

TEST(AudioDevice, WithoutADeviceItSaysWhyAndTheMixerGoesOnSilently) {
    const ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    const Clip tone = toneClip();
    Mixer mixer;
    AudioDevice device;
    EXPECT_FALSE(device.open(mixer));
    EXPECT_FALSE(device.isOpen());
    EXPECT_NE(device.error().find("cannot"), std::string::npos) << device.error();
    const SourceId id = startLooping(device, mixer, tone);  // the lock does nothing without a device
    // Without a device the test moves the mixer itself; 0.2 s is less than the clip's length, so
    // the position has not wrapped.
    mixer.advance(0.2);
    EXPECT_NEAR(mixer.position(id), 0.2, 1e-6);
}

}  // namespace
}  // namespace toval
