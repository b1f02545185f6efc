/*
 * Translates SDL events into calls on the engine's Input. Feed sorts events by type: mouse and
 * finger events go to their own helpers, which convert positions to drawable pixels with the
 * origin at the bottom left, while keys and dropped files are handled in place. The conversions
 * use the sizes from the last SetWindowSize, so that call must come before the events of a frame.
 * The one state carried between events is the finger that currently acts as the pointer.
 */
#include "engine/platform/desktop/SdlInput.h"

#include <SDL.h>

namespace engine {

namespace {

// Letters and digits are mapped by offset, so SDLK_c becomes Key::A + 2. This needs A to Z and
// Num0 to Num9 to stay consecutive in Key.
Key KeyFromSdl(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
    switch (k) {
        case SDLK_ESCAPE:
        // The system back button, as on Android, acts as Escape.
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
            return Key::Return;
        case SDLK_F11:
            return Key::F11;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_PLUS:
        // Keycodes ignore Shift, and on many layouts plus is Shift with the equals key, so the
        // bare key counts as plus.
        case SDLK_EQUALS:
        case SDLK_KP_PLUS:
            return Key::Plus;
        case SDLK_MINUS:
        case SDLK_KP_MINUS:
            return Key::Minus;
        default:
            return Key::Unknown;
    }
}

// Buttons other than left and right, the middle one included, share the number 2.
int PointerButton(Uint8 b) {
    return b == SDL_BUTTON_LEFT ? Input::kPrimary : b == SDL_BUTTON_RIGHT ? Input::kSecondary : 2;
}

}  // namespace

void SdlInput::SetWindowSize(int windowWidth, int windowHeight, int drawableWidth,
                             int drawableHeight) {
    drawableWidth_ = static_cast<float>(drawableWidth);
    drawableHeight_ = static_cast<float>(drawableHeight);
    // An 800x600 window with a 1600x1200 drawable gives a scale of 2 on both axes. A window size
    // of zero is divided as 1 to avoid dividing by zero.
    scaleX_ = drawableWidth_ / static_cast<float>(windowWidth > 0 ? windowWidth : 1);
    scaleY_ = drawableHeight_ / static_cast<float>(windowHeight > 0 ? windowHeight : 1);
}

// With those sizes, window point (100, 50) becomes (200, 1100): y is scaled first, then measured
// from the bottom.
Vec2 SdlInput::FromWindow(int x, int y) const {
    return {static_cast<float>(x) * scaleX_, drawableHeight_ - static_cast<float>(y) * scaleY_};
}

// SDL gives touch positions as fractions of the window, so the drawable size alone is needed:
// (0.5, 0.25) on 1600x1200 becomes (800, 900).
Vec2 SdlInput::FromTouch(float x, float y) const {
    return {x * drawableWidth_, (1.0f - y) * drawableHeight_};
}

Key SdlInput::Feed(const SDL_Event& e, Input& input) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
            FeedMouse(e, input);
            return Key::Unknown;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            FeedFinger(e, input);
            return Key::Unknown;
        case SDL_KEYDOWN: {
            // Auto-repeat is dropped, so a held key reaches Input and the caller once.
            if (e.key.repeat) return Key::Unknown;
            const Key k = KeyFromSdl(e.key.keysym.sym);
            if (k != Key::Unknown) input.KeyDown(k);
            return k;
        }
        case SDL_KEYUP: {
            const Key k = KeyFromSdl(e.key.keysym.sym);
            if (k != Key::Unknown) input.KeyUp(k);
            return Key::Unknown;
        }
        case SDL_DROPFILE:
            if (e.drop.file) {
                input.FileDropped(e.drop.file);
                // SDL leaves the string to the receiver, so it is freed here after use. The
                // pointer is dead afterwards, and the same event must not be fed twice.
                SDL_free(e.drop.file);
            }
            return Key::Unknown;
        default:
            return Key::Unknown;
    }
}

// Touch reaches us as touch; the mouse copies SDL makes of it are skipped.
void SdlInput::FeedMouse(const SDL_Event& e, Input& input) const {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Without this test a single tap would press the primary pointer twice, once as a
            // finger and once as a mouse.
            if (e.button.which != SDL_TOUCH_MOUSEID)
                input.PointerDown(PointerButton(e.button.button),
                                  FromWindow(e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID)
                input.PointerUp(PointerButton(e.button.button), FromWindow(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                input.PointerMove(FromWindow(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEWHEEL:
            // The precise value keeps the fractions of a step that touchpads and smooth wheels
            // report.
            input.WheelScroll(e.wheel.preciseY);
            break;
        default:
            break;
    }
}

// The first finger down is the primary pointer until it lifts; other fingers are ignored.
void SdlInput::FeedFinger(const SDL_Event& e, Input& input) {
    const auto finger = static_cast<long long>(e.tfinger.fingerId);
    const Vec2 at = FromTouch(e.tfinger.x, e.tfinger.y);
    switch (e.type) {
        case SDL_FINGERDOWN:
            // A negative touchFinger_ means no finger is held. If finger 5 is down and 7 joins, 7
            // is ignored, even after 5 lifts; it must lift and touch again to become the pointer.
            if (touchFinger_ < 0) {
                touchFinger_ = finger;
                input.PointerDown(Input::kPrimary, at);
            }
            break;
        case SDL_FINGERMOTION:
            if (finger == touchFinger_) input.PointerMove(at);
            break;
        case SDL_FINGERUP:
            // Only the tracked finger's lift releases the pointer, so another finger lifting
            // cannot end a drag.
            if (finger == touchFinger_) {
                touchFinger_ = -1;
                input.PointerUp(Input::kPrimary, at);
            }
            break;
        default:
            break;
    }
}

}  // namespace engine
