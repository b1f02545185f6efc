#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Mixer;

// How long the device thread spent in its callbacks (the mix and the clip to full scale).
struct CallbackTiming {
    uint64_t callbacks = 0;
    uint64_t totalNanoseconds = 0;
    uint64_t longestNanoseconds = 0;
};

// A running output stream that pulls the mix on its own thread.
class OutputDevice {
  public:
    virtual ~OutputDevice() = default;
    virtual CallbackTiming timing() const = 0;
    // Frames of one device buffer: what is mixed ahead of the sound server's own latency.
    virtual int bufferFrames() const = 0;
    // True when the stream goes through a sound server whose sink latency adds to it.
    virtual bool throughSoundServer() const = 0;
};

// The default SDL2 output at `rate` Hz, float stereo, at most 1024 frames per callback. Returns
// null and sets `error` when no device opens.
std::unique_ptr<OutputDevice> OpenSdlOutputDevice(Mixer& mixer, int rate, std::string& error);

}  // namespace engine
