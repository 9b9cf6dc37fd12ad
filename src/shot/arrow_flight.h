#pragma once
// The arrow's flight and impact, shared by the arrows of both archers: launched as a physics body, kept
// pointing along its path, followed by the arrow camera in slow motion near the range, and stuck into
// whatever its contact means. About a second after its flight ends it hands the view back to the aiming
// camera and frees the shot controller. The arrow's own script runs the flight step when it likes and
// decides whom it tells of hits and misses.

#include <string_view>
#include <vector>

#include "platform/camera/camera.h"
#include "platform/object/field_codec.h"
#include "platform/object/script.h"

namespace toval {

class BowGesture;
class RigidBody;

struct FlightRules {
    // "Target"-tagged objects by name that the arrow sticks into; it only stops at other targets.
    std::vector<std::string_view> stickingTargets;
};

class ArrowFlight : public Script {
public:
    // Distances are measured from here: within kSlowMotionRange the camera follows in slow motion,
    // past kOutOfRange the arrow counts as gone.
    static constexpr Vec3 kRangeReference{-9.8f, 1.9f, 0.4f};
    static constexpr float kSlowMotionRange = 20.0f;
    static constexpr float kOutOfRange = 30.0f;
    static constexpr float kSlowMotionScale = 0.5f;
    // No real flight lasts longer or crawls slower: such an arrow has met something that stopped it without
    // ending the flight, and it ends as a miss so the shot controller is never left waiting.
    static constexpr float kLongestFlight = 6.0f;
    static constexpr float kStalledSpeed = 0.5f;
    // An arrow dropping from what it broke lies this far above the ground (half the shaft's thickness); one
    // that finds no ground to land on is gone after this long.
    static constexpr float kLyingHeight = 0.015f;
    static constexpr float kLongestFall = 6.0f;

    float velo = 0.0f;
    Vec3 InitialVelo{0.0f};
    float windSpeed = 0.0f;
    bool isStuck = false;
    bool isCollisionOccured = false;
    SoundClip swooshArrow;
    SoundClip arrowHit;
    ObjectRef aimCamera;
    Ref<Camera> arrowCam;
    Ref<Camera> mainCam;
    ObjectRef gameManager;
    bool istargetHit = false;
    bool isOnceSlowMo = false;
    bool isOnceFastMo = false;
    bool isOnceBeyond = false;
    ObjectRef scoreMgrObj;

    void firstFrame() override;
    // The level's wind pushes the arrow, step by step, for as long as it flies free.
    void physicsStep() override;
    void contactBegan(const Collision& collision) override;
    void destroying() override;

    void shootArrow(const Vec3& aimEuler);
    void setCam(Camera* cam, bool active);
    void setMainCam(Camera* cam) { mainCam = Ref<Camera>(cam); }
    void setGameManager(SceneObject* gm) { gameManager = ObjectRef(gm); }
    void setWindSpeed(float wind) { windSpeed = wind; }
    void slowMotion(float motionScale);
    void afetrHit();

protected:
    explicit ArrowFlight(FlightRules rules) : rules_(std::move(rules)) {}

    // One step of the flight: pointing, the follow camera, slow motion and the out-of-range end.
    void flightStep();

    virtual void launched() {}
    // False: this contact is ignored and the flight goes on.
    virtual bool answersContact() const { return true; }
    virtual void struckTarget(const SceneObject& target) = 0;
    // It went out of range or stuck in the ground.
    virtual void missed() = 0;
    // Once, when the flight ends in any way: a contact, out of range, or gone with what it struck.
    virtual void flightEnded() {}

private:
    void faceFlight(const Vec3& velocity);
    void followWithCamera();
    void playSound(const SoundClip& clip) const;
    void stopDead(bool makeKinematic);
    void settle();
    bool flightHasStalled(const RigidBody* body) const;
    void endOutOfRange();
    bool sticksInto(const SceneObject& target) const;
    void startFalling();
    void fallToTheGround(RigidBody* body);
    void endFlight();
    Sequence waitThree();
    // The end of the flight: normal time again, then the aiming camera back and the shot controller free.
    void giveTimeBack();
    void giveViewBack();

    FlightRules rules_;
    Vec3 windPush_{0.0f};  // the level's wind as it blew when the arrow was loosed (units/s²)
    Vec3 loosedFrom_{0.0f};
    bool windBlown_ = false;  // the wind has pushed it at least once
    double launchedAt_ = 0.0;
    bool flightOver_ = false;
    bool viewGivenBack_ = false;
    bool falling_ = false;
    Vec3 fellFrom_{0.0f};  // where the fall was last seen
    double fellAt_ = 0.0;
    // The shot controller it was handed to loosed it (not the computer archer): its end frees that controller.
    bool loosedByItsController_ = false;
};

}  // namespace toval
