#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "tests/render/RenderFixture.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/DemoScene.h"

namespace engine::testing {
namespace {

using auralume::testing::BuildDemoScene;

class DemoScenePixels : public RenderFixture {};

TEST_P(DemoScenePixels, ParticlesEmitAndTrailFollowsItsObject) {
    GameObject& root = BuildDemoScene(scene());
    const Image first = RenderFrames(30);
    auto* particles = root.Find("Particles")->GetComponent<ParticleSystem>();
    EXPECT_GT(particles->particleCount(), 50);
    EXPECT_LE(particles->particleCount(), 500);

    auto* trail = root.Find("Mover")->GetComponent<TrailRenderer>();
    ASSERT_GT(trail->positionCount(), 5);
    EXPECT_EQ(trail->GetPosition(0), root.Find("Mover")->transform().position());
    EXPECT_LT(glm::distance(trail->GetPosition(1), trail->GetPosition(0)), 1.0f);

    // Just behind the mover the ribbon is drawn (the very tip only half covers a pixel).
    const Camera* camera = root.Find("Camera")->GetComponent<Camera>();
    const Vec3 behind = (trail->GetPosition(2) + trail->GetPosition(3)) * 0.5f;
    const Vec3 head = camera->WorldToScreenPoint(behind, {kWidth, kHeight});
    EXPECT_GT(Brightness(PixelAt(first, static_cast<int>(head.x), static_cast<int>(head.y))), 100);

    const auto path =
        std::filesystem::path(AURALUME_RENDER_OUTPUT_DIR) /
        (std::string("demo_") + (GetParam() == GlApi::Gles30 ? "gles" : "core") + ".png");
    EXPECT_TRUE(window_->SaveScreenshot(path));
}

// Lines, trails and particles rebuild their geometry every frame; once the particle pool is full
// and the trail has its length, a frame must reuse every buffer instead of allocating.
TEST_P(DemoScenePixels, SteadyFramesAllocateNothing) {
    GameObject& root = BuildDemoScene(scene());
    // A mesh rewritten every frame, as a height field is.
    auto& surface = scene().CreateObject("Surface", &root).AddComponent<MeshRenderer>();
    surface.transform().SetPosition({240, 0, 280});
    surface.mesh = MakeSphereMesh();
    auto wobble = [&](int frame) {
        for (Vec3& v : surface.mesh->vertices) v.y += 0.001f * static_cast<float>(frame % 3 - 1);
        surface.mesh->MarkChanged();
    };
    for (int i = 0; i < 240; ++i) {
        wobble(i);
        engine_->RunFrame(1.0f / 60.0f);
    }
    size_t allocations = 0;
    {
        auralume::testing::AllocationScope scope;
        for (int i = 0; i < 30; ++i) {
            wobble(i);
            engine_->RunFrame(1.0f / 60.0f);
        }
        allocations = scope.count();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(window_->renderer().stats().dynamicBufferGrowths, 0);
}

INSTANTIATE_TEST_SUITE_P(BothApis, DemoScenePixels, ::testing::Values(GlApi::Core33, GlApi::Gles30),
                         ApiName);

}  // namespace
}  // namespace engine::testing
