#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/render/RenderFixture.h"
#include "tests/support/AllocationCounter.h"

namespace engine::testing {
namespace {

class UiPixels : public RenderFixture {
  protected:
    // A canvas of 320 x 240 units over the 320 x 240 window.
    GameObject& Canvas() {
        GameObject& c = scene().CreateObject("Canvas");
        c.AddComponent<ui::Canvas>();
        c.AddComponent<ui::CanvasScaler>().referenceHeight = 240.0f;
        return c;
    }
    GameObject& Box(GameObject& parent, const char* name, Vec2 min, Vec2 size, Color color) {
        GameObject& o = scene().CreateObject(name, &parent);
        auto& r = o.AddComponent<ui::RectTransform>();
        r.SetAnchor({0.0f, 0.0f});
        r.anchoredPosition = min;
        r.sizeDelta = size;
        o.AddComponent<ui::Image>().color = color;
        return o;
    }
};

// The interface lies over the 3D picture: images in their rectangles with their group's alpha,
// text in its colour, and a scroll view's children cut at its edge.
TEST_P(UiPixels, ImagesTextAndClipsDrawOverTheView) {
    AddCamera("Camera", {0, 0, -10}, {0, 0, 0}).clearColor = {0.0f, 0.0f, 1.0f, 1.0f};
    GameObject& canvas = Canvas();
    Box(canvas, "Red", {20, 20}, {60, 40}, {1, 0, 0, 1});
    GameObject& faded = Box(canvas, "Faded", {100, 20}, {60, 40}, {1, 1, 1, 1});
    faded.AddComponent<ui::CanvasGroup>().alpha = 0.5f;

    GameObject& label = scene().CreateObject("Label", &canvas);
    auto& lr = label.AddComponent<ui::RectTransform>();
    lr.SetAnchor({0.0f, 0.0f});
    lr.anchoredPosition = {20, 120};
    lr.sizeDelta = {200, 60};
    auto& text = label.AddComponent<ui::Text>();
    text.text = "<color=yellow>WWWW</color>";
    text.fontSize = 48.0f;
    text.alignment = ui::TextAlignment::Left;

    GameObject& view = Box(canvas, "View", {200, 20}, {60, 60}, {0, 0, 0, 1});
    auto& scroll = view.AddComponent<ui::ScrollView>();
    GameObject& content = Box(view, "Content", {0, 0}, {100, 60}, {0, 1, 0, 1});
    scroll.content = content.GetComponent<ui::RectTransform>();

    const Image frame = RenderFrames(2);
    const Rgb red = PixelAt(frame, 50, 40);
    EXPECT_GT(red.r, 240);
    EXPECT_LT(red.b, 10);
    const Rgb half = PixelAt(frame, 130, 40);  // white at one half over blue
    EXPECT_NEAR(half.r, 128, 12);
    EXPECT_GT(half.b, 240);
    const Rgb outside = PixelAt(frame, 10, 10);
    EXPECT_GT(outside.b, 240);
    EXPECT_LT(outside.r, 10);

    int yellow = 0;
    for (int x = 20; x < 220; ++x)
        for (int y = 120; y < 180; ++y) {
            const Rgb p = PixelAt(frame, x, y);
            yellow += p.r > 200 && p.g > 200 && p.b < 60;
        }
    EXPECT_GT(yellow, 200) << "the glyphs are drawn in their tag's colour";

    EXPECT_GT(PixelAt(frame, 240, 50).g, 240);  // content inside the view
    const Rgb cut = PixelAt(frame, 280, 50);    // content beyond the view's edge is clipped
    EXPECT_LT(cut.g, 10);
    EXPECT_GT(cut.b, 240);
}

// The interface is kept between frames and drawn again only where it changed: a steady one is
// not redrawn, yet a box that moves leaves nothing at its old place, a colour change shows, and
// the 3D view keeps changing under an unchanged interface.
TEST_P(UiPixels, KeptInterfaceFollowsEveryChangeAndOnlyThen) {
    Camera& camera = AddCamera("Camera", {0, 0, -10}, {0, 0, 0});
    camera.clearColor = {0.0f, 0.0f, 1.0f, 1.0f};
    GameObject& canvas = Canvas();
    // A faint backdrop keeps every place covered, so a stale picture anywhere would show.
    Box(canvas, "Backdrop", {0, 0}, {320, 240}, {0, 0, 0, 0.25f});
    GameObject& still = Box(canvas, "Still", {200, 150}, {60, 40}, {0, 1, 0, 1});
    GameObject& moving = Box(canvas, "Moving", {20, 20}, {40, 40}, {1, 0, 0, 1});
    auto yellowView = [](Rgb p) { return p.r > 170 && p.r < 210 && p.g == p.r && p.b < 10; };
    RenderFrames(2);
    const auto& stats = window_->renderer().stats();
    RenderFrames();
    EXPECT_FALSE(stats.interfaceRedrawn) << "nothing changed";
    Image frame = RenderFrames();
    EXPECT_GT(PixelAt(frame, 40, 40).r, 240) << "kept, still shown";
    EXPECT_GT(PixelAt(frame, 230, 170).g, 240);

    camera.clearColor = {1.0f, 1.0f, 0.0f, 1.0f};
    frame = RenderFrames();
    EXPECT_FALSE(stats.interfaceRedrawn);
    EXPECT_TRUE(yellowView(PixelAt(frame, 10, 10))) << "the view changes beneath it";

    moving.GetComponent<ui::RectTransform>()->anchoredPosition = {100, 60};
    frame = RenderFrames();
    EXPECT_TRUE(stats.interfaceRedrawn);
    EXPECT_TRUE(yellowView(PixelAt(frame, 30, 30))) << "no trace at the old place";
    EXPECT_GT(PixelAt(frame, 120, 80).r, 240);
    EXPECT_LT(PixelAt(frame, 120, 80).g, 10);
    EXPECT_GT(PixelAt(frame, 230, 170).g, 240) << "the unchanged box stays";

    still.GetComponent<ui::Image>()->color = {1, 1, 1, 1};
    frame = RenderFrames();
    const Rgb white = PixelAt(frame, 230, 170);
    EXPECT_TRUE(white.r > 240 && white.g > 240 && white.b > 240) << "a new colour shows";

    still.SetActive(false);
    moving.SetActive(false);
    frame = RenderFrames();
    EXPECT_TRUE(yellowView(PixelAt(frame, 230, 170))) << "hidden boxes are gone";
    EXPECT_TRUE(yellowView(PixelAt(frame, 120, 80)));
}

// The kept picture goes over the frame once everywhere it shows and nowhere else: translucent
// boxes of uneven sizes and places, side by side, stacked, and stepped (rows of different
// widths), each blend over the view exactly once, their edges included, and the gaps between
// them show the view untouched.
TEST_P(UiPixels, KeptInterfaceLiesOverTheViewOnceWhereItShows) {
    AddCamera("Camera", {0, 0, -10}, {0, 0, 0}).clearColor = {0.0f, 0.0f, 1.0f, 1.0f};
    GameObject& canvas = Canvas();
    const Color half{1, 1, 1, 0.5f};
    Box(canvas, "Wide", {13, 21}, {203, 37}, half);
    Box(canvas, "Narrow", {13, 58}, {61, 29}, half);  // right on top of the wide one's left end
    Box(canvas, "Apart", {251, 150}, {45, 45}, half);
    Box(canvas, "Stacked", {270, 171}, {9, 9}, half);  // over the one apart
    RenderFrames(2);
    const Image frame = RenderFrames();
    EXPECT_FALSE(window_->renderer().stats().interfaceRedrawn);
    struct Case {
        int x, y, layers;
        const char* where;
    };
    const Case cases[] = {
        {14, 22, 1, "the wide box's first pixel"},
        {215, 57, 1, "its last pixel"},
        {120, 40, 1, "its middle"},
        {14, 86, 1, "the narrow box's top corner"},
        {73, 59, 1, "the narrow box's far end"},
        {74, 59, 0, "beside the narrow box"},
        {216, 40, 0, "just past the wide box"},
        {12, 40, 0, "just before it"},
        {120, 20, 0, "just below it"},
        {252, 151, 1, "the box apart"},
        {274, 175, 2, "the box stacked on it"},
        {230, 100, 0, "between them"},
        {297, 190, 0, "beside the box apart"},
    };
    for (const Case& c : cases) {
        // White at half alpha over blue, once: 128 red; twice: 191.
        const int red[] = {0, 128, 191};
        const Rgb p = PixelAt(frame, c.x, c.y);
        EXPECT_NEAR(p.r, red[c.layers], 12) << c.where;
        EXPECT_GT(p.b, 240) << c.where;
    }
}

// An interface that shows nothing at first (faded out, as at a start) keeps no picture until it
// does; a steady invisible one is not drawn again, and once it shows it is drawn whole, the
// parts that never changed included.
TEST_P(UiPixels, InterfaceShowingNothingYetAppearsWhole) {
    Camera& camera = AddCamera("Camera", {0, 0, -10}, {0, 0, 0});
    camera.clearColor = {0.0f, 0.0f, 1.0f, 1.0f};
    GameObject& canvas = Canvas();
    auto& group = canvas.AddComponent<ui::CanvasGroup>();
    group.alpha = 0.0f;
    Box(canvas, "Still", {200, 150}, {60, 40}, {0, 1, 0, 1});
    GameObject& late = Box(canvas, "Late", {20, 20}, {40, 40}, {1, 0, 0, 1});
    late.SetActive(false);
    Image frame = RenderFrames(2);
    const auto& stats = window_->renderer().stats();
    EXPECT_FALSE(stats.interfaceRedrawn) << "nothing changed";
    EXPECT_GT(PixelAt(frame, 230, 170).b, 240) << "nothing shows";
    EXPECT_LT(PixelAt(frame, 230, 170).g, 10);

    camera.clearColor = {1.0f, 1.0f, 0.0f, 1.0f};
    frame = RenderFrames();
    EXPECT_GT(PixelAt(frame, 230, 170).r, 240) << "the view changes beneath it";

    late.SetActive(true);
    frame = RenderFrames();
    EXPECT_GT(PixelAt(frame, 40, 40).g, 240) << "a new box without alpha shows nothing either";

    group.alpha = 1.0f;
    frame = RenderFrames();
    EXPECT_TRUE(stats.interfaceRedrawn);
    EXPECT_GT(PixelAt(frame, 230, 170).g, 240) << "the box that never changed shows";
    EXPECT_LT(PixelAt(frame, 230, 170).r, 10);
    EXPECT_GT(PixelAt(frame, 40, 40).r, 240);
    EXPECT_LT(PixelAt(frame, 40, 40).g, 10);
    EXPECT_GT(PixelAt(frame, 100, 100).g, 240) << "yellow view elsewhere";
    EXPECT_LT(PixelAt(frame, 100, 100).b, 10);
}

// A text that changes to glyphs the font has not drawn before adds them to the atlas: the kept
// picture is then drawn again only where the text changed, and must come out as a whole redraw
// would, the other text (from the same atlas) included.
TEST_P(UiPixels, GlyphsAddedToTheAtlasKeepTheRestOfTheKeptPicture) {
    AddCamera("Camera", {0, 0, -10}, {0, 0, 0}).clearColor = {0.0f, 0.0f, 1.0f, 1.0f};
    GameObject& canvas = Canvas();
    auto label = [&](const char* name, Vec2 at, const char* text) -> ui::Text& {
        GameObject& o = scene().CreateObject(name, &canvas);
        auto& r = o.AddComponent<ui::RectTransform>();
        r.SetAnchor({0.0f, 0.0f});
        r.anchoredPosition = at;
        r.sizeDelta = {200, 60};
        auto& t = o.AddComponent<ui::Text>();
        t.text = text;
        t.fontSize = 40.0f;
        t.alignment = ui::TextAlignment::Left;
        return t;
    };
    label("Steady", {20, 150}, "AWAW");
    ui::Text& time = label("Time", {20, 40}, "12");
    RenderFrames(2);
    time.text = "34";  // as many glyphs, none of them drawn before
    const Image partly = RenderFrames();
    // A box appearing changes the picture's make-up, which redraws all of it.
    GameObject& box = Box(canvas, "Box", {290, 5}, {10, 10}, {1, 0, 0, 1});
    RenderFrames();
    box.SetActive(false);
    const Image whole = RenderFrames();
    const PictureComparison c = ComparePictures(partly, whole, 0, 3 * 250);
    EXPECT_EQ(c.differing, 0);
    int lit = 0;
    for (int x = 20; x < 120; ++x)
        for (int y = 40; y < 100; ++y) lit += PixelAt(partly, x, y).r > 200;
    EXPECT_GT(lit, 50) << "the new digits show";
}

// Once laid out and drawn, a shown interface with an element moving every frame reuses its
// buffers: no frame allocates, whether the kept picture is redrawn or only laid over the view.
TEST_P(UiPixels, SteadyFramesWithAMovingElementAllocateNothing) {
    AddCamera("Camera", {0, 0, -10}, {0, 0, 0}).clearColor = {0.0f, 0.0f, 1.0f, 1.0f};
    GameObject& canvas = Canvas();
    Box(canvas, "Backdrop", {0, 0}, {320, 240}, {0, 0, 0, 0.25f});
    Box(canvas, "Still", {200, 150}, {60, 40}, {0, 1, 0, 1});
    auto& moving =
        *Box(canvas, "Moving", {20, 20}, {40, 40}, {1, 0, 0, 1}).GetComponent<ui::RectTransform>();
    // A progress slider set every frame, its listener heard each time.
    auto& slider =
        Box(canvas, "Progress", {20, 200}, {200, 10}, {1, 1, 1, 1}).AddComponent<ui::Slider>();
    int heard = 0;
    slider.AddListener([&heard](float) { ++heard; });
    // A panel built hidden keeps its components waiting for their first Start.
    GameObject& hidden = Box(canvas, "Hidden", {100, 100}, {20, 20}, {1, 1, 0, 1});
    hidden.SetActive(false);
    auto step = [&](int frame) {
        moving.anchoredPosition = {20.0f + static_cast<float>(frame % 50), 20.0f};
        slider.SetValue(static_cast<float>(frame % 50) / 50.0f);
        engine_->RunFrame(1.0f / 60.0f);
    };
    for (int i = 0; i < 60; ++i) step(i);
    size_t allocations = 0;
    {
        auralume::testing::AllocationScope scope;
        for (int i = 0; i < 30; ++i) step(i);
        for (int i = 0; i < 5; ++i) engine_->RunFrame(1.0f / 60.0f);
        allocations = scope.count();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_GT(heard, 80);
}

INSTANTIATE_TEST_SUITE_P(BothApis, UiPixels, ::testing::Values(GlApi::Core33, GlApi::Gles30),
                         ApiName);

}  // namespace
}  // namespace engine::testing
