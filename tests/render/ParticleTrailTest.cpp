#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TimedTrailRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "tests/support/AllocationCounter.h"

namespace engine {
namespace {

constexpr float kStep = 1.0f / 60.0f;

class Particles : public ::testing::Test {
  protected:
    ParticleSystem& Make(Vec3 position = Vec3(0), Vec3 euler = Vec3(0)) {
        GameObject& o = scene.CreateObject("Emitter");
        o.transform().SetPosition(position);
        o.transform().SetEulerAngles(euler);
        auto& p = o.AddComponent<ParticleSystem>();
        p.Seed(42);
        return p;
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kStep)); ++i) scene.Step(kStep);
    }
    Scene scene;
};

TEST_F(Particles, EmitAtTheRateUpToThePoolAndDieAtTheirLifetime) {
    ParticleSystem& p = Make();
    p.emissionRate = 30.0f;
    p.main.startLifetime = 10.0f;
    p.main.maxParticles = 20;
    Run(0.5f);
    EXPECT_NEAR(p.particleCount(), 15, 1);
    Run(2.0f);
    EXPECT_EQ(p.particleCount(), 20) << "the pool is bounded";

    // Short lives: the count settles at rate x lifetime.
    p.main.maxParticles = 1000;
    p.main.startLifetime = 0.5f;
    p.Clear();
    Run(2.0f);
    EXPECT_NEAR(p.particleCount(), 15, 2);
    for (const auto& particle : p.particles()) EXPECT_LT(particle.age, 0.5f);

    p.Stop();
    Run(0.6f);
    EXPECT_EQ(p.particleCount(), 0) << "stopped systems only let theirs die";
}

TEST_F(Particles, ConeShapeAndStartSpeedRangeInTheObjectsFrame) {
    ParticleSystem& p = Make({5, 0, 0}, {-90, 0, 0});  // +z turned to point up
    p.main.playOnAwake = false;
    p.main.startSpeedMin = 3.0f;
    p.main.startSpeedMax = 6.0f;
    p.shape = {ParticleShape::Cone, 0.5f, 25.0f};
    scene.Step(kStep);
    p.Emit(300);
    ASSERT_EQ(p.particleCount(), 300);
    float slowest = 100.0f, fastest = 0.0f;
    for (const auto& particle : p.particles()) {
        const float speed = glm::length(particle.velocity);
        slowest = std::min(slowest, speed);
        fastest = std::max(fastest, speed);
        const float angle = glm::degrees(std::acos(particle.velocity.y / speed));
        EXPECT_LE(angle, 25.0f + 1e-3f);
        EXPECT_LE(glm::distance(particle.position, Vec3(5, 0, 0)), 0.5f + 1e-4f);
    }
    EXPECT_GE(slowest, 3.0f);
    EXPECT_LE(fastest, 6.0f);
    EXPECT_LT(slowest, 3.5f) << "speeds spread over the range";
    EXPECT_GT(fastest, 5.5f);

    // Velocity over lifetime adds to each particle's own.
    p.velocityOverLifetime = {0, 0, 10};
    const auto before = p.particles()[0];
    p.Simulate(0.1f);
    const Vec3 moved = p.particles()[0].position - before.position;
    EXPECT_NEAR(moved.z, (before.velocity.z + 10.0f) * 0.1f, 1e-4f);
}

