#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Records what the screen shows and what the app plays into a video file. The desktop's window
// provides one; headless runs have none. Main thread only.
class ScreenRecorder {
  public:
    virtual ~ScreenRecorder() = default;
    // Starts recording into `file`; false with the reason in `error`.
    virtual bool Start(const std::filesystem::path& file, std::string& error) = 0;
    // Ends the recording. True when the file is complete; false (with the reason) when it holds
    // only what was recorded before a failure.
    virtual bool Stop(std::string& error) = 0;
    virtual bool recording() const = 0;
    // The reason a recording stopped by itself (a full disk, a failing encoder) since the last
    // call, or empty. The file then holds what was recorded up to the failure.
    virtual std::string TakeFailure() = 0;
};

}  // namespace engine
