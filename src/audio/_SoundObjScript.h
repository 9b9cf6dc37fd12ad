#pragma once
// The sound holder: the first one loaded lives across scene loads, later copies remove themselves as they
// load.

#include "platform/object/script.h"

namespace toval {

class _SoundObjScript : public Script {
public:
    static constexpr const char* kClassName = "_SoundObjScript";

    // The one live holder; tests as gone before the first holder is loaded.
    inline static Ref<_SoundObjScript> _soundInstance;

    static void describe(ClassBuilder<_SoundObjScript>& c);
    void loaded() override;
};

}  // namespace toval
