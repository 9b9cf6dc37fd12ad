#pragma once
// The aiming camera: vertical drags pitch it, horizontal drags turn it about the world's vertical axis,
// and every frame its angles are clamped to the configured ranges. A press of the back key pauses the level.

#include "platform/object/script.h"

namespace toval {

class CamRot final : public Script {
public:
    Vec3 m_v3MousePosition{0.0f};
    float MouseSpeed = 0.3f;
    float minimumX = -360.0f;
    float maximumX = 360.0f;
    float minimumY = -60.0f;
    float maximumY = 60.0f;
    bool isScreenTouched = false;

    static void describe(ClassBuilder<CamRot>& c);

    void firstFrame() override;
    void everyFrame() override;

    // `angle` as the engine reports it (0 to 360), clamped to [min, max] with the range around 0 made
    // continuous; the result is again in 0 to 360.
    static float ClampAngle(float angle, float min, float max);

    // Degrees turned per pixel dragged: the level's MouseSpeed times the player's aim sensitivity.
    float dragSpeed() const;

private:
    bool pausedLastFrame_ = false;
    float playerSpeedFactor_ = 1.0f;  // the stored aim sensitivity, read when the level starts
};

}  // namespace toval
