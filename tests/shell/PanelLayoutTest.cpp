/*
 * Drives the whole app without a window and checks its interface through the controller that the
 * buttons call. The layout test sets a screen size and a zoom step, opens a panel, lets frames
 * pass so that the layout settles, then collects the screen rectangles of what is shown and
 * compares them. The sensitivity test plays a sample song and follows a slider's value into the
 * controller's band sums. Both depend on running frames between a change and its check.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "src/core/MainController.h"
#include "src/visualizers/Visualizer.h"
#include "tests/support/AppFixture.h"

namespace auralume {
namespace {

using testing::HeadlessApp;
using testing::MakeTempDir;

// A shown element's rectangle on the screen, with its name for the failure message.
struct Box {
    std::string name;
    engine::ui::UiRect rect;
};

// Null and hidden objects are passed over, so callers can offer every candidate and get only those
// on show. Being active is judged through the parents as well, since a panel inside a hidden one
// is not visible.
void AddIfShown(std::vector<Box>& out, engine::GameObject* o) {
    if (!o || !o->activeInHierarchy()) return;
    if (auto* r = o->GetComponent<engine::ui::RectTransform>())
        out.push_back({o->name(), r->screenRect()});
}

// Takes a component pointer and goes on with its object. A GameObject pointer matches the plain
// overload above exactly, which wins over the template, so the call inside does not come back
// here.
template <typename T>
void AddIfShown(std::vector<Box>& out, T* component) {
    if (component) AddIfShown(out, &component->gameObject());
}

// Every panel of the interface, opened on its own at every zoom step and at three screen sizes,
// lies on the screen and clear of the bar, the visualizer's sliders and the warnings. The song
// list's settings open over the list on purpose and are checked against the rest only.
TEST(PanelLayout, NoPanelOverlapsAnotherAtAnyZoomStepOrScreenSize) {
    HeadlessApp app(MakeTempDir("layout"));
    MainController& c = *app.controller;
    app.Frames(2);
    ASSERT_NE(c._Visualizer, nullptr);
    // Seven ways to open something, each tried at 3 sizes and 5 zoom steps, which makes 105
    // layouts. The settings of the song list need the list opened first.
    const std::vector<std::pair<const char*, std::function<void()>>> openers = {
        {"themes", [&] { c.BtnClicked_Settings_Visualizer(); }},
        {"presets", [&] { c.BtnClicked_Settings_Preset(); }},
        {"colours", [&] { c.BtnClicked_Settings_Color(); }},
        {"configuration", [&] { c.BtnClicked_Settings_Configuration(); }},
        {"song list", [&] { c.BtnClicked_List(); }},
        {"song list and its settings",
         [&] {
             c.BtnClicked_List();
             c.BtnClicked_MP3List_Settings();
         }},
        {"info", [&] { c.BtnClicked_Info(); }},
    };
    const engine::Screen sizes[] = {{800, 480}, {1280, 720}, {2560, 1440}};
    for (const engine::Screen screen : sizes) {
        app.engine.platform().screen = screen;
        for (int zoom = 0; zoom < 5; ++zoom) {
            // UpdateUIZoomValue takes no argument, so the index has to be set before the call.
            c._UI_Zoom_Index = zoom;
            c.UpdateUIZoomValue();
            app.Frames(40);
            for (const auto& [what, open] : openers) {
                SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height) +
                             " zoom step " + std::to_string(zoom) + ": " + what);
                // Hiding and showing the interface comes before each opener, so that a panel left
                // open by the one before does not count as an overlap.
                c.ToggleUI(false, false);
                c.ToggleUI(true, false);
                app.Frames(30);
                open();
                app.Frames(30);
                // `panels` holds what an opener can bring up and `fixed` what must stay uncovered;
                // the two are told apart because panels are also compared among themselves.
                std::vector<Box> panels, fixed;
                for (engine::GameObject* p : {c._MP3List, c._Panel_Color, c._Panel_Configuration,
                                              c._Panel_Info, c._Panel_GiveRating})
                    AddIfShown(panels, p);
                AddIfShown(panels, c._ScrollView_Themes);
                AddIfShown(panels, c._ScrollView_Presets);
                // With no panel on show the loops below would have nothing to compare and the test
                // would pass without checking anything.
                ASSERT_FALSE(panels.empty()) << "the panel opened";
                AddIfShown(fixed, c._Panel_UI->Find("Bar"));
                AddIfShown(fixed, c._Visualizer->_C_CanvasPanel);
                AddIfShown(fixed, c._Visualizer->_C_MagicPanel);
                AddIfShown(fixed, c._AcceptPermissionWarning);
                std::vector<Box> settings;
                AddIfShown(settings, c._Panel_MP3List_Settings);
                const engine::ui::UiRect whole{
                    {0.0f, 0.0f},
                    {static_cast<float>(screen.width), static_cast<float>(screen.height)}};
                std::vector<Box> all = panels;
                all.insert(all.end(), settings.begin(), settings.end());
                for (const Box& p : all) {
                    // Half a pixel of slack on each side allows for rounding in the scaled layout.
                    EXPECT_GE(p.rect.min.x, whole.min.x - 0.5f) << p.name;
                    EXPECT_GE(p.rect.min.y, whole.min.y - 0.5f) << p.name;
                    EXPECT_LE(p.rect.max.x, whole.max.x + 0.5f) << p.name;
                    EXPECT_LE(p.rect.max.y, whole.max.y + 0.5f) << p.name;
                    for (const Box& f : fixed)
                        EXPECT_TRUE(p.rect.Intersect(f.rect).empty())
                            << p.name << " overlaps " << f.name;
                }
                // Starting j at i + 1 takes each pair once and never a panel against itself.
                // `settings` is left out, as it may cover the list.
                for (size_t i = 0; i < panels.size(); ++i)
                    for (size_t j = i + 1; j < panels.size(); ++j)
                        EXPECT_TRUE(panels[i].rect.Intersect(panels[j].rect).empty())
                            << panels[i].name << " overlaps " << panels[j].name;
            }
        }
    }
}

// The sliders reach the analysis: a sensitivity of 0 silences the bands of a playing song.
TEST(Sensitivity, TheSliderSetsTheGainOfTheAnalysis) {
    HeadlessApp app(MakeTempDir("sensitivity-gain"));
    MainController& c = *app.controller;
    app.Frames(2);
    c.SampleSongButtonClicked(1, false);
    app.Frames(30);
    const auto sum = [&] {
        float s = 0.0f;
        for (float v : c._Sums) s += v;
        return s;
    };
    // The song must be heard first, or the zero at the end would prove nothing.
    ASSERT_GT(sum(), 0.0f);
    c.BtnClicked_Settings_Configuration();
    app.Frames(20);
    ASSERT_TRUE(c._Slider_Sensitivity->SetValueAsUser(0.0f));
    // The analysis needs frames to work with the new gain before the sums are read again.
    app.Frames(2);
    EXPECT_FLOAT_EQ(c._Sensitivity, 0.0f);
    EXPECT_FLOAT_EQ(sum(), 0.0f);
}

}  // namespace
}  // namespace auralume
