/*
 * Turns pointer, key and wheel events into per-frame state, and translates between key names and
 * Key values. Held state lasts across frames, while down and up edges are recorded as events
 * arrive and wiped by NewFrame. A press and release between two NewFrame calls therefore leave
 * both edges set and the button not held. The Raw readers check the button's range, and the
 * GetMouse readers add the claim test on top.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {
bool ValidButton(int b) {
    return b >= 0 && b < 3;
}
}  // namespace

// Upper-cases a copy first, so the comparisons need one spelling each. A name that matches
// nothing, the empty one included, gives Key::Unknown.
Key KeyFromName(const std::string& raw) {
    std::string name = raw;
    // The lambda takes unsigned char because toupper is undefined for negative values.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    if (name == "ESCAPE" || name == "ESC" || name == "BACK") return Key::Escape;
    if (name == "SPACE") return Key::Space;
    if (name == "RETURN" || name == "ENTER") return Key::Return;
    if (name == "F11") return Key::F11;
    if (name == "LEFT") return Key::Left;
    if (name == "RIGHT") return Key::Right;
    if (name == "UP") return Key::Up;
    if (name == "DOWN") return Key::Down;
    if (name == "PLUS" || name == "+" || name == "=") return Key::Plus;
    if (name == "MINUS" || name == "-") return Key::Minus;
    // Relies on A to Z being consecutive in Key: "c" becomes 'C', 'C' - 'A' is 2, and Key::A + 2
    // is Key::C. The digits work the same way from Num0.
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z')
        return static_cast<Key>(static_cast<int>(Key::A) + (name[0] - 'A'));
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return static_cast<Key>(static_cast<int>(Key::Num0) + (name[0] - '0'));
    return Key::Unknown;
}

// KeyFromName reads each name returned here back to the same key; keep the two in step when adding
// keys.
std::string KeyName(Key key) {
    const int k = static_cast<int>(key);
    if (k >= static_cast<int>(Key::A) && k <= static_cast<int>(Key::Z))
        return std::string(1, static_cast<char>('A' + (k - static_cast<int>(Key::A))));
    if (k >= static_cast<int>(Key::Num0) && k <= static_cast<int>(Key::Num9))
        return std::string(1, static_cast<char>('0' + (k - static_cast<int>(Key::Num0))));
    switch (key) {
        case Key::Escape:
            return "Escape";
        case Key::Space:
            return "Space";
        case Key::Return:
            return "Return";
        case Key::F11:
            return "F11";
        case Key::Left:
            return "Left";
        case Key::Right:
            return "Right";
        case Key::Up:
            return "Up";
        case Key::Down:
            return "Down";
        case Key::Plus:
            return "Plus";
        case Key::Minus:
            return "Minus";
        default:
            return "Unknown";
    }
}

void Input::NewFrame() {
    // A claim lasts until the frame after the release.
    if (!held_[kPrimary]) primaryClaimed_ = false;
    wheelClaimed_ = false;
    std::fill(std::begin(down_), std::end(down_), false);
    std::fill(std::begin(up_), std::end(up_), false);
    keysDown_.clear();
    keysUp_.clear();
    wheel_ = 0.0f;
    droppedFiles_.clear();
}

void Input::PointerDown(int button, Vec2 position) {
    position_ = position;
    if (!ValidButton(button)) return;
    // A second down without an up between them is no new press.
    if (!held_[button]) down_[button] = true;
    held_[button] = true;
}

void Input::PointerMove(Vec2 position) {
    position_ = position;
}

void Input::PointerUp(int button, Vec2 position) {
    position_ = position;
    if (!ValidButton(button)) return;
    // An up for a button that was not held leaves no edge.
    if (held_[button]) up_[button] = true;
    held_[button] = false;
}

void Input::KeyDown(Key key) {
    // Tested before the insert below, so a repeated down of a held key adds no edge.
    if (!keysHeld_.count(key)) keysDown_.insert(key);
    keysHeld_.insert(key);
}

void Input::KeyUp(Key key) {
    if (keysHeld_.erase(key)) keysUp_.insert(key);
}

bool Input::RawButtonDown(int button) const {
    return ValidButton(button) && down_[button];
}
bool Input::RawButton(int button) const {
    return ValidButton(button) && held_[button];
}
bool Input::RawButtonUp(int button) const {
    return ValidButton(button) && up_[button];
}
bool Input::GetMouseButtonDown(int button) const {
    return RawButtonDown(button) && !(button == kPrimary && primaryClaimed_);
}
bool Input::GetMouseButton(int button) const {
    return RawButton(button) && !(button == kPrimary && primaryClaimed_);
}
bool Input::GetMouseButtonUp(int button) const {
    return RawButtonUp(button) && !(button == kPrimary && primaryClaimed_);
}

}  // namespace engine
