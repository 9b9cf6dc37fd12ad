/*
 * Checks the mapping between world, screen and UI positions on a 640 x 360 screen and on a
 * phone's. Known directions are first projected with worldToScreen to pin the left-handed axes,
 * then rays from rayThroughPixel are followed into the world and projected back to their starting
 * pixel. The same viewport rule, viewportPixels, supplies the pixels those rays start from. The
 * last test covers the conversion between UI units and pixels.
 */
#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/camera_math.h"

namespace toval {
namespace {

// Its middle is (320, 180), the point the first test expects for whatever lies straight ahead.
const glm::vec2 kScreen(640.0f, 360.0f);

// Viewport and field of view keep the defaults of CameraView. The default rotation is the
// identity, written with w first.
CameraView cameraAt(glm::vec3 position, glm::quat rotation = glm::quat(1, 0, 0, 0)) {
    CameraView camera;
    camera.position = position;
    camera.rotation = rotation;
    return camera;
}

// A positive angle about +y turns +z towards +x, so yaw(90) looks along +x.
glm::quat yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}
// A positive angle about +x tips +z downwards: at 10 degrees the forward y is -sin(10) = -0.17365.
glm::quat pitch(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0));
}

// Where things show for cameras of the left-handed world: a point along the camera's forward lands in
// the middle, its right on the right, its up at the top.
TEST(CameraMath, ForwardRightAndUpLandWhereTheyShould) {
    const struct {
        const char* name;
        glm::quat rotation;
        glm::vec3 forward;
        glm::vec3 right;
    } cases[] = {
        {"yaw 0 looks along +z", yaw(0.0f), {0, 0, 1}, {1, 0, 0}},
        {"yaw 90 looks along +x", yaw(90.0f), {1, 0, 0}, {0, 0, -1}},
        {"yaw -90 looks along -x", yaw(-90.0f), {-1, 0, 0}, {0, 0, 1}},
        {"pitch 10 looks down", pitch(10.0f), {0, -0.17365f, 0.98481f}, {1, 0, 0}},
    };
    for (const auto& c : cases) {
        const glm::vec3 eye(2, 1, -3);
        const CameraView camera = cameraAt(eye, c.rotation);
        // For yaw 0 this is (0, 0, 1) x (1, 0, 0) = (0, 1, 0). With the operands swapped it would
        // point down.
        const glm::vec3 up = glm::cross(c.forward, c.right);  // left-handed: up = forward x right
        const auto ahead = worldToScreen(camera, eye + 5.0f * c.forward, kScreen);
        ASSERT_TRUE(ahead) << c.name;
        EXPECT_NEAR(ahead->x, 320.0f, 1e-2f) << c.name;
        EXPECT_NEAR(ahead->y, 180.0f, 1e-2f) << c.name;
        const auto right = worldToScreen(camera, eye + 5.0f * c.forward + c.right, kScreen);
        // A loose bound that checks the side and not the scale. One unit aside at depth 5 moves
        // the point 36 / tan(fovY / 2) pixels, about 62 at 60 degrees.
        EXPECT_GT(right->x, 330.0f) << c.name;
        EXPECT_NEAR(right->y, 180.0f, 1e-2f) << c.name;
        const auto above = worldToScreen(camera, eye + 5.0f * c.forward + up, kScreen);
        EXPECT_GT(above->y, 190.0f) << c.name;
        EXPECT_NEAR(above->x, 320.0f, 1e-2f) << c.name;
        // A point behind the eye must give no result, since dividing by its negative depth would
        // mirror it onto the screen.
        EXPECT_FALSE(worldToScreen(camera, eye - 5.0f * c.forward, kScreen)) << c.name << ": behind";
    }
}

TEST(CameraMath, RaysThroughScreenPointsHitWhatIsDrawnThere) {
    // The product applies the pitch first and then the yaw, so the view tilts about its own right
    // axis and gains no roll.
    CameraView inset = cameraAt({0, 2, -10}, yaw(30.0f) * pitch(15.0f));
    inset.viewport = {0.5f, 0.25f, 0.5f, 0.5f};
    inset.fovY = 40.0f;
    for (const CameraView& camera : {cameraAt({0, 1.6f, -9}), inset}) {
        const glm::vec4 vp = viewportPixels(camera, kScreen);
        for (glm::vec2 f : {glm::vec2(0.5f, 0.5f), glm::vec2(0.1f, 0.9f), glm::vec2(0.8f, 0.2f)}) {
            // f is a fraction of the camera's viewport, not of the screen. In the inset, whose
            // viewport is (320, 90, 320, 180) in pixels, (0.1, 0.9) becomes (352, 252).
            const glm::vec2 pixel = glm::vec2(vp.x, vp.y) + f * glm::vec2(vp.z, vp.w);
            const Ray ray = rayThroughPixel(camera, pixel, kScreen);
            // Unit length is what makes the 7.0f below a distance in world units.
            EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
            const auto back = worldToScreen(camera, ray.origin + 7.0f * ray.direction, kScreen);
            ASSERT_TRUE(back);
            EXPECT_NEAR(back->x, pixel.x, 1e-2f);
            EXPECT_NEAR(back->y, pixel.y, 1e-2f);
        }
        const Ray middle = rayThroughPixel(camera, glm::vec2(vp.x, vp.y) + 0.5f * glm::vec2(vp.z, vp.w), kScreen);
        const glm::vec3 forward = camera.rotation * glm::vec3(0, 0, 1);
        // Both vectors have length 1, so their dot product reaches 1 only when they point the same
        // way.
        EXPECT_NEAR(glm::dot(middle.direction, forward), 1.0f, 1e-5f);
    }
}

TEST(CameraMath, ViewportsAreFractionsOfTheScreenFromTheBottomLeft) {
    CameraView camera;
    camera.viewport = {0.5f, 0.0f, 0.5f, 0.25f};
    EXPECT_EQ(viewportPixels(camera, kScreen), glm::vec4(320, 0, 320, 90));
    // An empty viewport still comes out 1 pixel a side, so dividing by its width or height stays
    // finite.
    camera.viewport = {0.0f, 0.0f, 0.0f, 0.0f};
    EXPECT_EQ(viewportPixels(camera, kScreen), glm::vec4(0, 0, 1, 1)) << "never empty";
}

TEST(UiUnits, ScreenIs720UnitsTallWithTheOriginInTheMiddle) {
    // 1080 / 720 = 1.5 pixels a unit, on both axes. The width of 2400 pixels is therefore 1600
    // units, which puts the left edge at -800.
    const glm::vec2 phone(2400.0f, 1080.0f);
    EXPECT_EQ(uiToPixels({0, 0}, phone), glm::vec2(1200, 540));
    EXPECT_EQ(uiToPixels({0, 360}, phone), glm::vec2(1200, 1080));
    EXPECT_EQ(uiToPixels({-800, -360}, phone), glm::vec2(0, 0));
    // Positions outside the screen are not clamped: 540 + 1000 * 1.5 = 2040, well above 1080.
    EXPECT_GT(uiToPixels({0, 1000}, phone).y, phone.y) << "off-screen above";
    const glm::vec2 ui(123.0f, -45.0f);
    const glm::vec2 back = pixelsToUi(uiToPixels(ui, phone), phone);
    EXPECT_NEAR(back.x, ui.x, 1e-3f);
    EXPECT_NEAR(back.y, ui.y, 1e-3f);
}

}  // namespace
}  // namespace toval
