/*
 * Pushes made-up SDL events onto SDL's own queue, runs an engine frame and checks what arrives in
 * the engine's Input, its quit flag and SDL's screen saver state. Small builders fill in the event
 * fields a test needs and leave the rest zero. Nothing is seen until a frame has run, and down and
 * up edges last for that one frame, so the order of Push and Frame is part of each test.
 */
#include <SDL.h>

#include "tests/render/RenderFixture.h"

namespace engine::testing {
namespace {

// Events as the window system delivers them, through the window's own event pump.
class WindowEvents : public RenderFixture {
  protected:
    // The display's pointer sits over the new window and may report motion at any time; only
    // the events pushed here should move the pointer.
    void SetUp() override {
        RenderFixture::SetUp();
        // Without a window there is no event pump to test, so no frame is run.
        if (!window_) return;
        SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
        // This frame takes in whatever the window's creation queued, so that tests start from an
        // empty queue.
        Frame();
    }
    void TearDown() override {
        // The event state is global to SDL and not part of the fixture, so it is put back for the
        // tests that follow.
        SDL_EventState(SDL_MOUSEMOTION, SDL_ENABLE);
        RenderFixture::TearDown();
    }
    // SDL_PushEvent gives 1 only for an event that was queued; 0 means it was filtered out and a
    // negative value means an error.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static SDL_Event Event(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    }
    static SDL_Event Mouse(Uint32 type, Uint8 button, int x, int y) {
        SDL_Event e = Event(type);
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event KeyEvent(Uint32 type, SDL_Keycode key) {
        SDL_Event e = Event(type);
        e.key.keysym.sym = key;
        return e;
    }
    void Frame() { engine_->RunFrame(1.0f / 60.0f); }
    Input& input() { return engine_->input(); }
};

TEST_P(WindowEvents, ClosingTheWindowTakesTheNormalQuitPath) {
    Frame();
    EXPECT_FALSE(engine_->quitRequested());
    Push(Event(SDL_QUIT));
    Frame();
    EXPECT_TRUE(engine_->quitRequested());
}

TEST_P(WindowEvents, DroppedFilesReachInputForOneFrame) {
    SDL_Event e = Event(SDL_DROPFILE);
    // SDL passes a dropped name as memory from its own allocator, which the receiver frees with
    // SDL_free. The name is therefore a copy made by SDL_strdup, as a literal could not be freed.
    e.drop.file = SDL_strdup("/music/a song with spaces.mp3");
    Push(e);
    Frame();
    ASSERT_EQ(input().droppedFiles().size(), 1u);
    EXPECT_EQ(input().droppedFiles()[0], "/music/a song with spaces.mp3");
    Frame();
    EXPECT_TRUE(input().droppedFiles().empty());
}

TEST_P(WindowEvents, MouseAndTouchAreThePrimaryPointerFromTheBottomLeft) {
    Push(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20));
    Frame();
    EXPECT_TRUE(input().GetMouseButtonDown(Input::kPrimary));
    // SDL counts y down from the top and Input counts it up from the bottom, so 20 becomes kHeight
    // - 20.
    EXPECT_EQ(input().mousePosition(), Vec2(10, kHeight - 20));
    Frame();
    EXPECT_FALSE(input().GetMouseButtonDown(Input::kPrimary));
    EXPECT_TRUE(input().GetMouseButton(Input::kPrimary));
    // The left release and a whole right click share one frame; each edge must survive although
    // the right button is already up again when the frame ends.
    Push(Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 40));
    Push(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 30, 40));
    Push(Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 30, 40));
    Frame();
    EXPECT_TRUE(input().GetMouseButtonUp(Input::kPrimary));
    EXPECT_TRUE(input().GetMouseButtonDown(Input::kSecondary));
    EXPECT_TRUE(input().GetMouseButtonUp(Input::kSecondary));

    // The first finger down is the primary pointer; a second one is ignored until it lifts.
    SDL_Event finger = Event(SDL_FINGERDOWN);
    finger.tfinger.fingerId = 7;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.25f;
    Push(finger);
    SDL_Event other = finger;
    other.tfinger.fingerId = 8;
    other.tfinger.x = 0.9f;
    Push(other);
    Frame();
    EXPECT_TRUE(input().GetMouseButtonDown(Input::kPrimary));
    // Finger positions are fractions of the window measured from the top, so y = 0.25 lies at 0.75
    // of the height from the bottom. The second finger, at x = 0.9, has not moved the pointer.
    EXPECT_EQ(input().mousePosition(), Vec2(kWidth * 0.25f, kHeight * 0.75f));
    other.type = SDL_FINGERUP;
    Push(other);
    Frame();
    EXPECT_TRUE(input().GetMouseButton(Input::kPrimary)) << "the other finger lifting";
    finger.type = SDL_FINGERUP;
    Push(finger);
    Frame();
    EXPECT_TRUE(input().GetMouseButtonUp(Input::kPrimary));
}

TEST_P(WindowEvents, EscapeLettersAndDigitsAreKeys) {
    struct Case {
        SDL_Keycode sdl;
        Key key;
    };
    // The back key SDLK_AC_BACK arrives as Escape too, so two SDL keys share one engine key.
    for (const Case& c : {Case{SDLK_ESCAPE, Key::Escape}, Case{SDLK_AC_BACK, Key::Escape},
                          Case{SDLK_a, Key::A}, Case{SDLK_z, Key::Z}, Case{SDLK_7, Key::Num7}}) {
        SCOPED_TRACE(KeyName(c.key));
        Push(KeyEvent(SDL_KEYDOWN, c.sdl));
        Frame();
        EXPECT_TRUE(input().GetKeyDown(c.key));
        Push(KeyEvent(SDL_KEYUP, c.sdl));
        Frame();
        EXPECT_TRUE(input().GetKeyUp(c.key));
        EXPECT_FALSE(input().GetKey(c.key));
    }
}

TEST_P(WindowEvents, ScreenStaysAwakeOnlyWhenAsked) {
    // A sleepTimeout of -1 keeps the screen on and -2 hands it back to the system's setting;
    // either takes effect once a frame has run.
    engine_->platform().sleepTimeout = -1;
    Frame();
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    engine_->platform().sleepTimeout = -2;
    Frame();
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

INSTANTIATE_TEST_SUITE_P(BothApis, WindowEvents, ::testing::Values(GlApi::Core33), ApiName);

}  // namespace
}  // namespace engine::testing
