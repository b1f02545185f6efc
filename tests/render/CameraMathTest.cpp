#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

constexpr Vec2 kScreen{1280.0f, 720.0f};

class CameraMath : public ::testing::Test {
  protected:
    Camera& MakeCamera(Vec3 position, Vec3 euler) {
        GameObject& object = scene.CreateObject("Camera");
        object.transform().SetPosition(position);
        object.transform().SetEulerAngles(euler);
        return object.AddComponent<Camera>();
    }
    Scene scene;
};

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(CameraMath, TurnedCameraLooksAlongMinusZ) {
    Camera& camera = MakeCamera({240, 8, 315}, {0, 180, 0});
    // A point straight ahead lands in the screen centre, 10 units deep.
    ExpectNear(camera.WorldToScreenPoint({240, 8, 305}, kScreen), {640, 360, 10});
    // Turned around, the camera's right is world -x: a point at +x appears on the left.
    EXPECT_LT(camera.WorldToScreenPoint({245, 8, 305}, kScreen).x, 640.0f);
    EXPECT_GT(camera.WorldToScreenPoint({240, 12, 305}, kScreen).y, 360.0f);
    // Behind the camera reads as negative depth.
    EXPECT_LT(camera.WorldToScreenPoint({240, 8, 325}, kScreen).z, 0.0f);

    const Ray ray = camera.ScreenPointToRay({640, 360}, kScreen);
    ExpectNear(ray.direction, {0, 0, -1});
    ExpectNear(ray.origin, {240, 8, 315});
}

TEST_F(CameraMath, KnownPointProjectsByFieldOfView) {
    Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    camera.fieldOfView = 90.0f;
    // With a 90 degree vertical view, y = z sits on the top edge; x = z * aspect on the right.
    ExpectNear(camera.WorldToScreenPoint({0, 10, 10}, kScreen), {640, 720, 10});
    ExpectNear(camera.WorldToScreenPoint({10 * 1280.0f / 720.0f, 0, 10}, kScreen), {1280, 360, 10});
}

TEST_F(CameraMath, ScreenRayRoundTripsThroughProjection) {
    Camera& camera = MakeCamera({3, -2, 7}, {20, 35, 10});
    camera.fieldOfView = 48.0f;
    camera.viewport = {0.5f, 0.0f, 0.5f, 1.0f};
    const Transform& t = camera.transform();
    const Vec3 world = t.position() + t.forward() * 20.0f + t.right() * 2.0f + t.up() * 1.0f;
    const Vec3 screen = camera.WorldToScreenPoint(world, kScreen);
    EXPECT_GT(screen.x, 960.0f);  // right of the right half's centre
    EXPECT_GT(screen.y, 360.0f);
    const Ray ray = camera.ScreenPointToRay({screen.x, screen.y}, kScreen);
    ExpectNear(ray.GetPoint(glm::length(world - ray.origin)), world, 1e-2f);
}

TEST_F(CameraMath, ViewportHalvesGiveAdjacentPixelRects) {
    Camera& left = MakeCamera({}, {});
    left.viewport = {0, 0, 0.5f, 1};
    Camera& right = MakeCamera({}, {});
    right.viewport = {0.5f, 0, 0.5f, 1};
    const PixelRect a = left.PixelRectFor({1281, 720});
    const PixelRect b = right.PixelRectFor({1281, 720});
    EXPECT_EQ(a.x + a.width, b.x);  // no gap or overlap on odd widths
    EXPECT_EQ(b.x + b.width, 1281);
    EXPECT_EQ(a.height, 720);

    Camera& outside = MakeCamera({}, {});
    outside.viewport = {0.8f, -0.5f, 0.5f, 1.0f};
    const PixelRect c = outside.PixelRectFor({1000, 1000});
    EXPECT_EQ(c.x + c.width, 1000);
    EXPECT_EQ(c.y, 0);
    EXPECT_EQ(c.height, 500);
}

}  // namespace
}  // namespace engine
