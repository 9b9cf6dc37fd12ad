/*
 * Opens an SDL output device that pulls float samples from a borrowed mixer, and shuts it down
 * again. openPaused() starts SDL's audio subsystem and opens the device, start() lets the callback
 * run, and close() undoes both. A device id of 0 means closed, and start(), close() and the lock
 * all test for it, so each does nothing then.
 */
#include "platform/audio/audio_device.h"

#include <utility>

#include "platform/sdl/sdl.h"

namespace toval {

namespace {

constexpr int kBufferFrames = 512;  // about 11 ms: a click of the bow is heard with the draw

// Turns SDL's byte count into frames: with 2 channels a frame is 8 bytes, so 4096 bytes ask for
// 512 frames.
void pullFromMixer(void* mixer, Uint8* stream, int bytes) {
    Mixer& m = *static_cast<Mixer*>(mixer);
    const int frames = bytes / static_cast<int>(sizeof(float) * static_cast<std::size_t>(m.channels()));
    m.mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace

AudioDevice::Lock::Lock(std::uint32_t device) : device_(device) {
    if (device_ != 0) sdl::LockAudioDevice(device_);
}

AudioDevice::Lock::~Lock() {
    if (device_ != 0) sdl::UnlockAudioDevice(device_);
}

// Zeroing the source's id leaves one owner, so the device is closed once. The callback holds the
// mixer, not this object, so moving an open device does not disturb it.
AudioDevice::AudioDevice(AudioDevice&& other) noexcept
    : device_(std::exchange(other.device_, 0)), error_(std::move(other.error_)) {}

AudioDevice& AudioDevice::operator=(AudioDevice&& other) noexcept {
    if (this == &other) return *this;
    close();
    device_ = std::exchange(other.device_, 0);
    error_ = std::move(other.error_);
    return *this;
}

bool AudioDevice::open(Mixer& mixer) {
    if (!openPaused(mixer)) return false;
    start();
    return true;
}

void AudioDevice::start() {
    if (device_ != 0) sdl::PauseAudioDevice(device_, 0);
}

void AudioDevice::leaveThread() {
    if (sdl::isOpen()) sdl::TLSCleanup();
}

bool AudioDevice::openPaused(Mixer& mixer) {
    close();
    error_.clear();
    if (!sdl::open(error_)) return false;
    if (sdl::InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error_ = std::string("cannot start SDL audio: ") + sdl::GetError();
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = static_cast<Uint8>(mixer.channels());
    wanted.samples = kBufferFrames;
    wanted.callback = pullFromMixer;
    wanted.userdata = &mixer;
    // No allowed changes: SDL converts to whatever the hardware wants, so the mixer always sees this format.
    device_ = sdl::OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) {
        error_ = std::string("cannot open the audio device: ") + sdl::GetError();
        // Balances the InitSubSystem above, since close() returns early while the id is 0.
        sdl::QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

void AudioDevice::close() {
    if (device_ == 0) return;
    sdl::CloseAudioDevice(device_);
    device_ = 0;
    sdl::QuitSubSystem(SDL_INIT_AUDIO);
}

std::string AudioDevice::driverName() const {
    const char* name = device_ != 0 ? sdl::GetCurrentAudioDriver() : nullptr;
    return name != nullptr ? name : "";
}

}  // namespace toval
