#include "scoring/_ScoreManager.h"

#include "platform/engine/engine.h"
#include "platform/object/class_registry.h"
#include "platform/text/number_format.h"
#include "platform/time/time.h"
#include "scoring/best_result.h"
#include "scoring/countdown.h"
#include "shot/shooot.h"

namespace toval {

void _ScoreManager::describe(ClassBuilder<_ScoreManager>& c) {
    c.field("minutes", &_ScoreManager::minutes)
        .field("seconds", &_ScoreManager::seconds)
        .classField(&_ScoreManager::noOftargetHit)
        .classField(&_ScoreManager::_noOfMoves)
        .classField(&_ScoreManager::isTimeOver)
        .classField(&_ScoreManager::isOnceFailed)
        .classField(&_ScoreManager::isOnceCompleted)
        .classField(&_ScoreManager::_min)
        .classField(&_ScoreManager::_sec)
        .classField(&_ScoreManager::current_);
}

TOVAL_SCRIPT(_ScoreManager);

void _ScoreManager::firstFrame() {
    current_ = Ref<_ScoreManager>(this);
    SceneObject* label = find("TimeLbl");
    timeLbl = Ref<Label>(label ? label->get<Label>() : nullptr);
    noOfMove = int(engine().findAllWithTag("Target").size());
    log("no Of Target=   " + std::to_string(noOfMove));
    _noOfMoves = noOfMove;
    isTimeOver = false;
    isTimerStop = false;
    isOnceFailed = false;
    isOnceCompleted = false;
    _min = minutes;
    _sec = seconds;
    noOftargetHit = 0;
}

void _ScoreManager::everyFrame() {
    if (!isTimerStop) countDown();
    if (isTimeOver && noOftargetHit < _noOfMoves && !isOnceFailed) {
        log("Level failed");
        isOnceFailed = true;
        shooot::isLevelfailed = true;
    }
}

void _ScoreManager::countDown() {
    const bool over = countDownStep(minutes, seconds, miliseconds, time().frameTime());
    if (timeLbl) timeLbl->text = twoDigits(minutes) + ":" + twoDigits(seconds);
    if (over) {
        isTimerStop = true;
        isTimeOver = true;
    }
}

bool _ScoreManager::targetHit(std::string_view) {
    noOftargetHit += 1;
    calculateScoreOnHit(noOftargetHit);
    return true;
}

void _ScoreManager::calculateScoreOnHit(int noOfHit) {
    _ScoreManager* judge = current_.get();
    if (!judge) return;
    judge->log("Inside Method");
    if (noOfHit >= _noOfMoves && !isOnceCompleted) {
        isOnceCompleted = true;
        judge->log("Level Completed");
        judge->declareWon();
    }
}

int _ScoreManager::starsOfWin() const {
    return starsForTimeLeft(minutes * 60.0f + seconds, _min * 60.0f + _sec);
}

}  // namespace toval
