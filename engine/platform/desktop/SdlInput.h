#pragma once

#include "engine/core/Math.h"
#include "engine/input/Input.h"

union SDL_Event;

namespace engine {

// Turns SDL's window events into the engine's Input: SDL counts pixels from the top left of the
// window in window units, the engine from the bottom left in drawable pixels; mouse and the
// first finger down both become the primary pointer.
class SdlInput {
  public:
    // The window's size in window units and in drawable pixels, once per frame before events.
    void SetWindowSize(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
    // Feeds one event to `input`; returns the key it pressed (Key::Unknown for anything else),
    // so the window can act on its own keys.
    Key Feed(const SDL_Event& event, Input& input);

  private:
    void FeedMouse(const SDL_Event& event, Input& input) const;
    void FeedFinger(const SDL_Event& event, Input& input);
    Vec2 FromWindow(int x, int y) const;
    Vec2 FromTouch(float x, float y) const;

    float scaleX_ = 1.0f, scaleY_ = 1.0f;
    float drawableWidth_ = 1.0f, drawableHeight_ = 1.0f;
    long long touchFinger_ = -1;
};

}  // namespace engine
