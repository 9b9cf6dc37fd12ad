#include "shop/confirmTxtScript.h"

namespace toval {

void confirmTxtScript::firstFrame() { destroy(&sceneObject(), kLifetime); }

}  // namespace toval
