#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/ScrollView.h"
#include "src/core/MainController.h"
#include "src/visualizers/Visualizer.h"
#include "tests/support/AppFixture.h"

namespace auralume {
namespace {

using testing::HeadlessApp;
using testing::MakeTempDir;

engine::Camera* RightEye(const MainController& c, size_t i) {
    return c._Visualizer->SecondaryCameras.at(i);
}

TEST(DualCamera, AStrayStoredValueReadsAsOffAndTheNextToggleTurnsItOn) {
    HeadlessApp app(MakeTempDir("dual-stray"));
    app.controller->settings().SetMode3D(5);
    app.Frames(1);
    MainController& c = *app.controller;
    EXPECT_FALSE(c._VREnabled);
    EXPECT_FALSE(RightEye(c, 0)->enabled());
    c.BtnClicked_Toggle3D();
    EXPECT_EQ(c.settings().Mode3D(), 1);
    EXPECT_TRUE(c._VREnabled);
    EXPECT_TRUE(RightEye(c, 0)->enabled());
    c.BtnClicked_Toggle3D();
    EXPECT_EQ(c.settings().Mode3D(), 0);
    EXPECT_FALSE(RightEye(c, 0)->enabled());
    EXPECT_FALSE(RightEye(c, 1)->enabled()) << "every right eye, shown or not";
}

// Forcing the mode off (as the intro does) changes only what is shown; the next build comes
// back split because the stored mode is still on.
TEST(DualCamera, ForcingOffKeepsTheStoredModeForTheNextBuild) {
    HeadlessApp app(MakeTempDir("dual-force"));
    app.Frames(1);
    MainController& c = *app.controller;
    c.BtnClicked_Toggle3D();
    c.UpdateVRState(true);
    EXPECT_FALSE(c._VREnabled);
    EXPECT_FALSE(RightEye(c, 0)->enabled());
    EXPECT_FLOAT_EQ(c._Visualizer->Cameras[0]->viewport.width, 1.0f);
    EXPECT_EQ(c.settings().Mode3D(), 1);
    c.BtnClicked_ThemeCombined(0, 1, 1, true);
    EXPECT_TRUE(c._VREnabled);
    EXPECT_FLOAT_EQ(c._Visualizer->Cameras[1]->viewport.width, 0.5f);
    EXPECT_TRUE(RightEye(c, 1)->enabled());
}

// A gradient pick glides the open gradient list so the pick sits in the middle of three, in half
// a second with an eased start; opening the colour panel places the list at once.
TEST(GradientList, PicksGlideTheListAndOpeningPlacesItAtOnce) {
    HeadlessApp app(MakeTempDir("glide"));
    app.Frames(1);
    MainController& c = *app.controller;
    engine::ui::ScrollView* list = c._ScrollView_Gradients;
    ASSERT_NE(list, nullptr);
    c.BtnClicked_Settings_Color();
    app.Frames(2);
    c.BtnClicked_Gradient(12);
    app.Frames(14);
    const float midway = list->normalizedPosition().x;
    EXPECT_GT(midway, 0.5f);
    EXPECT_LT(midway, 1.0f);
    app.Frames(20);
    EXPECT_NEAR(list->normalizedPosition().x, 1.0f, 1e-4f);

    c.BtnClicked_Settings_Color();  // closed
    c._CurrentGradientId = 4;
    c.BtnClicked_Settings_Color();  // opened at the current gradient's place
    app.Frames(1);
    EXPECT_NEAR(list->normalizedPosition().x, 3.0f / 11.0f, 1e-3f);
    EXPECT_TRUE(c._Panel_Color->activeSelf());
}

}  // namespace
}  // namespace auralume
