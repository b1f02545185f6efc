/*
 * Drives two scene widgets, a clickable 3D object and a scroll tester, through a real scene and
 * input service, with one fixture for each. Every simulated frame starts new input, injects at
 * most one press or key, steps the scene by a sixtieth of a second and then releases what was
 * pressed. The widgets react inside that step, so the tests read scale, click count or scroll
 * position straight after it. Each fixture wires its widget completely before running the first
 * frame, because the widget takes its starting state from there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Colliders.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "src/toolkit/SceneObjectButton.h"
#include "src/toolkit/ScrollRectTester.h"

namespace auralume {
namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kFrame = 1.0f / 60.0f;
// The middle of the 1280x720 screen the widgets assume without a platform.
const Vec2 kCentre{640.0f, 360.0f};

// A camera at the origin looking down +z, a 2x2x2 box ten units ahead with the button on it.
class ObjectButton : public ::testing::Test {
  protected:
    void SetUp() override {
        scene.SetService<engine::Input>(&input);
        camera = &scene.CreateObject("Camera").AddComponent<engine::Camera>();
        engine::GameObject& box = scene.CreateObject("Box");
        box.transform().localPosition = {0, 0, 10};
        box.transform().localScale = Vec3(2.0f);
        box.AddComponent<engine::BoxCollider>();
        button = &box.AddComponent<SceneObjectButton>();
        button->_Camera = camera;
        button->AddOnClicked([this] { ++clicks; });
        Frame();
    }
    // The press has to come after NewFrame and before Step to count as new in this step. Releasing
    // it afterwards makes the press of a following call a fresh one. A null pointer gives an idle
    // frame.
    void Frame(const Vec2* press = nullptr) {
        input.NewFrame();
        if (press) input.PointerDown(engine::Input::kPrimary, *press);
        scene.Step(kFrame);
        if (press) input.PointerUp(engine::Input::kPrimary, *press);
    }
    float Scale() const { return button->transform().localScale.x; }

    engine::Scene scene;
    engine::Input input;
    // The scene owns the components; these pointers only borrow them.
    engine::Camera* camera = nullptr;
    SceneObjectButton* button = nullptr;
    int clicks = 0;
};

TEST_F(ObjectButton, OnlyAPressWhoseRayHitsItsColliderFirstClicksAndPulses) {
    EXPECT_EQ(button->_NormalScale, Vec3(2.0f)) << "the rest scale is the one at start";
    const Vec2 empty{20.0f, 20.0f};
    Frame(&empty);
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(Scale(), 2.0f);

    // Another collider in front of the box takes the ray.
    engine::GameObject& shield = scene.CreateObject("Shield");
    // At z = 5 the sphere lies between the camera and the box centred at z = 10, on the same ray
    // through the middle of the screen.
    shield.transform().localPosition = {0, 0, 5};
    shield.AddComponent<engine::SphereCollider>();
    Frame();
    Frame(&kCentre);
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(Scale(), 2.0f);

    // An idle frame separates the removal from the press, so the result does not depend on the
    // shield vanishing at once.
    scene.Destroy(shield);
    Frame();
    Frame(&kCentre);
    EXPECT_EQ(clicks, 1);
    // The pulse already advances in the step that saw the press, so the scale is above rest
    // without a further frame.
    EXPECT_GT(Scale(), 2.0f);
}

TEST_F(ObjectButton, ThePulseSwellsByItsShareAndEndsAtRestAfterHalfASine) {
    Frame(&kCentre);
    float peak = Scale();
    // Starts at 1 because the press frame is already part of the pulse.
    int frames = 1;
    // The exact float comparison requires the widget to put back the rest scale itself, not a
    // value close to it. The limit of 100 ends the loop if that never happens.
    while (Scale() != 2.0f && frames < 100) {
        Frame();
        peak = std::max(peak, Scale());
        ++frames;
    }
    // π / 10 s at 60 frames per second.
    EXPECT_EQ(frames, static_cast<int>(std::ceil(3.14159265 / 10.0 / kFrame)));
    // Frames sample the sine every 1/6 radian, so the top is only approached: the ninth frame is
    // at 1.5, giving 2 * (1 + 0.15 * 0.9975) = 2.299 against 2.3.
    EXPECT_NEAR(peak, 2.0f * 1.15f, 0.01f);

    // A second press restarts the pulse from phase 0.
    Frame(&kCentre);
    // Ten frames in all bring the phase to 1.67, just past the peak, where the scale is about
    // 2.299. The restart drops it to about 2.050, so the two cannot be confused.
    for (int i = 0; i < 9; ++i) Frame();
    const float late = Scale();
    Frame(&kCentre);
    EXPECT_NEAR(Scale(), 2.0f * (1.0f + std::sin(10.0f * kFrame) * 0.15f), 1e-4f);
    EXPECT_LT(Scale(), late);
    EXPECT_EQ(clicks, 3);
}

TEST_F(ObjectButton, AnUnsubscribedHandlerHearsNothing) {
    int other = 0;
    // The fixture's own handler stays subscribed, so it counts both presses while this one counts
    // only the press before its removal.
    const int id = button->AddOnClicked([&other] { ++other; });
    Frame(&kCentre);
    button->RemoveOnClicked(id);
    Frame(&kCentre);
    EXPECT_EQ(other, 1);
    EXPECT_EQ(clicks, 2);
}

class ScrollTester : public ::testing::Test {
  protected:
    void SetUp() override {
        scene.SetService<engine::Input>(&input);
        engine::GameObject& view = scene.CreateObject("View");
        view.AddComponent<engine::ui::RectTransform>();
        scroll = &view.AddComponent<engine::ui::ScrollView>();
        engine::GameObject& content = scene.CreateObject("Content", &view);
        scroll->content = &content.AddComponent<engine::ui::RectTransform>();
        tester = &scene.CreateObject("Tester").AddComponent<ScrollRectTester>();
        tester->_ScrollRect = scroll;
        // The tester calls this with the parent for a new entry. The text sits on a child, so the
        // label has to be looked up through the entry's children.
        tester->_ButtonTemplate = [](engine::Scene& s,
                                     engine::GameObject* parent) -> engine::GameObject& {
            engine::GameObject& entry = s.CreateObject("Entry", parent);
            entry.AddComponent<engine::ui::RectTransform>();
            engine::GameObject& label = s.CreateObject("Label", &entry);
            label.AddComponent<engine::ui::Text>();
            return entry;
        };
        Frame();
    }
    // Key::Unknown stands for a frame without a key.
    void Frame(engine::Key key = engine::Key::Unknown) {
        input.NewFrame();
        if (key != engine::Key::Unknown) input.KeyDown(key);
        scene.Step(kFrame);
        if (key != engine::Key::Unknown) input.KeyUp(key);
    }
    engine::Scene scene;
    engine::Input input;
    engine::ui::ScrollView* scroll = nullptr;
    ScrollRectTester* tester = nullptr;
};

TEST_F(ScrollTester, FillsTheViewWithNamedEntries) {
    // Fatal on failure, since the indices 0 and 29 are read below.
    ASSERT_EQ(tester->_AllButtons.size(), 30u);
    const auto& content = scroll->content->gameObject();
    EXPECT_EQ(content.childCount(), 30u);
    for (size_t i : {size_t{0}, size_t{29}}) {
        EXPECT_EQ(tester->_AllButtons[i]->parent(), &content);
        const auto* label = tester->_AllButtons[i]->GetComponentInChildren<engine::ui::Text>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text, "Theme " + std::to_string(i));
    }
}

TEST_F(ScrollTester, SnapsSoThatTheFirstEntryIsAtTheTopAndEntry23AtTheBottom) {
    struct Case {
        int id;
        float y;
    };
    // The position is 1 - id / 23 with 1 as the top, so entry 10 lands at about 0.565.
    for (const Case& c : {Case{23, 0.0f}, Case{0, 1.0f}, Case{10, 1.0f - 10.0f / 23.0f}}) {
        tester->SnapToId(c.id);
        EXPECT_NEAR(scroll->normalizedPosition().y, c.y, 1e-5f) << c.id;
    }
    tester->Id = 23;
    Frame(engine::Key::S);
    EXPECT_NEAR(scroll->normalizedPosition().y, 0.0f, 1e-5f) << "S snaps to Id";
    // Number keys count from one and entries from zero, so key 3 gives 1 - 2 / 23, about 0.913.
    Frame(engine::Key::Num3);
    EXPECT_NEAR(scroll->normalizedPosition().y, 1.0f - 2.0f / 23.0f, 1e-5f) << "3 snaps to entry 2";
    // With the divisor of 23 used above, entry 3 would land at about 0.870; the smaller count has
    // to give exactly the top.
    tester->_NumButtons = 5;
    tester->SnapToId(3);
    EXPECT_NEAR(scroll->normalizedPosition().y, 1.0f, 1e-5f) << "too few entries: the top";
}

}  // namespace
}  // namespace auralume
