#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/CaptureClip.h"

namespace engine {

// Microphone capture through SDL2 into a clip that a source can play while it fills. Main
// thread; device names are SDL's, the empty name is the default device.
class Microphone {
  public:
    // A disabled microphone lists no devices and never captures.
    explicit Microphone(bool enabled = true) : enabled_(enabled) {}
    ~Microphone();
    Microphone(const Microphone&) = delete;
    Microphone& operator=(const Microphone&) = delete;

    // Capture devices; empty when there are none or audio is unavailable.
    std::vector<std::string> devices();
    // Starts capturing `seconds` of mono audio at `frequency` Hz into a new clip (written in a
    // loop when `loop`), replacing a running capture of that device. Null when no device opens.
    std::shared_ptr<AudioClip> Start(const std::string& device, bool loop, int seconds,
                                     int frequency);
    void End(const std::string& device);
    bool IsRecording(const std::string& device) const;
    // The frame of the clip the capture writes next; 0 when not recording.
    int64_t GetPosition(const std::string& device) const;

  private:
    struct Capture {
        unsigned id = 0;
        std::shared_ptr<CaptureBuffer> buffer;
    };
    bool InitAudio();

    bool enabled_ = true;
    bool initialized_ = false;
    std::map<std::string, Capture> captures_;
};

}  // namespace engine
