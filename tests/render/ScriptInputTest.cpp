/*
 * Runs timed input scripts through ScriptPlayer into an Input and checks what a frame of the app
 * would see. The fixture holds the player, the input and a frame counter that stands in for the
 * clock. A test loads a script, steps to a moment of interest and reads the input state left by
 * the last frame run. The final test stays with the parser and checks the error text of refused
 * scripts.
 */
#include <gtest/gtest.h>

#include "engine/platform/ScriptPlayer.h"

namespace engine {
namespace {

// Drives a script frame by frame at 60 frames per second, as the app's input hook does.
class ScriptInput : public ::testing::Test {
  protected:
    void Load(const std::string& text) { ASSERT_TRUE(script.Parse(text)) << script.error(); }
    // NewFrame comes first: it ends the previous frame's down and up edges, and Tick then adds
    // those due now. The other way round would wipe the script's events before a test could read
    // them. The counter moves on after the tick, so the last time played is (frame - 1) / 60.
    void Frame() {
        input.NewFrame();
        script.Tick(static_cast<double>(frame++) / 60.0, input);
    }
    // Stops right after the last frame whose time is not past `seconds`, so one-frame edges
    // scripted for that moment are still readable. For 0.1 that is frame 6, and `frame` is left at
    // 7. The 1e-9 keeps rounding in the division from dropping that frame.
    void FramesUntil(double seconds) {
        while (static_cast<double>(frame) / 60.0 <= seconds + 1e-9) Frame();
    }
    ScriptPlayer script;
    Input input;
    int frame = 0;
};

TEST_F(ScriptInput, PressMoveReleaseAndTapArePrimaryPointerEvents) {
    Load("0.1 press 10 20\n0.2 move 30 40\n0.3 release 50 60\n0.5 tap 7 8\n");
    FramesUntil(0.1);
    EXPECT_TRUE(input.GetMouseButtonDown(Input::kPrimary));
    EXPECT_EQ(input.mousePosition(), Vec2(10, 20));
    FramesUntil(0.2);
    EXPECT_TRUE(input.GetMouseButton(Input::kPrimary));
    EXPECT_EQ(input.mousePosition(), Vec2(30, 40));
    FramesUntil(0.3);
    EXPECT_TRUE(input.GetMouseButtonUp(Input::kPrimary));
    EXPECT_FALSE(input.GetMouseButton(Input::kPrimary));
    FramesUntil(0.5);
    // A tap is a press and a release within one frame: both are seen.
    EXPECT_TRUE(input.GetMouseButtonDown(Input::kPrimary));
    EXPECT_TRUE(input.GetMouseButtonUp(Input::kPrimary));
    EXPECT_EQ(input.mousePosition(), Vec2(7, 8));
    Frame();
    EXPECT_FALSE(input.GetMouseButtonDown(Input::kPrimary));
}

TEST_F(ScriptInput, SwipeMovesOverItsDurationAndReleasesAtTheEnd) {
    Load("0 swipe 100 200 300 200 0.5\n");
    Frame();
    EXPECT_TRUE(input.GetMouseButtonDown(Input::kPrimary));
    EXPECT_EQ(input.mousePosition(), Vec2(100, 200));
    FramesUntil(0.25);
    EXPECT_TRUE(input.GetMouseButton(Input::kPrimary));
    // Half of the 0.5 seconds is gone, so x is half way: 100 + 0.5 * (300 - 100) = 200.
    EXPECT_NEAR(input.mousePosition().x, 200.0f, 1e-3f);
    bool released = false;
    // The bound of 60 frames ends the loop should no release ever come.
    while (!released && frame < 60) {
        Frame();
        released = input.GetMouseButtonUp(Input::kPrimary);
    }
    EXPECT_TRUE(released);
    EXPECT_EQ(input.mousePosition(), Vec2(300, 200));
    // A release on frame 30 leaves `frame` at 31, and 30 / 60 = 0.5; one frame either way is
    // allowed.
    EXPECT_NEAR(static_cast<double>(frame - 1) / 60.0, 0.5, 1.0 / 60.0 + 1e-9);
    EXPECT_TRUE(script.finished());
}

TEST_F(ScriptInput, KeysRightClickAndDropsOutOfOrderLines) {
    // Lines may come in any order; actions run by time.
    Load(
        "0.2 drop /music/my song.mp3  \n0.1 key escape\n0.1 key q\n0.15 move 5 6\n"
        "0.2 rightclick\n");
    FramesUntil(0.1);
    EXPECT_TRUE(input.GetKeyDown(Key::Escape));
    EXPECT_TRUE(input.GetKeyDown(Key::Q));
    EXPECT_TRUE(input.GetKeyUp(Key::Q));
    EXPECT_FALSE(input.GetKey(Key::Q));
    FramesUntil(0.2);
    ASSERT_EQ(input.droppedFiles().size(), 1u);
    // The blanks at the end of the line are dropped while the one inside the name stays.
    EXPECT_EQ(input.droppedFiles()[0], "/music/my song.mp3");
    EXPECT_TRUE(input.GetMouseButtonDown(Input::kSecondary));
    EXPECT_EQ(input.mousePosition(), Vec2(5, 6)) << "a right click where the pointer is";
    EXPECT_FALSE(input.GetMouseButtonDown(Input::kPrimary));
}

TEST_F(ScriptInput, BadLinesAreRefusedWithTheirLineNumber) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"0.1 press 3\n", "script line 1: 'press' takes 2 argument(s)"},
        {"# fine\n0.1 tap 1 x\n", "script line 2: bad number 'x'"},
        {"soon key a\n", "script line 1: bad time 'soon'"},
        {"-1 key a\n", "script line 1: bad time '-1'"},
        {"1 teleport 3 4\n", "script line 1: unknown action 'teleport'"},
        {"1 drop\n", "script line 1: 'drop' takes a file"},
    };
    // One player parses all the cases, so each error has to replace the one before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FALSE(script.Parse(c.text));
        EXPECT_EQ(script.error(), c.error);
        EXPECT_TRUE(script.actions().empty()) << "nothing of a bad script runs";
    }
}

}  // namespace
}  // namespace engine
