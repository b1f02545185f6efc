#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessVolume.h"
#include "tests/render/RenderFixture.h"

namespace engine::testing {
namespace {

// Full-screen quads at one depth: with equal depth the later draw wins, so the centre pixel
// shows which renderer the frame drew last.
class DrawOrder : public RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (!window_) return;
        AddCamera("Camera", {0, 0, 0}, {0, 0, 0});
    }
    MeshRenderer& AddQuad(const char* name, Color color, int queue = kRenderQueueOpaque) {
        GameObject& o = scene().CreateObject(name);
        o.transform().SetPosition({0, 0, 5});
        o.transform().localScale = Vec3(40.0f);
        auto& r = o.AddComponent<MeshRenderer>();
        r.mesh = MakeQuadMesh();
        r.material.SetMainColor(color);
        r.material.renderQueue = queue;
        return r;
    }
    Rgb Centre() { return PixelAt(RenderFrames(), kWidth / 2, kHeight / 2); }
};

bool Is(Rgb c, int r, int g, int b) {
    return c.r == r && c.g == g && c.b == b;
}

TEST_P(DrawOrder, RenderQueueThenSortingOrderThenSceneOrder) {
    MeshRenderer& blue = AddQuad("Blue", Color(0, 0, 1), 2500);
    MeshRenderer& red = AddQuad("Red", Color(1, 0, 0), 2000);
    EXPECT_TRUE(Is(Centre(), 0, 0, 255)) << "the higher queue draws last though it came first";

    red.material.renderQueue = 2500;
    EXPECT_TRUE(Is(Centre(), 255, 0, 0)) << "same queue: scene order";
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Is(Centre(), 255, 0, 0)) << "and so every frame";

    blue.sortingOrder = 1;
    EXPECT_TRUE(Is(Centre(), 0, 0, 255)) << "a higher sorting order within the queue";
}

TEST_P(DrawOrder, PropertyBlockOverridesOneRendererOnly) {
    MeshRenderer& left = AddQuad("Left", Color(0, 1, 0));
    // At depth 20 a quarter of the screen's width is 20 tan 30 * 4/3 / 2 = 7.7 units.
    left.transform().SetPosition({-7.7f, 0, 20});
    left.transform().localScale = Vec3(6.0f);
    MeshRenderer& right = AddQuad("Right", Color(0, 1, 0));
    right.transform().SetPosition({7.7f, 0, 20});
    right.transform().localScale = Vec3(6.0f);
    right.material = left.material;  // the same material, as copies of one template have

    MaterialPropertyBlock block;
    block.SetColor("_Color", Color(1, 1, 0));
    right.SetPropertyBlock(block);
    const Image image = RenderFrames();
    // This camera is not turned: +x is on the right.
    EXPECT_TRUE(Is(PixelAt(image, kWidth / 2 - kWidth / 4, kHeight / 2), 0, 255, 0));
    EXPECT_TRUE(Is(PixelAt(image, kWidth / 2 + kWidth / 4, kHeight / 2), 255, 255, 0));
    EXPECT_EQ(right.material.color(), Color(0, 1, 0)) << "the block leaves the material alone";

    right.ClearPropertyBlock();
    EXPECT_TRUE(Is(PixelAt(RenderFrames(), kWidth / 2 + kWidth / 4, kHeight / 2), 0, 255, 0));
}

TEST_P(DrawOrder, CamerasDrawByDepthThenSceneOrder) {
    // Two more full-screen cameras that only clear: the one drawn last decides the picture.
    Camera& first = AddCamera("First", {0, 0, 0}, {0, 0, 0});
    first.clearColor = Color(1, 0, 0);
    Camera& second = AddCamera("Second", {0, 0, 0}, {0, 0, 0});
    second.clearColor = Color(0, 0, 1);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Is(Centre(), 0, 0, 255)) << "scene order, each frame";
    first.depth = 1.0f;
    EXPECT_TRUE(Is(Centre(), 255, 0, 0)) << "the deeper camera draws over the others";
    first.SetEnabled(false);
    EXPECT_TRUE(Is(Centre(), 0, 0, 255));
}

// A frame whose draws are all see-through needs no depth, so it neither clears nor tests it: the
// depth an earlier frame's opaque quad left must then hide nothing, straight to the window and
// through the glow's picture alike, and a later opaque frame must start from cleared depth again.
TEST_P(DrawOrder, DepthLeftByAnEarlierFrameHidesNothing) {
    for (bool glow : {false, true}) {
        SCOPED_TRACE(glow ? "with glow" : "without glow");
        auto& volume = scene().CreateObject("Volume").AddComponent<PostProcessVolume>();
        volume.bloom = {glow, 1.0f, 2.0f, Color::White()};
        MeshRenderer& near = AddQuad("Near", Color(1, 0, 0));
        near.transform().SetPosition({0, 0, 3});
        MeshRenderer& far = AddQuad("Far", Color(0, 1, 0), 3000);
        far.transform().SetPosition({0, 0, 10});
        far.material.blendMode = BlendMode::Alpha;
        EXPECT_TRUE(Is(Centre(), 255, 0, 0)) << "the opaque quad in front hides the other";
        near.SetEnabled(false);
        for (int i = 0; i < 2; ++i) EXPECT_TRUE(Is(Centre(), 0, 255, 0)) << "frame " << i;
        near.SetEnabled(true);
        EXPECT_TRUE(Is(Centre(), 255, 0, 0)) << "depth is cleared and used again";
        far.transform().SetPosition({0, 0, 2});
        EXPECT_TRUE(Is(Centre(), 0, 255, 0)) << "in front of the opaque quad now";
        scene().Destroy(near.gameObject());
        scene().Destroy(far.gameObject());
        scene().Destroy(volume.gameObject());
        RenderFrames();  // the objects go at the end of a frame
    }
}

INSTANTIATE_TEST_SUITE_P(BothApis, DrawOrder, ::testing::Values(GlApi::Core33, GlApi::Gles30),
                         ApiName);

}  // namespace
}  // namespace engine::testing
