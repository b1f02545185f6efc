/*
 * Drives the toast queue through whole UI frames and checks what is showing, that presses pass
 * through it, and that it is drawn last. Time advances only by calling Frame, at 1/60 s a call.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "tests/ui/UiTestSupport.h"

namespace engine::ui::testing {
namespace {

using ToastsTest = UiFixture;

TEST_F(ToastsTest, MessagesQueueShowInTurnAndNeverTakeAPress) {
    Toasts& t = ui.toasts();
    t.Show("Load failed - code E2");
    t.Show("Load failed - code E2");  // the same again while it waits is not repeated
    t.Show("No Microphone detected", Toasts::kLongSeconds);
    EXPECT_EQ(t.queued(), 2u);

    // A button right where toasts appear still gets the press.
    GameObject& o = Element("Under", nullptr, {0.5f, 0.25f}, Vec2(0.0f), {600.0f, 80.0f});
    auto& button = o.AddComponent<Button>();
    o.AddComponent<Image>();
    int clicks = 0;
    button.AddListener([&] { ++clicks; });

    struct Step {
        float seconds;
        const char* showing;
    };
    // Checks fall after 60, 127, 326 and 345 frames, counting the extra frame each press takes.
    // The first message must therefore end between 1 s and about 2.1 s, and the long one must last
    // past 5.4 s and be gone by 5.75 s.
    const Step steps[] = {{1.0f, "Load failed - code E2"},
                          {1.1f, "No Microphone detected"},
                          {3.3f, "No Microphone detected"},
                          {0.3f, ""}};
    for (const Step& s : steps) {
        const int frames = static_cast<int>(s.seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) Frame();
        EXPECT_EQ(t.current(), s.showing);
        if (t.showing()) {
            // This point is the button's anchor, (0.5, 0.25) of 1280 x 640.
            input.PointerDown(Input::kPrimary, {640.0f, 160.0f});
            input.PointerUp(Input::kPrimary, {640.0f, 160.0f});
            Frame();
        }
    }
    // Three of the four steps have a toast showing, and each of those presses once.
    EXPECT_EQ(clicks, 3);
    EXPECT_FALSE(t.showing());
}

TEST_F(ToastsTest, AShowingToastIsDrawnOverEverythingAndFadesIn) {
    if (!DefaultFont()) GTEST_SKIP() << "no font";
    ui.Layout(scene);
    const size_t before = ui.BuildDrawList().quadCount();
    ui.toasts().Show("Hello");
    Frame();
    const DrawList& list = ui.BuildDrawList();
    EXPECT_GT(list.quadCount(), before + 5);
    // The last vertex belongs to whatever is drawn on top, here the toast.
    const float firstAlpha = list.vertices().back().color.a;
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_GT(ui.BuildDrawList().vertices().back().color.a, firstAlpha);
}

}  // namespace
}  // namespace engine::ui::testing
