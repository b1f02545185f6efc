#pragma once

#include <memory>
#include <string>

namespace engine {

class Mixer;

// A running output stream that pulls the mix on its own thread.
class OutputDevice {
  public:
    virtual ~OutputDevice() = default;
};

// The default SDL2 output at `rate` Hz, float stereo, at most 1024 frames per callback. Returns
// null and sets `error` when no device opens.
std::unique_ptr<OutputDevice> OpenSdlOutputDevice(Mixer& mixer, int rate, std::string& error);

}  // namespace engine
