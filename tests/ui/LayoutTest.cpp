/*
 * Builds small element trees under the fixture's canvas, runs a layout pass and compares the
 * resulting screen rectangles, draw list and hit tests with values worked out by hand. Rectangles,
 * quads and hits reflect the last pass, so the tests call Layout again after each change before
 * reading them. Screen y grows upwards. Where a test sets no screen size, the expected numbers
 * take the screen centre as (640, 320) and one unit as one pixel.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "tests/ui/UiTestSupport.h"

namespace engine::ui::testing {
namespace {

using LayoutTest = UiFixture;

TEST_F(LayoutTest, AnchorsPivotAndScaleByHeight) {
    // A 1280 x 720 screen with a 640-unit reference: 1.125 pixels per unit, 1137.8 units wide.
    ui.SetScreenSize({1280.0f, 720.0f});
    GameObject& bar = scene.CreateObject("Bar", canvas);
    auto& r = bar.AddComponent<RectTransform>();
    r.anchorMin = {0.0f, 0.0f};
    r.anchorMax = {1.0f, 0.0f};
    r.pivot = {0.5f, 0.0f};
    r.anchoredPosition = {0.0f, 10.0f};
    // With the anchors spread across the parent's width, the x value is added to that width:
    // 1137.8 - 24 = 1113.8 units, or 12 units free on each side. The y anchors coincide, so 100 is
    // the height itself.
    r.sizeDelta = {-24.0f, 100.0f};
    GameObject& corner = Element("Corner", &bar, {1.0f, 1.0f}, {-5.0f, -5.0f}, {20.0f, 10.0f});
    ui.Layout(scene);

    EXPECT_NEAR(r.rect().width(), 1280.0f / 1.125f - 24.0f, 1e-3f);
    EXPECT_FLOAT_EQ(r.screenRect().min.y, 10.0f * 1.125f);
    EXPECT_FLOAT_EQ(r.screenRect().max.x, 1280.0f - 12.0f * 1.125f);
    // The insets add up: 12 units from the bar and 5 from the corner give 17. Vertically the bar
    // ends at 10 + 100 = 110 units, and the corner stops 5 below that.
    const auto& cr = Get<RectTransform>(corner);
    EXPECT_NEAR(cr.screenRect().max.x, 1280.0f - 17.0f * 1.125f, 1e-3f);
    EXPECT_NEAR(cr.screenRect().max.y, (110.0f - 5.0f) * 1.125f, 1e-3f);

    // The pop-in scale shrinks about the pivot (the bottom centre of the bar).
    bar.transform().localScale = {0.5f, 0.5f, 1.0f};
    ui.Layout(scene);
    EXPECT_FLOAT_EQ(r.screenRect().min.y, 10.0f * 1.125f);
    EXPECT_NEAR(r.screenRect().center().x, 640.0f, 1e-3f);
    EXPECT_NEAR(r.screenRect().width(), (1280.0f - 24.0f * 1.125f) * 0.5f, 1e-2f);
}

TEST_F(LayoutTest, ANarrowScreenScalesByWidthToKeepTheMinimumWidth) {
    auto& scaler = Get<CanvasScaler>(*canvas);
    scaler.minimumWidth = 860.0f;
    struct Case {
        Vec2 screen;
        float scale;
    };
    // The scale is the smaller of height / 640 and width / 860. For 1024 x 768 that is 1.191
    // instead of 1.2, which makes the canvas exactly 860 units wide.
    const Case cases[] = {
        {{1280.0f, 720.0f}, 720.0f / 640.0f},   // wide enough: by height
        {{1024.0f, 768.0f}, 1024.0f / 860.0f},  // 4:3 would be 853 units wide
        {{800.0f, 480.0f}, 480.0f / 640.0f},
    };
    for (const Case& c : cases) {
        ui.SetScreenSize(c.screen);
        ui.Layout(scene);
        EXPECT_FLOAT_EQ(Get<Canvas>(*canvas).scaleFactor(), c.scale);
        // The tolerance is for the case limited by width, where the size equals the minimum and
        // rounding may fall just below it.
        EXPECT_GE(Get<Canvas>(*canvas).size().x, 860.0f - 1e-3f);
    }
}

TEST_F(LayoutTest, ALocalPositionSetByHandMovesTheElement) {
    GameObject& o = Element("Button", nullptr, Vec2(0.5f), {0.0f, 0.0f}, {40.0f, 40.0f});
    ui.Layout(scene);
    // The local position counts from the canvas's lower left corner while the anchor is at its
    // centre, so x = 560 has to come back as an anchored -80.
    o.transform().localPosition = {640.0f - 80.0f, 320.0f, 0.0f};
    ui.Layout(scene);
    const auto& r = Get<RectTransform>(o);
    EXPECT_FLOAT_EQ(r.anchoredPosition.x, -80.0f);
    EXPECT_FLOAT_EQ(r.screenRect().center().x, 560.0f);
    // A further pass must neither undo the move nor apply it twice.
    ui.Layout(scene);
    EXPECT_FLOAT_EQ(r.screenRect().center().x, 560.0f);
}

TEST_F(LayoutTest, RowsShareTheirSpaceAndFitTheirContent) {
    GameObject& row = Element("Row", nullptr, Vec2(0.5f), Vec2(0.0f), {300.0f, 40.0f});
    auto& group = row.AddComponent<LayoutGroup>();
    group.spacing = 10.0f;
    group.padding = {5.0f, 0.0f, 5.0f, 0.0f};
    GameObject& a = Element("A", &row, Vec2(0.5f), Vec2(0.0f), {40.0f, 40.0f});
    GameObject& grow = Element("Grow", &row, Vec2(0.5f), Vec2(0.0f), {10.0f, 20.0f});
    grow.AddComponent<LayoutElement>().flexibleWidth = 1.0f;
    // An inactive child takes neither width nor a gap; its 500 units would otherwise overflow the
    // row.
    GameObject& hidden = Element("Hidden", &row, Vec2(0.5f), Vec2(0.0f), {500.0f, 20.0f});
    hidden.SetActive(false);
    GameObject& b = Element("B", &row, Vec2(0.5f), Vec2(0.0f), {60.0f, 30.0f});
    ui.Layout(scene);
    auto screen = [](GameObject& o) { return Get<RectTransform>(o).screenRect(); };
    const float left = 640.0f - 150.0f;
    EXPECT_FLOAT_EQ(screen(a).min.x, left + 5.0f);
    EXPECT_FLOAT_EQ(screen(grow).min.x, left + 55.0f);
    // The row's 300 less 10 padding, 40 and 60 for the fixed children and two gaps of 10 leaves
    // 170 for the flexible one.
    EXPECT_FLOAT_EQ(screen(grow).width(), 300.0f - 10.0f - 40.0f - 60.0f - 20.0f);
    EXPECT_FLOAT_EQ(screen(b).max.x, left + 295.0f);
    EXPECT_FLOAT_EQ(screen(b).center().y, 320.0f);

    group.fitContent = true;
    // Without flexibility the child counts with its own width of 10, not the 170 the previous pass
    // gave it, so the row shrinks to 140.
    Get<LayoutElement>(grow).flexibleWidth = 0.0f;
    ui.Layout(scene);
    EXPECT_FLOAT_EQ(Get<RectTransform>(row).rect().width(), 5 + 40 + 10 + 10 + 10 + 60 + 5);
}

TEST_F(LayoutTest, GroupAlphaMultipliesDownAndInactiveDrawsNothing) {
    GameObject& panel = Element("Panel", nullptr, Vec2(0.5f), Vec2(0.0f), {200.0f, 200.0f});
    panel.AddComponent<CanvasGroup>().alpha = 0.5f;
    GameObject& inner = Element("Inner", &panel, Vec2(0.5f), Vec2(0.0f), {100.0f, 100.0f});
    inner.AddComponent<CanvasGroup>().alpha = 0.4f;
    GameObject& leaf = Element("Leaf", &inner, Vec2(0.5f), Vec2(0.0f), {50.0f, 50.0f});
    auto& image = leaf.AddComponent<Image>();
    image.color = {1.0f, 1.0f, 1.0f, 0.5f};
    image.raycastTarget = true;

    // The group multiplies its own alpha with that of the group above: 0.5 * 0.4 = 0.2. The
    // image's own 0.5 then makes 0.1 in the vertices.
    EXPECT_FLOAT_EQ(Get<CanvasGroup>(inner).EffectiveAlpha(), 0.2f);
    ui.Layout(scene);
    const DrawList& list = ui.BuildDrawList();
    // Panel and Inner carry no image, so the leaf gives the only quad.
    ASSERT_EQ(list.quadCount(), 1u);
    EXPECT_FLOAT_EQ(list.vertices()[0].color.a, 0.1f);
    EXPECT_EQ(ui.HitTest({640.0f, 320.0f}), &leaf);

    // Switching off a parent also removes the leaf below it, from drawing and from hit testing.
    inner.SetActive(false);
    ui.Layout(scene);
    EXPECT_EQ(ui.BuildDrawList().quadCount(), 0u);
    EXPECT_EQ(ui.HitTest({640.0f, 320.0f}), nullptr);

    // A fully faded group draws nothing but still holds its presses unless it lets them pass.
    inner.SetActive(true);
    Get<CanvasGroup>(panel).alpha = 0.0f;
    ui.Layout(scene);
    EXPECT_EQ(ui.BuildDrawList().quadCount(), 0u);
    EXPECT_EQ(ui.HitTest({640.0f, 320.0f}), &leaf);
    // Set on the outer group, this reaches the leaf through the inner group, which keeps its own
    // setting.
    Get<CanvasGroup>(panel).blocksRaycasts = false;
    ui.Layout(scene);
    EXPECT_EQ(ui.HitTest({640.0f, 320.0f}), nullptr);
}

TEST_F(LayoutTest, SlicedImagesKeepTheirCornersAndCanvasesDrawInOrder) {
    GameObject& panel = Element("Panel", nullptr, Vec2(0.5f), Vec2(0.0f), {300.0f, 100.0f});
    auto& image = panel.AddComponent<Image>();
    image.sprite = "ui_rounded";
    image.type = ImageType::Sliced;
    GameObject& top = scene.CreateObject("Top");
    top.AddComponent<Canvas>().sortingOrder = 5;
    top.AddComponent<CanvasScaler>().referenceHeight = 640.0f;
    // Black, so that a red value of 0 identifies this quad in the vertex list.
    scene.CreateObject("Marker", &top).AddComponent<Image>().color = Color::Black();
    Get<Canvas>(*canvas).sortingOrder = 1;
    ui.Layout(scene);
    const DrawList& list = ui.BuildDrawList();
    // Nine quads for the sliced panel and one for the marker. At four vertices each, the marker
    // starts at index 36.
    ASSERT_EQ(list.quadCount(), 10u);
    // The lower left corner quad keeps the sprite's border (34 px at 4 px per unit).
    const auto& v = list.vertices();
    // The width is 34 / 4 = 8.5 units, however wide the panel is.
    EXPECT_FLOAT_EQ(v[1].position.x - v[0].position.x, 8.5f);
    EXPECT_FLOAT_EQ(v[36].color.r, 0.0f);  // the later-sorting canvas comes last
}

}  // namespace
}  // namespace engine::ui::testing
