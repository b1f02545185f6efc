#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class Key {
    Unknown,
    Escape,  // the Back key on a phone
    Space,
    Return,
    F11,
    Left,
    Right,
    Up,
    Down,
    Plus,   // + or = (the same key without shift), and the keypad's +
    Minus,  // - and the keypad's -
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
};

Key KeyFromName(const std::string& name);
std::string KeyName(Key key);

// Per-frame input state. Backends (the window, the script player) feed events between frames;
// the loop calls NewFrame first, so "down" and "up" hold for exactly one frame.
// The primary pointer unifies the left mouse button and the first touch. Positions are in
// pixels with the origin at the bottom left, y up.
class Input {
  public:
    static constexpr int kPrimary = 0;
    static constexpr int kSecondary = 1;

    void NewFrame();

    // Feeding.
    void PointerDown(int button, Vec2 position);
    void PointerMove(Vec2 position);
    void PointerUp(int button, Vec2 position);
    void KeyDown(Key key);
    void KeyUp(Key key);
    void WheelScroll(float delta) { wheel_ += delta; }
    void FileDropped(std::string path) { droppedFiles_.push_back(std::move(path)); }

    // Reading. A press of the primary pointer that the UI has claimed (it landed on a button,
    // slider, list or panel) is the UI's: from that press to its release these report nothing
    // for the primary pointer, so the app's gestures only see presses on the open view.
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButton(int button) const;
    bool GetMouseButtonUp(int button) const;
    // The pointer as it is, claimed or not (for the UI itself).
    bool RawButtonDown(int button) const;
    bool RawButton(int button) const;
    bool RawButtonUp(int button) const;
    void ClaimPrimaryPointer() { primaryClaimed_ = true; }
    bool primaryPointerClaimed() const { return primaryClaimed_; }
    // Wheel movement the UI used; the app then reads none.
    void ClaimWheel() { wheelClaimed_ = true; }
    Vec2 mousePosition() const { return position_; }
    bool GetKeyDown(Key key) const { return keysDown_.count(key) > 0; }
    bool GetKey(Key key) const { return keysHeld_.count(key) > 0; }
    bool GetKeyUp(Key key) const { return keysUp_.count(key) > 0; }
    float wheelDelta() const { return wheelClaimed_ ? 0.0f : wheel_; }
    float rawWheelDelta() const { return wheel_; }
    // Files dropped on the window since the last frame.
    const std::vector<std::string>& droppedFiles() const { return droppedFiles_; }

  private:
    static constexpr int kButtons = 3;
    bool held_[kButtons]{};
    bool down_[kButtons]{};
    bool up_[kButtons]{};
    Vec2 position_{0.0f};
    float wheel_ = 0.0f;
    bool primaryClaimed_ = false;
    bool wheelClaimed_ = false;
    std::unordered_set<Key> keysHeld_, keysDown_, keysUp_;
    std::vector<std::string> droppedFiles_;
};

}  // namespace engine
