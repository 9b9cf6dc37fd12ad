/*
 * Uses the object's name twice: as the text of the linked label at the first frame, and as the
 * scene to load on a click. The name must therefore be both presentable to the player and a real
 * scene name.
 */
#include "navigation/menus/_LavelLoaderScrpt.h"

#include "platform/object/class_registry.h"

namespace toval {

void _LavelLoaderScrpt::describe(ClassBuilder<_LavelLoaderScrpt>& c) {
    c.field("levelNo", &_LavelLoaderScrpt::levelNo).op("onLevelLoad", &_LavelLoaderScrpt::onLevelLoad);
}

TOVAL_SCRIPT(_LavelLoaderScrpt);

void _LavelLoaderScrpt::firstFrame() {
    if (levelNo) levelNo->text = sceneObject().name();
}

void _LavelLoaderScrpt::onLevelLoad() {
    loadScene(sceneObject().name());
}

}  // namespace toval
