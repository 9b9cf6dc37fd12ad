/*
 * The object's name feeds both the label, written once at start, and the scene request, so the
 * button opens what it shows.
 */
#include "navigation/menus/_LavelLoaderScrpt.h"

namespace toval {

void _LavelLoaderScrpt::describe(ClassBuilder<_LavelLoaderScrpt>& c) {
    c.field("levelNo", &_LavelLoaderScrpt::levelNo).op("onLevelLoad", &_LavelLoaderScrpt::onLevelLoad);
}

void _LavelLoaderScrpt::start() {
    if (levelNo) levelNo->text = gameObject().name();
}

void _LavelLoaderScrpt::onLevelLoad() { loadScene(gameObject().name()); }

}  // namespace toval
