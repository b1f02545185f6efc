#include <cmath>
#include <vector>

#include "engine/render/LineRenderer.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "tests/render/RenderFixture.h"

namespace engine::testing {
namespace {

// Lines that draw alike, one after another, are drawn by one call; the picture must stay the
// one of a call per line, blending order included.
class LineDrawMerging : public RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (!window_) return;
        AddCamera("Camera", {0, 0, 0}, {0, 0, 0});
    }

    // A half-transparent line through the middle of the picture, turned by `angle` degrees, with a
    // zig-zag so its strip bevels; the fans of lines cross, so their blending order shows.
    LineRenderer& AddLine(const char* name, float angle, Color color, int sortingOrder) {
        auto& line = scene().CreateObject(name).AddComponent<LineRenderer>();
        const float a = angle * 3.14159265f / 180.0f;
        std::vector<Vec3> points;
        for (int i = 0; i <= 12; ++i) {
            const float along = -6.0f + static_cast<float>(i);
            const float off = i % 3 == 0 ? 0.6f : 0.0f;
            points.push_back({along * std::cos(a) - off * std::sin(a),
                              along * std::sin(a) + off * std::cos(a), 10.0f});
        }
        line.SetPositions(points);
        line.SetColors(color, color);
        line.widthMultiplier = 1.2f;
        line.material.blendMode = BlendMode::Alpha;
        line.sortingOrder = sortingOrder;
        lines_.push_back(&line);
        return line;
    }

    // Identical values, but a block keeps a renderer out of any merged call.
    void DrawEachLineAlone() {
        MaterialPropertyBlock block;
        block.SetColor("_Color", Color::White());
        for (LineRenderer* line : lines_) line->SetPropertyBlock(block);
    }

    int Draws() const { return window_->renderer().stats().drawCalls; }

    std::vector<LineRenderer*> lines_;
};

TEST_P(LineDrawMerging, NeighboursInDrawOrderShareACallAndThePictureStays) {
    // Draw order (sorting order): d c, then the quad, then b a: scene order is reversed within
    // each pair, and the quad sits between the pairs.
    AddLine("a", 0.0f, Color(1.0f, 0.2f, 0.1f, 0.6f), 4);
    AddLine("b", 35.0f, Color(0.1f, 1.0f, 0.2f, 0.6f), 3);
    AddLine("c", 70.0f, Color(0.2f, 0.3f, 1.0f, 0.6f), 1);
    AddLine("d", 110.0f, Color(1.0f, 1.0f, 0.1f, 0.6f), 0);
    GameObject& q = scene().CreateObject("Quad");
    q.transform().SetPosition({0.0f, 0.0f, 10.0f});
    q.transform().localScale = Vec3(3.0f);
    auto& quad = q.AddComponent<MeshRenderer>();
    quad.mesh = MakeQuadMesh();
    quad.material = Material(shaders::kUnlitColor, BlendMode::Alpha);
    quad.material.SetMainColor(Color(1.0f, 0.0f, 1.0f, 0.5f));
    quad.sortingOrder = 2;

    const Image merged = RenderFrames(2);
    const int mergedDraws = Draws();
    DrawEachLineAlone();
    const Image alone = RenderFrames(2);
    EXPECT_EQ(Draws(), 5);
    EXPECT_EQ(mergedDraws, 3) << "d with c, the quad, b with a";
    ASSERT_EQ(merged.rgba.size(), alone.rgba.size());
    EXPECT_TRUE(merged.rgba == alone.rgba) << "one call per line draws the same picture";
    int lit = 0;
    for (int y = 0; y < merged.height; ++y)
        for (int x = 0; x < merged.width; ++x) lit += Brightness(PixelAt(merged, x, y)) > 0;
    EXPECT_GT(lit, merged.width * merged.height / 20) << "the lines show";
}

TEST_P(LineDrawMerging, LinesThatDrawDifferentlyKeepTheirOwnCalls) {
    // Cases: (what the middle line changes) — it splits the three into three calls.
    struct Case {
        const char* what;
        void (*change)(LineRenderer&);
    };
    const Case cases[] = {
        {"blend mode", [](LineRenderer& l) { l.material.blendMode = BlendMode::Additive; }},
        {"material colour", [](LineRenderer& l) { l.material.SetMainColor(Color(1, 1, 1, 0.5f)); }},
        {"shader", [](LineRenderer& l) { l.material.shader = shaders::kUnlitColor; }},
        {"a float", [](LineRenderer& l) { l.material.SetFloat("_Unused", 1.0f); }},
    };
    LineRenderer& first = AddLine("first", 0.0f, Color(1.0f, 0.2f, 0.1f, 0.6f), 0);
    LineRenderer& middle = AddLine("middle", 60.0f, Color(0.1f, 1.0f, 0.2f, 0.6f), 0);
    AddLine("last", 120.0f, Color(0.2f, 0.3f, 1.0f, 0.6f), 0);
    RenderFrames();
    EXPECT_EQ(Draws(), 1) << "alike and in scene order";
    for (const Case& c : cases) {
        middle.material = first.material;
        c.change(middle);
        RenderFrames();
        EXPECT_EQ(Draws(), 3) << c.what;
    }
    // A line with no points draws nothing and does not part its neighbours.
    middle.material = first.material;
    middle.SetPositionCount(0);
    RenderFrames();
    EXPECT_EQ(Draws(), 1);
}

INSTANTIATE_TEST_SUITE_P(BothApis, LineDrawMerging, ::testing::Values(GlApi::Core33, GlApi::Gles30),
                         ApiName);

}  // namespace
}  // namespace engine::testing
