#pragma once
// A particle effect object that removes itself once its effect has ended; a looping effect never ends.

#include "platform/object/script.h"
#include "platform/visual/visuals.h"

namespace toval {

class ParticleAutoDeleteScript : public Script {
public:
    Ref<ParticleEffect> ps;

    void firstFrame() override { ps = Ref<ParticleEffect>(sceneObject().get<ParticleEffect>()); }
    void everyFrame() override;
};

}  // namespace toval
