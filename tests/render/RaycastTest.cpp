/*
 * Checks ray picking at two levels: a scene-wide cast through a camera pixel, which must report
 * the nearest active collider, and the per-collider intersection it can be compared with. The
 * fixture owns one scene per test, and its helper places a collider on a new object whose
 * transform gives the shape its size and turn. Expected distances are worked out by hand from
 * those transforms.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Colliders.h"

namespace engine {
namespace {

class Raycasting : public ::testing::Test {
  protected:
    template <typename T>
    T& AddCollider(const char* name, Vec3 position, Vec3 scale = Vec3(1.0f), Vec3 euler = Vec3(0)) {
        GameObject& o = scene.CreateObject(name);
        o.transform().SetPosition(position);
        o.transform().localScale = scale;
        o.transform().SetEulerAngles(euler);
        return o.AddComponent<T>();
    }
    Scene scene;
};

TEST_F(Raycasting, ClickThroughTurnedCameraPicksNearestCollider) {
    GameObject& camObject = scene.CreateObject("Camera");
    camObject.transform().SetPosition({240, 8, 315});
    camObject.transform().SetEulerAngles({0, 180, 0});
    Camera& camera = camObject.AddComponent<Camera>();
    auto& nearBox = AddCollider<BoxCollider>("Near", {240, 8, 300}, {2, 2, 2}, {0, 45, 0});
    AddCollider<SphereCollider>("Far", {240, 8, 280}, Vec3(4.0f));

    RaycastHit hit;
    ASSERT_TRUE(Raycast(scene, camera.ScreenPointToRay({640, 360}, {1280, 720}), hit));
    EXPECT_EQ(hit.collider, &nearBox);
    // A cube turned 45 degrees shows its edge: half the diagonal in front of its centre.
    EXPECT_NEAR(hit.distance, 15.0f - std::sqrt(2.0f), 1e-3f);

    // With the nearer box inactive, the same ray must reach the sphere behind it: 315 - 280 = 35
    // to its centre, less the radius of 2, gives 33.
    nearBox.gameObject().SetActive(false);
    ASSERT_TRUE(Raycast(scene, camera.ScreenPointToRay({640, 360}, {1280, 720}), hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Far");
    EXPECT_NEAR(hit.distance, 33.0f, 1e-3f);  // radius 0.5 scaled by 4

    EXPECT_FALSE(Raycast(scene, camera.ScreenPointToRay({5, 5}, {1280, 720}), hit));
    // The last argument caps the range: the sphere's surface at 33 lies beyond 30, so this is a
    // miss.
    EXPECT_FALSE(Raycast(scene, camera.ScreenPointToRay({640, 360}, {1280, 720}), hit, 30.0f));
}

TEST_F(Raycasting, RaysStartingInsideOrBehindBehave) {
    auto& box = AddCollider<BoxCollider>("Box", {0, 0, 0}, {4, 4, 4});
    auto& sphere = AddCollider<SphereCollider>("Sphere", {0, 0, 0});
    struct Case {
        const char* name;
        Ray ray;
        float box, sphere;  // negative: miss
    };
    const Case cases[] = {
        {"from inside", {{0, 0, 0}, {0, 0, 1}}, 0.0f, 0.0f},
        {"pointing away", {{0, 0, -10}, {0, 0, -1}}, -1.0f, -1.0f},
        {"towards", {{0, 0, -10}, {0, 0, 1}}, 8.0f, 9.5f},
        {"passing beside", {{3, 0, -10}, {0, 0, 1}}, -1.0f, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each shape is asked directly, since both share a centre and a scene cast would report
        // just one. Towards them from z -10, the box's face at -2 gives 8 and the sphere's surface
        // at -0.5 gives 9.5.
        EXPECT_NEAR(box.Intersect(c.ray), c.box, 1e-4f);
        EXPECT_NEAR(sphere.Intersect(c.ray), c.sphere, 1e-4f);
    }
}

}  // namespace
}  // namespace engine
