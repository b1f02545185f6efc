#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "src/core/MainController.h"
#include "src/visualizers/Visualizer.h"
#include "tests/support/AppFixture.h"

namespace auralume {
namespace {

using testing::HeadlessApp;
using testing::MakeTempDir;

bool Shown(engine::GameObject* o) {
    return o && o->activeInHierarchy();
}
bool Shown(engine::ui::CanvasGroup* g) {
    return g && g->gameObject().activeInHierarchy();
}

// Full screen hides every panel and the visualizer's own sliders; coming back shows the bar and
// the sliders but leaves the panels closed.
TEST(ToggleUI, FullScreenClosesEveryPanelAndComingBackShowsOnlyTheBar) {
    HeadlessApp app(MakeTempDir("toggle"));
    app.Frames(2);
    MainController& c = *app.controller;
    c.BtnClicked_Theme(0);  // the bars, a kind with its own sliders
    ASSERT_NE(c._Visualizer, nullptr);
    c.SampleSongButtonClicked(1, false);
    ASSERT_TRUE(Shown(c._Visualizer->_C_CanvasPanel));
    c.BtnClicked_Settings_Configuration();
    app.Frames(30);
    ASSERT_TRUE(Shown(c._Panel_Configuration));
    // An open panel has the visualizer's sliders step aside, so the two never overlap.
    EXPECT_FALSE(Shown(c._Visualizer->_C_CanvasPanel));
    c.BtnClicked_Settings_Configuration();
    app.Frames(30);
    EXPECT_TRUE(Shown(c._Visualizer->_C_CanvasPanel));
    c.BtnClicked_Settings_Configuration();
    app.Frames(30);

    c.ToggleUI(false, true);
    app.Frames(1);
    for (engine::GameObject* panel : {c._Panel_UI, c._Panel_Configuration, c._MP3List,
                                      c._Panel_Color, c._Panel_Info, c._Panel_GiveRating})
        EXPECT_FALSE(Shown(panel)) << panel->name();
    EXPECT_FALSE(Shown(c._Visualizer->_C_CanvasPanel));
    EXPECT_FALSE(Shown(c._Visualizer->_C_MagicPanel));
    app.Frames(30);
    // A sample song plays, so full screen shows its caption.
    EXPECT_TRUE(Shown(c._SampleSongDisplayGroup));
    EXPECT_FLOAT_EQ(c._SampleSongDisplayGroup->alpha, 1.0f);

    c.ToggleUI(true, true);
    app.Frames(60);
    EXPECT_TRUE(Shown(c._Panel_UI));
    EXPECT_TRUE(Shown(c._Visualizer->_C_CanvasPanel));
    EXPECT_FALSE(Shown(c._Panel_Configuration));
    EXPECT_FALSE(Shown(c._SampleSongDisplayGroup));
}

}  // namespace
}  // namespace auralume
