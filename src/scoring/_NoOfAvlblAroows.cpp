#include "scoring/_NoOfAvlblAroows.h"

#include "navigation/DailogBoxScript.h"
#include "platform/object/class_registry.h"
#include "scoring/ArrowAndTargetBassed.h"
#include "scoring/_ArrowBassedScore.h"
#include "scoring/_RapidScore.h"

namespace toval {

void _NoOfAvlblAroows::firstFrame() {
    noOfArrowsLbl = Ref<Label>(sceneObject().get<Label>());
    scoreMgr = find("scoreManager");
}

void _NoOfAvlblAroows::everyFrame() {
    if (!scoreMgr) return;
    if (scoreMgr->get<_ArrowBassedScore>()) show(_ArrowBassedScore::_noOfArrows - _ArrowBassedScore::noOfHittedArrows);
    if (scoreMgr->get<_RapidScore>()) show(_RapidScore::_noOfArrows - _RapidScore::noOfTargetHit);
    if (scoreMgr->get<ArrowAndTargetBassed>())
        show(ArrowAndTargetBassed::__noOfArrows - ArrowAndTargetBassed::_noOfHittedArrows);
}

void _NoOfAvlblAroows::show(int arrowsLeft) {
    noOfAvlblArrowsInt = arrowsLeft;
    if (noOfArrowsLbl) noOfArrowsLbl->text = std::to_string(noOfAvlblArrowsInt);
    DailogBoxScript::gotCoins = noOfAvlblArrowsInt * kCoinsPerArrow;
}

TOVAL_SCRIPT(_NoOfAvlblAroows);

}  // namespace toval
