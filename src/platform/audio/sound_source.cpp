/*
 * Connects scene objects' sound sources to one mixer and, when a run wants real sound, to a sound
 * card opened on a worker thread. A source keeps its settings in its own fields and a SourceId
 * into the mixer; its calls go through withMixer, which holds the device lock around the change.
 * openDevice waits on the shared synthesis, then the frame loop collects the result and starts the
 * card. Until then each frame advances the mixer itself. Without an AudioSystem, sources only
 * remember their settings.
 */
#include "platform/audio/sound_source.h"

#include <chrono>
#include <future>
#include <map>
#include <mutex>

#include "platform/object/scene_object.h"

namespace toval {

// Every run of the process shares one library per folder, and the clips are synthesised at most once.
struct SharedClips {
    ClipLibrary library;
    std::once_flag synthesisStarted;
    // Has no state to wait on until synthesisStarted has run, so prepareSound() must come before
    // any wait.
    std::shared_future<void> synthesised;
};

namespace {

std::shared_ptr<SharedClips> sharedClips(const std::string& folder, Log& log) {
    static std::mutex guard;
    // Kept to the end of the process: no run uses them after it, and the process frees them all at once.
    static auto& libraries = *new std::map<std::string, std::shared_ptr<SharedClips>>;
    // Held while the folder loads too, so a second caller for the same folder waits and then finds
    // the clips loaded.
    const std::lock_guard lock(guard);
    auto& clips = libraries[folder];
    if (!clips) {
        clips = std::make_shared<SharedClips>();
        // Load errors go only to the log of the run that asks for the folder first.
        for (const ClipError& error : clips->library.loadFolder(folder)) log.error(error.message());
    }
    return clips;
}

}  // namespace

AudioSystem* audioOf(Engine& engine) {
    return engine.system<AudioSystem>();
}

AudioSystem::AudioSystem(Engine& engine, const std::string& clipFolder)
    : engine_(engine), clips_(sharedClips(clipFolder, engine.log())) {
    mixer_.reserve(kMostSoundSourcesInAScene);
}

const Clip* AudioSystem::findClip(std::string_view name) const {
    return clips_->library.find(name);
}

void AudioSystem::prepareSound() {
    // The lambda owns a share of the clips, and the future is kept beside them: a dropped
    // std::async future would block here until the synthesis ended.
    std::call_once(clips_->synthesisStarted, [clips = clips_] {
        clips->synthesised = std::async(std::launch::async, [clips] { clips->library.synthesiseAll(); }).share();
    });
}

AudioSystem::~AudioSystem() {
    // The worker uses opening_ and mixer_, so neither may be destroyed before it finishes.
    if (opened_.valid()) opened_.wait();
    device_.close();
}

void AudioSystem::openDevice() {
    // Does nothing while an opening is under way or the card plays. After a failed opening is
    // collected, opened_ is no longer valid and another call tries again.
    if (opened_.valid() || device_.isOpen()) return;
    prepareSound();
    // Opened paused: until the card is handed over, only this thread touches the mixer.
    opened_ = std::async(std::launch::async, [this, clips = clips_] {
        clips->synthesised.wait();
        const bool opened = opening_.openPaused(mixer_);
        AudioDevice::leaveThread();
        return opened;
    });
}

void AudioSystem::takeOverTheOpenedDevice() {
    // A wait of zero seconds only asks whether the worker is done, so no frame blocks on it.
    if (!opened_.valid() || opened_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    // get() also empties opened_, so each opening is handled once and its failure is logged once.
    if (!opened_.get()) {
        engine_.log().error("no sound: " + opening_.error());
        return;
    }
    device_ = std::move(opening_);
    // From here the card pulls the mix on its own, and changes need the device lock.
    device_.start();
}

void AudioSystem::afterEveryFrame(float) {
    // Comes before the check below, so the frame that hands the mixer over does not advance it as
    // well.
    takeOverTheOpenedDevice();
    // Sound runs in real time whatever the time scale; with a device open, the device moves it on.
    if (!device_.isOpen()) mixer_.advance(engine_.time().realFrameTime());
}

void AudioSystem::setPaused(bool paused) {
    withMixer([paused](Mixer& mixer) { mixer.setPaused(paused); });
}

void SoundSource::describe(ClassBuilder<SoundSource>& c) {
    c.mostInAScene(kMostSoundSourcesInAScene, "sound sources")
        .field("clip", &SoundSource::clip)
        .field("volume", &SoundSource::volume)
        .field("loop", &SoundSource::loop)
        .field("playOnLoad", &SoundSource::playOnLoad);
}

void SoundSource::attach() {
    AudioSystem* audio = audioOf(engine());
    if (!audio) return;
    // Set up under a single lock, so the card never mixes a source with only some of its settings.
    id_ = audio->withMixer([&](Mixer& mixer) {
        const SourceId id = mixer.createSource();
        mixer.setClip(id, audio->findClip(clip.name));
        mixer.setVolume(id, volume);
        mixer.setLoop(id, loop);
        return id;
    });
    // Outside the lock above, since play() takes it again.
    if (playOnLoad && isLive()) play();
}

void SoundSource::detach() {
    if (AudioSystem* audio = audioOf(engine())) audio->withMixer([this](Mixer& mixer) { mixer.destroySource(id_); });
    // The empty id names no source, so later calls on this component do nothing in the mixer.
    id_ = {};
}

void SoundSource::activeChanged() {
    // Only switching off acts here: a source switched on again stays stopped until something plays
    // it.
    if (!isLive()) stop();
}

void SoundSource::play() {
    if (AudioSystem* audio = audioOf(engine())) audio->withMixer([this](Mixer& mixer) { mixer.play(id_); });
}

void SoundSource::playOnce(const SoundClip& shot, float volumeScale) {
    AudioSystem* audio = audioOf(engine());
    if (!audio) return;
    const Clip* found = audio->findClip(shot.name);
    // An unknown name plays nothing and leaves the running sounds alone.
    if (!found) return;
    audio->withMixer([&](Mixer& mixer) { mixer.playOnce(id_, found, volumeScale); });
}

void SoundSource::pause() {
    if (AudioSystem* audio = audioOf(engine())) audio->withMixer([this](Mixer& mixer) { mixer.pause(id_); });
}

void SoundSource::unPause() {
    if (AudioSystem* audio = audioOf(engine())) audio->withMixer([this](Mixer& mixer) { mixer.resume(id_); });
}

void SoundSource::stop() {
    if (AudioSystem* audio = audioOf(engine())) audio->withMixer([this](Mixer& mixer) { mixer.stop(id_); });
}

bool SoundSource::isPlaying() const {
    AudioSystem* audio = audioOf(engine());
    return audio && audio->withMixer([this](Mixer& mixer) { return mixer.isPlaying(id_); });
}

double SoundSource::time() const {
    AudioSystem* audio = audioOf(engine());
    return audio ? audio->withMixer([this](Mixer& mixer) { return mixer.position(id_); }) : 0.0;
}

void SoundSource::setVolume(float newVolume) {
    // Kept even without an AudioSystem, because attach() reads the field when it creates the
    // mixer's source.
    volume = newVolume;
    if (AudioSystem* audio = audioOf(engine()))
        audio->withMixer([this](Mixer& mixer) { mixer.setVolume(id_, volume); });
}

void SoundSource::setLoop(bool newLoop) {
    loop = newLoop;
    if (AudioSystem* audio = audioOf(engine())) audio->withMixer([this](Mixer& mixer) { mixer.setLoop(id_, loop); });
}

void SoundSource::setClip(const SoundClip& newClip) {
    clip = newClip;
    AudioSystem* audio = audioOf(engine());
    if (!audio) return;
    const Clip* found = audio->findClip(clip.name);
    // An unknown name passes null on, which leaves the source without a clip and the old one
    // stopped.
    audio->withMixer([&](Mixer& mixer) { mixer.setClip(id_, found); });
}

}  // namespace toval
