#pragma once
// Judge of the timed levels: hit every "Target"-tagged object before the countdown runs out.

#include "platform/ui/widgets.h"
#include "scoring/level_judge.h"

namespace toval {

class _ScoreManager : public LevelJudge {
public:
    static constexpr const char* kClassName = "_ScoreManager";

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

    static void describe(ClassBuilder<_ScoreManager>& c);
    void firstFrame() override;
    void everyFrame() override;

    static void calculateScoreOnHit(int noOfHit);

    Objective objective() const override { return Objective::targetsInTime; }
    Standing standing() const override { return {.targets = _noOfMoves, .targetsHit = noOftargetHit}; }
    bool targetHit(std::string_view targetName) override;

protected:
    int starsOfWin() const override;

private:
    void countDown();
    inline static Ref<_ScoreManager> current_;
};

}  // namespace toval
