#pragma once
// The judge of "hit every "Target"-tagged object before the countdown runs out". The levels of the three
// modes and the computer-archer levels each have their own (`_ScoreManager`, `ScoreManagerAI`), with
// class-wide counters of their own; `Self` says where the verdict goes (it never touches the coins or the
// bought arrows) and when the level is paused, which holds the clock as the task box on the screen does:
//   static Verdict verdict(Engine& engine);
//   static bool paused();

#include <string>

#include "navigation/FailReason.h"
#include "platform/engine/engine.h"
#include "platform/text/number_format.h"
#include "platform/time/time.h"
#include "platform/ui/widgets.h"
#include "scoring/best_result.h"
#include "scoring/countdown.h"
#include "scoring/judge_rules.h"
#include "scoring/level_judge.h"

namespace toval {

template <class Self>
class TimedJudge : public LevelJudge {
public:
    int noOfMove = 0;
    inline static int noOftargetHit = 0;
    inline static int _noOfMoves = 0;
    Ref<Label> timeLbl;
    inline static bool isTimeOver = false;
    float minutes = 5.0f;
    float seconds = 0.0f;
    float miliseconds = 0.0f;
    bool isTimerStop = false;
    inline static bool isOnceFailed = false;
    inline static bool isOnceCompleted = false;
    inline static float _min = 0.0f;
    inline static float _sec = 0.0f;

    static void describe(ClassBuilder<Self>& c) {
        c.field("minutes", &TimedJudge::minutes, 0.0f, kMostCountdownMinutes)
            .field("seconds", &TimedJudge::seconds, 0.0f, kMostCountdownSeconds)
            .classField(&noOftargetHit)
            .classField(&_noOfMoves)
            .classField(&isTimeOver)
            .classField(&isOnceFailed)
            .classField(&isOnceCompleted)
            .classField(&_min)
            .classField(&_sec)
            .classField(&current_);
    }

    void firstFrame() override {
        current_ = Ref<Self>(static_cast<Self*>(this));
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

    void everyFrame() override {
        if (taskBoxUp_ || Self::paused())
            showTime();
        else if (!isTimerStop)
            countDown();
        if (isTimeOver && noOftargetHit < _noOfMoves && !isOnceFailed) {
            log("Level failed");
            isOnceFailed = true;
            Self::verdict(engine()).failed = true;
            FailReason::note(FailReason::kTimeUp);
        }
    }

    static void calculateScoreOnHit(int noOfHit) {
        Self* judge = current_.get();
        if (!judge) return;
        judge->log("Inside Method");
        if (noOfHit >= _noOfMoves && !isOnceCompleted) {
            isOnceCompleted = true;
            judge->log("Level Completed");
            declareWin(judge->engine(), Self::verdict(judge->engine()),
                       starsForTimeLeft(judge->minutes * 60.0f + judge->seconds, _min * 60.0f + _sec));
        }
    }

    Objective objective() const override { return Objective::targetsInTime; }
    Standing standing() const override {
        return {.targets = _noOfMoves, .targetsHit = noOftargetHit, .timeAllowed = TimeAllowed{_min, _sec}};
    }
    bool targetHit(std::string_view) override {
        noOftargetHit += 1;
        calculateScoreOnHit(noOftargetHit);
        return true;
    }
    void taskBoxShown(bool shown) override { taskBoxUp_ = shown; }

private:
    void showTime() {
        if (timeLbl) timeLbl->text = twoDigits(minutes) + ":" + twoDigits(seconds);
    }
    void countDown() {
        const bool over = countDownStep(minutes, seconds, miliseconds, time().frameTime());
        showTime();
        if (over) {
            isTimerStop = true;
            isTimeOver = true;
        }
    }

    inline static Ref<Self> current_;
    bool taskBoxUp_ = false;
};

}  // namespace toval
