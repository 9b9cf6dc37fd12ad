#include "scoring/_NoOfTarget.h"

#include "platform/object/class_registry.h"
#include "scoring/ArrowAndTargetBassed.h"
#include "scoring/_ArrowBassedScore.h"
#include "scoring/_RapidScore.h"
#include "scoring/_ScoreManager.h"

namespace toval {

void _NoOfTarget::firstFrame() {
    targetLbl = Ref<Label>(sceneObject().get<Label>());
    scoreMgr = find("scoreManager");
}

void _NoOfTarget::everyFrame() {
    if (!scoreMgr) return;
    if (scoreMgr->get<_ArrowBassedScore>()) show(_ArrowBassedScore::_noOfTarget - _ArrowBassedScore::noOfTargetHittedByArrow);
    if (scoreMgr->get<_ScoreManager>()) show(_ScoreManager::_noOfMoves - _ScoreManager::noOftargetHit);
    if (scoreMgr->get<_RapidScore>()) show(_RapidScore::_targetScore);
    if (scoreMgr->get<ArrowAndTargetBassed>())
        show(ArrowAndTargetBassed::__noOfTarget - ArrowAndTargetBassed::_noOfTargetHittedByArrow);
}

void _NoOfTarget::show(int value) {
    if (targetLbl) targetLbl->text = std::to_string(value);
}

TOVAL_SCRIPT(_NoOfTarget);

}  // namespace toval
