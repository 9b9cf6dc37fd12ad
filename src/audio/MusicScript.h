#pragma once
// The background-music holder: the first one loaded lives across scene loads, later copies remove
// themselves as they load. Its object's sound source starts the music by itself; this only pauses and
// resumes it.

#include "platform/object/script.h"

namespace toval {

class MusicScript : public Script {
public:
    static constexpr const char* kClassName = "MusicScript";

    // The one live holder; tests as gone before the first holder is loaded.
    inline static Ref<MusicScript> _musicInstance;

    static void describe(ClassBuilder<MusicScript>& c);
    void loaded() override;

    // Pause and resume the holder's sound source where it is.
    void musicOff();
    void musicOn();
};

}  // namespace toval
