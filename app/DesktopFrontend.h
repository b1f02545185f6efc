#pragma once

#include <memory>
#include <string>

#include "engine/platform/NativeAudioCapture.h"

namespace engine {
class Engine;
}

namespace auralume {

// The real devices of a desktop run: the window with its renderer and input, and the capture of
// what the machine plays.
class DesktopFrontend {
  public:
    // nullptr (and logged) when no window can be opened.
    static std::unique_ptr<DesktopFrontend> Create(engine::Engine& engine, int width, int height);
    virtual ~DesktopFrontend() = default;

    virtual engine::NativeAudioCapture& nativeCapture() = 0;
    // Sleeps so that frames keep to the target rate (vsync may already have waited).
    virtual void WaitForNextFrame(int targetFrameRate) = 0;
    // Screenshots need the frames kept, a copy of each frame; turn it on only when one is wanted.
    virtual void KeepFrames() = 0;
    virtual bool SaveScreenshot(const std::string& path) = 0;
};

}  // namespace auralume
