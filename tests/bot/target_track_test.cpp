#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "bot/target_track.h"
#include "support/game_fixture.h"

namespace toval::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Poses are set by hand, frame by frame, as a mover would set them.
class TargetTrackTest : public GameFixture {
protected:
    // Moves the object by `pose(t)` and records it, for every frame from `from` to `until` seconds.
    void follow(float from, float until, const std::function<void(float)>& pose) {
        for (time_ = from; time_ <= until + 1e-4f; time_ += kFrame) {
            pose(time_);
            track_->observe(time_);
        }
        time_ -= kFrame;
    }

    void SetUp() override {
        GameFixture::SetUp();
        target_ = engine().createObject("Target");
        track_.emplace(ObjectRef(target_));
    }

    SceneObject* target_ = nullptr;
    std::optional<TargetTrack> track_;
    float time_ = 0.0f;
};

TEST_F(TargetTrackTest, LeadsASlide) {
    const Vec3 start(14, 2, -2);
    const Vec3 velocity(0, 0, 2.5f);
    follow(0.0f, 0.6f, [&](float t) { target_->setPosition(start + velocity * t); });
    EXPECT_TRUE(track_->steady());
    EXPECT_NEAR(track_->speed(), 2.5f, 1e-3f);
    const float later = time_ + 0.9f;
    EXPECT_LT(glm::distance(track_->predictPoint({0, 0.1f, 0}, later), start + velocity * later + Vec3(0, 0.1f, 0)),
              1e-3f);
    // It has never been there: the path may end before it.
    EXPECT_FALSE(track_->withinSeen(later));
    EXPECT_TRUE(track_->withinSeen(time_));
}

TEST_F(TargetTrackTest, LeadsAPointOnATurningWheel) {
    SceneObject* wheel = engine().createObject("Wheel");
    wheel->setPosition({16, 2.9f, 0.4f});
    target_->setParent(wheel, false);
    target_->setLocalPosition({-0.2f, 1.4f, 0});
    const float degreesPerSecond = 60.0f;
    const auto turnTo = [&](float t) { wheel->setLocalEuler({degreesPerSecond * t, 0, 0}); };
    follow(0.0f, 0.6f, turnTo);
    EXPECT_TRUE(track_->steady());
    EXPECT_NEAR(track_->speed(), 1.4f * glm::radians(degreesPerSecond), 1e-3f);
    const Vec3 onFace(0, 0.12f, -0.05f);
    const float later = time_ + 0.9f;
    const Vec3 predicted = track_->predictPoint(onFace, later);
    turnTo(later);
    EXPECT_LT(glm::distance(predicted, target_->toWorld(onFace)), 1e-3f);
    EXPECT_TRUE(track_->withinSeen(later));
}

// A slider turning round at the end of its path breaks the motion seen: no lead until it runs steadily
// again.
TEST_F(TargetTrackTest, DistrustsATurnRound) {
    const auto pingPong = [&](float t) {
        const float phase = std::fmod(t, 4.0f);
        target_->setPosition({14, 2, phase < 2.0f ? -2.0f + 2.0f * phase : 6.0f - 2.0f * phase});
    };
    follow(0.0f, 1.9f, pingPong);
    EXPECT_TRUE(track_->steady());
    follow(time_ + kFrame, 2.1f, pingPong);
    EXPECT_FALSE(track_->steady());
    follow(time_ + kFrame, 2.5f, pingPong);
    EXPECT_TRUE(track_->steady());
    // Back over ground it has covered; near the far end it may turn again.
    EXPECT_TRUE(track_->withinSeen(time_ + 0.9f));
    EXPECT_FALSE(track_->withinSeen(time_ + 2.0f));
}

TEST_F(TargetTrackTest, AStillTargetStaysPut) {
    target_->setPosition({10, 1.9f, 0.4f});
    EXPECT_FALSE(track_->steady());
    follow(0.0f, 0.5f, [](float) {});
    EXPECT_TRUE(track_->steady());
    EXPECT_EQ(track_->speed(), 0.0f);
    EXPECT_LT(glm::distance(track_->predictPoint({0, 0.05f, 0}, 9.0f), Vec3(10, 1.95f, 0.4f)), 1e-5f);
}

// The lead follows the motion seen last: a slider that changes course, then stops, is led by its new
// course and then not at all.
TEST_F(TargetTrackTest, LeadsTheNewestMotion) {
    follow(0.0f, 0.6f, [&](float t) { target_->setPosition({0, 0, 3.0f * t}); });
    const Vec3 turnedAt = target_->position();
    const float turned = time_;
    follow(time_ + kFrame, 1.2f, [&](float t) { target_->setPosition(turnedAt + Vec3(-1.5f * (t - turned), 0, 0)); });
    EXPECT_NEAR(track_->speed(), 1.5f, 1e-3f);
    EXPECT_LT(glm::distance(track_->predictPoint({}, time_ + 1.0f), target_->position() + Vec3(-1.5f, 0, 0)), 1e-3f);
    const Vec3 stoppedAt = target_->position();
    follow(time_ + kFrame, 1.8f, [](float) {});
    EXPECT_EQ(track_->speed(), 0.0f);
    EXPECT_LT(glm::distance(track_->predictPoint({}, time_ + 1.0f), stoppedAt), 1e-5f);
}

// Poses that do not move time on are not motion.
TEST_F(TargetTrackTest, IgnoresPosesAtTheSameTime) {
    follow(0.0f, 0.5f, [&](float t) { target_->setPosition({0, 0, t}); });
    target_->setPosition({5, 5, 5});
    track_->observe(time_);
    EXPECT_NEAR(track_->speed(), 1.0f, 1e-3f);
}

}  // namespace
}  // namespace toval::test
