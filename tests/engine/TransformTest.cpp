#include <gtest/gtest.h>

#include "engine/core/Scene.h"

namespace engine {
namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, EulerConventionIsLeftHandedZThenXThenY) {
    struct Case {
        Vec3 euler;
        Vec3 forward;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}},    {{0, 90, 0}, {1, 0, 0}},  // yaw right turns +z towards +x
        {{0, 180, 0}, {0, 0, -1}},  // the camera at (240, 8, 315) looks along -z
        {{90, 0, 0}, {0, -1, 0}},   // pitch down
        {{0, 0, 90}, {0, 0, 1}},    // roll keeps the view direction
    };
    Scene scene;
    GameObject& o = scene.CreateObject("o");
    for (const Case& c : cases) {
        o.transform().SetLocalEulerAngles(c.euler);
        ExpectNear(o.transform().forward(), c.forward);
    }
    // Roll applies before pitch: roll turns right (+x) to up, then the pitch tips up to +z.
    // The other order would leave right at +y.
    o.transform().SetLocalEulerAngles({90, 0, 90});
    ExpectNear(o.transform().right(), {0, 0, 1});
}

TEST(Transform, EulerRoundTrip) {
    const Vec3 angles[] = {{10, 20, 30}, {350, 45, 5}, {0, 270, 0}, {45, 0, 300}};
    for (const Vec3& e : angles) {
        const Quat q = QuatFromEuler(e);
        ExpectNear(EulerFromQuat(q), e, 1e-3f);
    }
}

TEST(Transform, ParentingKeepsOrReplacesWorldPosition) {
    Scene scene;
    GameObject& parent = scene.CreateObject("parent");
    parent.transform().localPosition = {10, 0, 0};
    parent.transform().SetLocalEulerAngles({0, 90, 0});
    parent.transform().localScale = {2, 2, 2};
    GameObject& child = scene.CreateObject("child");
    child.transform().localPosition = {0, 0, 1};

    child.SetParent(&parent, true);
    ExpectNear(child.transform().position(), {0, 0, 1});
    ExpectNear(child.transform().localScale, {0.5f, 0.5f, 0.5f});

    child.SetParent(nullptr, true);
    child.SetParent(&parent, false);
    ExpectNear(child.transform().localPosition, {0, 0, 1});
    // Local (0, 0, 1) scaled by 2 and turned by 90 degrees about y lands on +x of the parent.
    ExpectNear(child.transform().position(), {12, 0, 0});
}

TEST(Transform, ReparentingRejectsCycles) {
    Scene scene;
    GameObject& a = scene.CreateObject("a");
    GameObject& b = scene.CreateObject("b", &a);
    a.SetParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
}

}  // namespace
}  // namespace engine
