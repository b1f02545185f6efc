/*
 * Exercises sliders and buttons both by direct calls and by pointer events sent through the UI
 * system. The tests check the values and the callbacks they cause, and whether a press is kept by
 * the UI or left for the app.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "tests/ui/UiTestSupport.h"

namespace engine::ui::testing {
namespace {

using WidgetTest = UiFixture;

TEST_F(WidgetTest, SliderNotifiesOnlyRealChangesAndSetsSilentlyOnRequest) {
    GameObject& o = Element("Slider", nullptr, Vec2(0.5f), Vec2(0.0f), {200.0f, 20.0f});
    auto& slider = o.AddComponent<Slider>();
    slider.minValue = 10.0f;
    slider.maxValue = 20.0f;
    std::vector<float> heard;
    slider.AddListener([&](float v) { heard.push_back(v); });

    slider.SetValueWithoutNotify(15.0f);
    // 15 lies halfway through the range 10 to 20.
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.5f);
    slider.SetNormalizedValueWithoutNotify(1.0f);
    EXPECT_TRUE(heard.empty());

    slider.SetValue(12.0f);
    slider.SetValue(12.0f);  // no change, no event
    slider.SetValue(99.0f);  // clamped
    slider.SetNormalizedValue(0.0f);
    // Four calls give three events: 12, then 99 held to the maximum of 20, then normalized 0,
    // which is the minimum of 10. The silent calls above left the slider at 20, so 12 counts as a
    // change.
    EXPECT_EQ(heard, (std::vector<float>{12.0f, 20.0f, 10.0f}));

    // The user's path respects interactable, up the groups too.
    o.AddComponent<CanvasGroup>().interactable = false;
    // Either flag alone is enough to refuse the user: first the group's, then the slider's own
    // with the group enabled again.
    EXPECT_FALSE(slider.SetValueAsUser(15.0f));
    Get<CanvasGroup>(o).interactable = true;
    slider.interactable = false;
    EXPECT_FALSE(slider.SetValueAsUser(15.0f));
    slider.interactable = true;
    EXPECT_TRUE(slider.SetValueAsUser(15.0f));
    EXPECT_EQ(heard.back(), 15.0f);
}

TEST_F(WidgetTest, DraggingASliderMovesItsValueAndFill) {
    GameObject& o = Element("Slider", nullptr, {0.0f, 0.0f}, {100.0f, 100.0f}, {200.0f, 20.0f});
    auto& slider = o.AddComponent<Slider>();
    GameObject& area = Element("Fill Area", &o, Vec2(0.5f), Vec2(0.0f), Vec2(0.0f));
    // The area stretches over the slider and the fill over the area, so a full fill ends at the
    // slider's right edge.
    Get<RectTransform>(area).Stretch();
    GameObject& fill = Element("Fill", &area, Vec2(0.5f), Vec2(0.0f), Vec2(0.0f));
    slider.fillRect = fill.GetComponent<RectTransform>();
    slider.fillRect->Stretch();
    std::vector<float> heard;
    slider.AddListener([&](float v) { heard.push_back(v); });
    // Lays the slider out before the first press needs its rectangle.
    Frame();

    // The slider spans x from 100 to 300, so a press at 150 is (150 - 100) / 200 = 0.25.
    input.PointerDown(Input::kPrimary, {150.0f, 110.0f});
    Frame();
    EXPECT_NEAR(slider.value(), 0.25f, 1e-4f);
    EXPECT_TRUE(slider.pressed());
    input.PointerMove({400.0f, 300.0f});  // past the end, off the slider: still dragging
    Frame();
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
    // The right edge is already current here because Frame lays out again after the input is
    // processed.
    EXPECT_FLOAT_EQ(Get<RectTransform>(fill).screenRect().max.x, 300.0f);
    input.PointerUp(Input::kPrimary, {400.0f, 300.0f});
    Frame();
    EXPECT_FALSE(slider.pressed());
    // One event for 0.25 and one for 1; releasing at the same spot changes nothing and adds none.
    EXPECT_EQ(heard.size(), 2u);

    slider.interactable = false;
    // If accepted, this press near the left end would pull the value down to 0.05.
    input.PointerDown(Input::kPrimary, {110.0f, 110.0f});
    Frame();
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
}

TEST_F(WidgetTest, PressesOnTheUiAreClaimedAndOthersReachTheApp) {
    GameObject& o = Element("Button", nullptr, {0.0f, 0.0f}, {100.0f, 100.0f}, {80.0f, 40.0f});
    auto& button = o.AddComponent<Button>();
    o.AddComponent<Image>();
    int clicks = 0;
    button.AddListener([&] { ++clicks; });
    GameObject& label = Element("Label", nullptr, {0.0f, 0.0f}, {400.0f, 100.0f}, {80.0f, 40.0f});
    label.AddComponent<Image>();  // a picture that takes no presses
    Frame();

    struct Case {
        Vec2 press, release;
        bool claimed;
        int clicks;
    };
    // The button covers x 100 to 180 and y 100 to 140, and the picture starts at x 400. The claim
    // is decided where the press begins, and a click needs the release on the button as well.
    const Case cases[] = {
        {{140.0f, 120.0f}, {140.0f, 120.0f}, true, 1},   // tap on the button
        {{140.0f, 120.0f}, {300.0f, 300.0f}, true, 0},   // pressed, released elsewhere
        {{440.0f, 120.0f}, {440.0f, 120.0f}, false, 0},  // on a plain picture: the app's
        {{900.0f, 500.0f}, {140.0f, 120.0f}, false, 0},  // open view, released on the button
    };
    for (const Case& c : cases) {
        clicks = 0;
        input.PointerDown(Input::kPrimary, c.press);
        // The steps of Frame are run by hand here, because its NewFrame would end the press edge
        // before the checks could read it. ProcessInput must come before them, since it makes the
        // claim that hides the button from the app; the raw query still sees the press.
        ui.Layout(scene);
        ui.ProcessInput(input, 1.0f / 60.0f);
        EXPECT_EQ(input.GetMouseButtonDown(Input::kPrimary), !c.claimed);
        EXPECT_TRUE(input.RawButtonDown(Input::kPrimary));
        input.NewFrame();
        input.PointerMove(c.release);
        Frame();
        // The claim holds for the whole drag, even with the pointer now away from the button.
        EXPECT_EQ(input.GetMouseButton(Input::kPrimary), !c.claimed);
        input.PointerUp(Input::kPrimary, c.release);
        // Again without Frame, so that the release edge can still be read.
        ui.ProcessInput(input, 1.0f / 60.0f);
        EXPECT_EQ(input.GetMouseButtonUp(Input::kPrimary), !c.claimed);
        input.NewFrame();
        Frame();
        EXPECT_EQ(clicks, c.clicks) << c.press.x << "," << c.press.y;
    }

    // A non-interactable button still holds the press (it is part of the bar) but never clicks.
    button.interactable = false;
    clicks = 0;
    // Press and release arrive in the same frame, which would be a full tap on an enabled button.
    input.PointerDown(Input::kPrimary, {140.0f, 120.0f});
    input.PointerUp(Input::kPrimary, {140.0f, 120.0f});
    ui.Layout(scene);
    ui.ProcessInput(input, 1.0f / 60.0f);
    EXPECT_FALSE(input.GetMouseButtonDown(Input::kPrimary));
    EXPECT_EQ(clicks, 0);
    // A click asked for by code is refused too.
    EXPECT_FALSE(button.Click());
}

}  // namespace
}  // namespace engine::ui::testing
