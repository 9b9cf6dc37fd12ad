#pragma once

#include "platform/audio/mixer.h"

#include <cstdint>
#include <string>

namespace toval {

// The sound card: SDL's default output device, pulling float samples at kSampleRate from a Mixer on SDL's
// audio thread. When no device can be opened the game goes on silent: drive the mixer with advance() instead.
class AudioDevice {
public:
    // Keeps SDL's audio thread off the mixer while the game thread changes it; does nothing when closed.
    class Lock {
    public:
        explicit Lock(std::uint32_t device);
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        std::uint32_t device_;
    };

    AudioDevice() = default;
    ~AudioDevice() { close(); }
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    AudioDevice(AudioDevice&& other) noexcept;
    AudioDevice& operator=(AudioDevice&& other) noexcept;

    // Starts SDL's audio (SDL_AUDIODRIVER picks the driver: "dummy" or "disk" in tests) and plays `mixer`,
    // which is borrowed until close(). Closes an open device first. False when no device could be opened;
    // error() then says why.
    bool open(Mixer& mixer);
    // open() without the playing: the device leaves `mixer` alone until start(). Any thread may open a device;
    // one the game started calls leaveThread() as it ends, for SDL frees what it keeps for a thread only for its own.
    bool openPaused(Mixer& mixer);
    void start();
    static void leaveThread();
    void close();  // waits for the audio thread to let go of the mixer; safe to repeat
    bool isOpen() const { return device_ != 0; }
    const std::string& error() const { return error_; }
    std::string driverName() const;  // the SDL driver in use, empty when closed

    [[nodiscard]] Lock lock() const { return Lock(device_); }

private:
    std::uint32_t device_ = 0;
    std::string error_;
};

}  // namespace toval
