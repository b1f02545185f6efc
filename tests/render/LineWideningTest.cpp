#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/render/LineRenderer.h"
#include "tests/render/RenderFixture.h"

namespace engine::testing {
namespace {

// The same line built on the CPU, per eye, into the frame's facing geometry.
class CpuWidenedLine : public LineRenderer {
  public:
    bool widensOnGpu() const override { return false; }
};

class LineWidening : public RenderFixture {
  protected:
    // Both eyes of the split screen, looking at the lines from a little above and aside, so
    // joins turn by different angles on screen than in the plane the lines lie in.
    void AddEyes() {
        for (int eye = 0; eye < 2; ++eye) {
            GameObject& o = scene().CreateObject(eye == 0 ? "Left" : "Right");
            o.transform().SetPosition({eye == 0 ? -3.0f : 3.0f, 6.0f, -40.0f});
            o.transform().SetEulerAngles({8.0f, 0.0f, 0.0f});
            auto& camera = o.AddComponent<Camera>();
            camera.viewport = {eye == 0 ? 0.0f : 0.5f, 0.0f, 0.5f, 1.0f};
        }
    }

    // A spectrum-like zig-zag with sharp and gentle turns, a repeated point, a width curve and a
    // fading gradient, and a spiral that turns away from the eyes and back.
    template <typename Kind>
    void AddLines() {
        std::vector<Vec3> zigzag;
        for (int i = 0; i < 40; ++i) {
            const float x = -14.0f + 0.7f * static_cast<float>(i);
            const float y = (i % 2 ? 1.0f : -1.0f) * (1.0f + 4.0f * std::abs(std::sin(0.4f * i)));
            zigzag.push_back({x, y, 0.0f});
            if (i == 17) zigzag.push_back(zigzag.back());
        }
        auto& a = scene().CreateObject("Zigzag").AddComponent<Kind>();
        a.SetPositions(zigzag);
        a.SetColors(Color(1.0f, 0.4f, 0.1f, 1.0f), Color(0.2f, 0.6f, 1.0f, 0.5f));
        a.SetWidths(0.9f, 0.3f);
        std::vector<Vec3> spiral;
        for (int i = 0; i < 120; ++i) {
            const float t = 0.15f * static_cast<float>(i);
            spiral.push_back({6.0f * std::cos(t), -8.0f + 0.12f * i, 10.0f * std::sin(t)});
        }
        auto& b = scene().CreateObject("Spiral").AddComponent<Kind>();
        b.SetPositions(spiral);
        b.SetColors(Color::White(), Color::White());
        b.widthMultiplier = 0.5f;
    }
};

// Widening in the vertex stage draws what the CPU's widening draws, for both eyes: the same
// joins, bevels and fades, with at most rounding at the edges.
TEST_P(LineWidening, VertexStageDrawsTheCpuStrip) {
    AddEyes();
    AddLines<LineRenderer>();
    const Image gpu = RenderFrames(2);
    EXPECT_GT(window_->renderer().stats().dynamicVertices, 0u);
    for (auto& root : scene().roots())
        if (root->GetComponent<LineRenderer>()) scene().Destroy(*root);
    RenderFrames();
    AddLines<CpuWidenedLine>();
    const Image cpu = RenderFrames(2);
    ASSERT_EQ(gpu.rgba.size(), cpu.rgba.size());
    const PictureComparison c = ComparePictures(cpu, gpu, 24);
    // Both halves show lines, and only edge pixels may round the other way.
    EXPECT_GT(c.lit, gpu.width * gpu.height / 20);
    EXPECT_LT(c.differing, c.lit / 100) << c.differing << " of " << c.lit << " lit pixels differ";
}

INSTANTIATE_TEST_SUITE_P(BothApis, LineWidening, ::testing::Values(GlApi::Core33, GlApi::Gles30),
                         ApiName);

}  // namespace
}  // namespace engine::testing
