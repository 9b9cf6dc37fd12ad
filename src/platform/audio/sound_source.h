#pragma once
// Sound sources on scene objects, mixed by the AudioSystem. Headless runs keep every source's state (and
// advance it in real time) without a sound device; in play an AudioDevice pulls the mix.

#include <cstddef>
#include <future>
#include <memory>
#include <optional>

#include "platform/audio/audio_device.h"
#include "platform/audio/clip_library.h"
#include "platform/audio/mixer.h"
#include "platform/engine/engine.h"
#include "platform/object/class_registry.h"
#include "platform/object/component.h"
#include "platform/object/field_codec.h"

namespace toval {

// Every source playing is mixed in each block of sound. The game's scenes hold at most 10 in play, but for
// the practice range, where each arrow that stays brings its own.
inline constexpr std::size_t kMostSoundSourcesInAScene = 512;

class SoundSource final : public Component {
public:
    static constexpr const char* kClassName = "SoundSource";

    SoundClip clip;
    float volume = 1.0f;
    bool loop = false;
    bool playOnLoad = false;

    static void describe(ClassBuilder<SoundSource>& c);
    SoundSource() = default;
    SoundSource(const SoundSource& other)
        : Component(other), clip(other.clip), volume(other.volume), loop(other.loop), playOnLoad(other.playOnLoad) {}

    void play();
    // Plays `clip` once over whatever the source plays already.
    void playOnce(const SoundClip& clip, float volumeScale = 1.0f);
    void pause();
    void unPause();
    void stop();
    bool isPlaying() const;
    // Seconds into the source's own clip.
    double time() const;
    void setVolume(float volume);
    void setLoop(bool loop);
    void setClip(const SoundClip& clip);

    void attach() override;
    void detach() override;
    void activeChanged() override;

private:
    SourceId id_;
};

struct SharedClips;

class AudioSystem final : public NameCatalogue<Named::SoundClip> {
public:
    // Clips come from `clipFolder` (read once per process and folder).
    AudioSystem(Engine& engine, const std::string& clipFolder);
    ~AudioSystem() override;

    // Starts synthesising the clips on another thread, for a run that will open the sound card.
    void prepareSound();
    // Opens the sound card on another thread, once the clips are synthesised: SDL's audio takes a tenth of a
    // second to start, and no frame waits for it. The mixer plays on silently meanwhile, keeping time, and the
    // card takes the mix over at the first frame after it is open. A card that cannot be opened is logged
    // ("no sound: ...") and the game stays silent.
    void openDevice();
    // Whether the sound card plays the mix.
    bool deviceOpen() const { return device_.isOpen(); }

    const Clip* findClip(std::string_view name) const;
    bool contains(std::string_view clip) const override { return findClip(clip) != nullptr; }
    // Runs `change` on the mixer with the sound card kept off it.
    template <typename Change>
    auto withMixer(Change change) {
        const AudioDevice::Lock lock = device_.lock();
        return change(mixer_);
    }
    Mixer& mixer() { return mixer_; }

    void afterEveryFrame(float seconds) override;
    // The app went to the background or came back.
    void setPaused(bool paused);

private:
    Engine& engine_;
    std::shared_ptr<SharedClips> clips_;
    // The card, once it plays the mix.
    void takeOverTheOpenedDevice();

    Mixer mixer_;
    AudioDevice device_;
    AudioDevice opening_;       // the worker's until `opened_` is ready
    std::future<bool> opened_;  // valid while a worker opens the card
};

AudioSystem* audioOf(Engine& engine);

}  // namespace toval
