#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

// What a media player shows the desktop: its state and the song it has.
struct MediaStatus {
    enum class Playback { Stopped, Paused, Playing };
    Playback playback = Playback::Stopped;
    std::string title;           // empty: no song
    double lengthSeconds = 0.0;  // 0: unknown
    double positionSeconds = 0.0;
    bool canGoNext = true;
    bool canGoPrevious = true;

    bool operator==(const MediaStatus&) const = default;
};

enum class MediaCommand { Play, Pause, PlayPause, Stop, Next, Previous, Quit };

// The app as an MPRIS2 media player on the session bus, so the desktop's media keys and player
// applets drive it. Everything runs on the caller's thread: Poll() takes the bus's waiting calls
// and runs the handlers there. The bus is outside input: arguments are checked before a handler
// sees them (a seek within the song, a file address that is a plain path).
class MprisPlayer {
  public:
    struct Handlers {
        std::function<void(MediaCommand)> command;
        std::function<void(double seconds)> seekTo;
        std::function<void(const std::string& path)> open;
    };
    struct Names {
        std::string busSuffix;     // org.mpris.MediaPlayer2.<busSuffix>
        std::string identity;      // what applets show
        std::string desktopEntry;  // the .desktop file's name without the extension
    };

    // nullptr with the reason in `error` when there is no session bus.
    static std::unique_ptr<MprisPlayer> Connect(const Names& names, Handlers handlers,
                                                std::string* error);
    virtual ~MprisPlayer() = default;

    // Answers what the bus has asked since the last call.
    virtual void Poll() = 0;
    // Tells the desktop what changed (the position is read when asked, as players do).
    virtual void Publish(const MediaStatus& status) = 0;
    // The bus name taken (a second instance takes a name of its own).
    virtual const std::string& busName() const = 0;
};

// A file address from the bus as a path: only "file://" addresses of an absolute path, with
// %XX escapes decoded; empty for anything else (other schemes, control characters, bad escapes).
std::string PathFromFileUri(const std::string& uri);

}  // namespace engine
