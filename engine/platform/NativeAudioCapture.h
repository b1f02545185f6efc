#pragma once

#include <memory>
#include <stdexcept>
#include <vector>

namespace engine {

// Capture of what the device itself plays, reduced to frequency magnitudes. Failures are thrown
// as exceptions with a message for the log.
class NativeAudioCapture {
  public:
    virtual ~NativeAudioCapture() = default;
    virtual void SetUp() = 0;
    // A new array each read; empty while nothing has been captured yet.
    virtual std::vector<float> ReadMagnitudes() = 0;
    virtual void Stop() = 0;
};

// Where the platform has no such capture (headless runs, machines without a sound server).
class UnavailableNativeAudioCapture : public NativeAudioCapture {
  public:
    void SetUp() override { throw std::runtime_error("device-output capture is not available"); }
    std::vector<float> ReadMagnitudes() override { throw std::runtime_error("capture not set up"); }
    void Stop() override {}
};

}  // namespace engine