TEST_F(Particles, LocalParticlesFollowTheirObjectAndFadeByTheGradient) {
    ParticleSystem& p = Make({10, 0, 0});
    p.main.playOnAwake = false;
    p.main.worldSpace = false;
    p.main.startSpeedMin = p.main.startSpeedMax = 0.0f;
    p.main.startLifetime = 1.0f;
    p.main.startColor = Color(1, 0.5f, 0, 0.8f);
    p.shape.shape = ParticleShape::Point;
    p.colorOverLifetimeEnabled = true;
    p.colorOverLifetime = Gradient({{Color::White(), 0.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
    scene.Step(kStep);
    p.Emit(1);
    p.Simulate(0.5f);
    p.transform().SetPosition({20, 0, 0});

    std::vector<RenderVertex> quad;
    p.BuildFacingGeometry({20, 0, -10}, quad);
    ASSERT_EQ(quad.size(), 6u);
    Vec3 centre(0.0f);
    for (const RenderVertex& v : quad) centre += v.position / 6.0f;
    EXPECT_NEAR(centre.x, 20.0f, 0.2f) << "drawn where the object now is";
    EXPECT_NEAR(quad[0].color.a, 0.8f * 0.5f, 1e-4f);
    EXPECT_NEAR(quad[0].color.g, 0.5f, 1e-4f);
}

TEST(Trails, DropPointsByDistanceAndLoseThemByAge) {
    Scene scene;
    GameObject& o = scene.CreateObject("Mover");
    auto& trail = o.AddComponent<TrailRenderer>();
    trail.time = 0.5f;
    trail.minVertexDistance = 0.5f;
    // 0.25 units a frame: a point every other frame.
    for (int i = 0; i < 20; ++i) {
        o.transform().SetPosition({0.25f * static_cast<float>(i), 0, 0});
        scene.Step(kStep);
    }
    EXPECT_EQ(trail.positionCount(), 11);
    EXPECT_EQ(trail.GetPosition(0), o.transform().position());
    EXPECT_EQ(trail.GetPosition(1).x, 4.5f) << "newest dropped point first";

    // Standing still, the points age out until only the head's own point is left.
    for (int i = 0; i < 40; ++i) scene.Step(kStep);
    EXPECT_EQ(trail.positionCount(), 2);
    std::vector<RenderVertex> strip;
    trail.BuildFacingGeometry({0, 0, -10}, strip);
    EXPECT_EQ(strip.size(), 4u);

    trail.emitting = false;
    trail.Clear();
    o.transform().SetPosition({10, 0, 0});
    scene.Step(kStep);
    EXPECT_EQ(trail.positionCount(), 1);
    EXPECT_FALSE(trail.buildsFacingGeometry());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The timed trail widens and colours each point by its age, not its place along the ribbon: a
// trail that stopped moving has its newest point at the start size and its oldest near the end.
TEST(TimedTrail, WidthAndColourFollowEachPointsAge) {
    Scene scene;
    GameObject& o = scene.CreateObject("Head");
    auto& trail = o.AddComponent<TimedTrailRenderer>();
    trail.time = 1.0f;
    trail.minVertexDistance = 0.01f;
    trail.sizes = {4.0f, 0.0f};
    trail.colors = {Color(1, 0, 0, 1), Color(0, 0, 1, 0)};
    // Half a second of flight, then half a second at rest.
    for (int f = 0; f < 30; ++f) {
        o.transform().SetPosition({static_cast<float>(f), 0.0f, 0.0f});
        scene.Step(kFrame);
    }
    for (int f = 0; f < 30; ++f) scene.Step(kFrame);
    std::vector<RenderVertex> v;
    ASSERT_TRUE(trail.buildsFacingGeometry());
    trail.BuildFacingGeometry({0, 0, -50}, v);
    ASSERT_GE(v.size(), 4u);
    // uv2.y holds each point's width; the head at age 0, the oldest point about 1 s old.
    EXPECT_NEAR(v.front().uv2.y, 4.0f, 1e-4f);
    EXPECT_NEAR(v.front().color.r, 1.0f, 1e-4f);
    const RenderVertex& oldest = v.back();
    EXPECT_LT(oldest.uv2.y, 0.2f);
    EXPECT_GT(oldest.color.b, 0.9f);
    // The newest dropped point sat still for half a second: half-way down, not at its place.
    const RenderVertex& newest = v[2];
    EXPECT_NEAR(newest.uv2.y, 2.0f, 0.15f);

    // Past its time every old point is gone; a head at rest keeps one point where it stands.
    for (int f = 0; f < 70; ++f) scene.Step(kFrame);
    EXPECT_EQ(trail.positionCount(), 2);
}

// A flying head with its sparks and both trails, recoloured and resized every frame as the
// visualizer does, allocates nothing once its stores are full.
TEST(TimedTrail, ARecolouredTrailAndParticleHeadRunWithoutAllocating) {
    Scene scene;
    GameObject& o = scene.CreateObject("Head");
    auto& sparks = o.AddComponent<ParticleSystem>();
    sparks.emissionRate = 60.0f;
    sparks.main.maxParticles = 80;
    sparks.main.startLifetime = 0.5f;
    auto& trail = o.AddComponent<TrailRenderer>();
    trail.time = 0.5f;
    auto& timed = o.AddComponent<TimedTrailRenderer>();
    timed.time = 0.5f;
    std::vector<RenderVertex> v;
    auto frame = [&](int f) {
        const float t = static_cast<float>(f) * kFrame;
        o.transform().SetPosition({10.0f * std::cos(t), 10.0f * std::sin(t), 0.0f});
        const Color c(0.5f + 0.5f * std::sin(t), 0.3f, 0.8f, 1.0f);
        sparks.main.startColor = c;
        trail.SetColors(c, c);
        trail.SetWidths(2.0f + std::sin(t), 0.01f);
        timed.colors = {c, c};
        timed.sizes = {2.0f, 0.01f};
        scene.Step(kFrame);
        v.clear();
        sparks.BuildFacingGeometry({0, 0, -50}, v);
        trail.BuildFacingGeometry({0, 0, -50}, v);
        timed.BuildFacingGeometry({0, 0, -50}, v);
    };
    for (int f = 0; f < 120; ++f) frame(f);
    auralume::testing::AllocationScope allocations;
    for (int f = 120; f < 240; ++f) frame(f);
    EXPECT_EQ(allocations.count(), 0u);
}

// The split screen builds every eye in one call; each eye's range must hold exactly what a
// build for that eye alone gives, for lines (a zig-zag with bevels, a gradient, local space),
// particles and trails.
TEST(FacingGeometry, OneCallForTwoEyesGivesEachEyeItsOwnVertices) {
    Scene scene;
    GameObject& o = scene.CreateObject("Facing");
    o.transform().SetPosition({3, 1, 2});
    o.transform().SetEulerAngles({0, 30, 0});
    auto& line = o.AddComponent<LineRenderer>();
    line.useWorldSpace = false;
    line.SetPositions(std::vector<Vec3>{{0, 0, 0}, {1, 3, 0}, {2, -3, 0}, {2, -3, 0}, {3, 2, 1}});
    line.SetColors(Color(1, 0, 0, 1), Color(0, 0, 1, 0.5f));
    line.SetWidths(0.5f, 0.1f);
    auto& sparks = o.AddComponent<ParticleSystem>();
    sparks.Seed(7);
    sparks.main.worldSpace = false;
    sparks.Emit(5);
    sparks.Simulate(0.2f);
    auto& trail = o.AddComponent<TrailRenderer>();
    for (int f = 0; f < 10; ++f) {
        o.transform().SetPosition({3.0f + static_cast<float>(f), 1, 2});
        scene.Step(kStep);
    }
    const std::vector<Vec3> eyes = {{-0.3f, 2, -20}, {0.3f, 2, -20}};
    const Renderer* renderers[] = {&line, &sparks, &trail};
    for (const Renderer* r : renderers) {
        SCOPED_TRACE(r->TypeName());
        ASSERT_TRUE(r->buildsFacingGeometry());
        std::vector<RenderVertex> both(3);  // appends after what the buffer holds
        size_t starts[2] = {};
        r->BuildFacingGeometryForEyes(eyes, both, starts);
        for (size_t e = 0; e < eyes.size(); ++e) {
            std::vector<RenderVertex> alone;
            r->BuildFacingGeometry(eyes[e], alone);
            const size_t end = e + 1 < eyes.size() ? starts[e + 1] : both.size();
            ASSERT_EQ(end - starts[e], alone.size()) << "eye " << e;
            ASSERT_EQ(starts[0], 3u);
            for (size_t k = 0; k < alone.size(); ++k) {
                const RenderVertex& a = both[starts[e] + k];
                const RenderVertex& b = alone[k];
                ASSERT_EQ(a.position, b.position) << "eye " << e << " vertex " << k;
                ASSERT_EQ(a.normal, b.normal);
                ASSERT_EQ(a.color.r, b.color.r);
                ASSERT_EQ(a.color.a, b.color.a);
                ASSERT_EQ(a.uv, b.uv);
                ASSERT_EQ(a.uv2, b.uv2);
            }
        }
    }
}

}  // namespace
}  // namespace engine
