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
    // Fills `magnitudes` with the latest magnitudes, reusing its storage: a caller that keeps the
    // array allocates nothing once it has its size. Empty while nothing has been captured yet.
    virtual void ReadMagnitudes(std::vector<float>& magnitudes) = 0;
    virtual void Stop() = 0;

    // The same into a new array, for callers that do not read every frame.
    std::vector<float> ReadMagnitudes() {
        std::vector<float> magnitudes;
        ReadMagnitudes(magnitudes);
        return magnitudes;
    }
};

// Where the platform has no such capture (headless runs, machines without a sound server).
class UnavailableNativeAudioCapture : public NativeAudioCapture {
  public:
    void SetUp() override { throw std::runtime_error("device-output capture is not available"); }
    using NativeAudioCapture::ReadMagnitudes;
    void ReadMagnitudes(std::vector<float>&) override {
        throw std::runtime_error("capture not set up");
    }
    void Stop() override {}
};

}  // namespace engine
