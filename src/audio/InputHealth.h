#pragma once

#include <array>
#include <optional>

namespace auralume {

// Why the visuals may have nothing to show.
enum class InputProblem {
    MicrophoneSilent,
    MicrophoneClipping,
    CaptureAbsent,   // no sound server (or no capture on this platform)
    CaptureBlocked,  // the user refused the permission capture needs
    NothingPlaying,  // the app plays nothing and the device's capture hears silence
};
inline constexpr int kInputProblemCount = 5;

// What the input looked like this frame.
struct InputReading {
    bool songPlaying = false;  // a song (not the microphone) drives the visuals
    bool microphoneOn = false;
    float microphonePeak = 0.0f;  // largest |sample| of the frame's window
    float microphoneRms = 0.0f;
    bool captureFailed = false;  // device-output capture could not start or read
    bool captureBlocked = false;
    float captureLevel = 0.0f;  // mean magnitude of what the device plays
};

// Watches the readings and names a problem once it has lasted a while, once per spell: a
// problem that comes and goes (a clipping peak now and then) gathers time and loses it half as
// fast, so a steady fault is named and a passing one is not. A playing song clears everything.
class InputHealthWatch {
  public:
    static constexpr float kHoldSeconds = 2.0f;
    static constexpr float kSilentRms = 0.001f;  // about -60 dBFS
    static constexpr float kClippingPeak = 0.985f;
    static constexpr float kSilentCapture = 0.0005f;

    // The frame's problem, if any, from one reading.
    static std::optional<InputProblem> Classify(const InputReading& reading);
    // The problem to show now (at most once until it has cleared), or nothing.
    std::optional<InputProblem> Step(const InputReading& reading, float deltaTime);

  private:
    std::array<float, kInputProblemCount> held_{};
    std::array<bool, kInputProblemCount> shown_{};
};

}  // namespace auralume
