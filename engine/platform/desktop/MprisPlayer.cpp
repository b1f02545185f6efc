/*
 * Puts a media player on the session D-Bus and turns calls from the bus into handler calls.
 * Connect takes a bus name and then builds the player object, whose constructor exports the root
 * and player interfaces. From there the caller drives two paths: Publish stores a status snapshot
 * and signals the properties that changed, while Poll lets waiting calls run, and their getters
 * and methods read that same snapshot. The snapshot has no lock, so both belong on one thread.
 * PathFromFileUri is the filter that OpenUri puts in front of the open handler.
 */
#include "engine/platform/desktop/MprisPlayer.h"

#include <unistd.h>

#include <sdbus-c++/sdbus-c++.h>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

namespace engine {
namespace {

constexpr const char* kObjectPath = "/org/mpris/MediaPlayer2";
constexpr const char* kRootInterface = "org.mpris.MediaPlayer2";
constexpr const char* kPlayerInterface = "org.mpris.MediaPlayer2.Player";
constexpr const char* kNoTrack = "/org/mpris/MediaPlayer2/TrackList/NoTrack";
constexpr const char* kInvalidArgs = "org.freedesktop.DBus.Error.InvalidArgs";

// MPRIS counts time in whole microseconds: 1.5 s becomes 1500000. Rounding keeps a product that
// lands a hair under a whole number from losing a microsecond, as a bare cast would.
int64_t Microseconds(double seconds) {
    return static_cast<int64_t>(std::llround(seconds * 1e6));
}

// Stopped leaves the switch and shares the final return, so a value outside the enum also reads as
// "Stopped".
const char* PlaybackName(MediaStatus::Playback p) {
    switch (p) {
        case MediaStatus::Playback::Playing:
            return "Playing";
        case MediaStatus::Playback::Paused:
            return "Paused";
        case MediaStatus::Playback::Stopped:
            break;
    }
    return "Stopped";
}

// Gives 0 to 15, or -1 for a character that is no hex digit; 'b' and 'B' both give 11.
// PathFromFileUri relies on the negative value to reject a bad escape.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The callbacks registered on the bus capture `this`, so the object must keep its address for as
// long as object_ exists.
class SdbusMprisPlayer final : public MprisPlayer {
  public:
    SdbusMprisPlayer(std::unique_ptr<sdbus::IConnection> connection, std::string busName,
                     const Names& names, Handlers handlers)
        : connection_(std::move(connection)),
          busName_(std::move(busName)),
          names_(names),
          handlers_(std::move(handlers)) {
        object_ = sdbus::createObject(*connection_, kObjectPath);
        RegisterRoot();
        RegisterPlayer();
        // Registration is closed only after both interfaces have listed their members; this call
        // is what exports them on the bus.
        object_->finishRegistration();
    }

    ~SdbusMprisPlayer() override {
        // The exported object goes first, so no call can reach callbacks whose `this` is being
        // destroyed, and the connection it refers to is still there.
        object_.reset();
        try {
            connection_->releaseName(busName_);
        } catch (const sdbus::Error&) {
            // The bus went first: nothing to release.
        }
    }

    void Poll() override {
        // A bounded number per frame: a flood on the bus must not hold the frame.
        for (int i = 0; i < 64; ++i) {
            try {
                // Method handlers and property getters run inside this call. False means nothing
                // is waiting, which ends the round early.
                if (!connection_->processPendingRequest()) break;
            } catch (const sdbus::Error&) {
                // An error ends this round only; the next Poll tries again.
                break;
            }
        }
    }

    void Publish(const MediaStatus& status) override {
        // A new title counts as a new song and gets a new track id, which lets SetPosition
        // recognise a request meant for the previous one. Compare before status_ is overwritten.
        if (status.title != status_.title) ++trackNumber_;
        const MediaStatus before = status_;
        // The snapshot must be stored before the signal goes out, because emitting it calls the
        // getters for the new values. It is also stored when nothing is signalled, so frequent
        // calls keep the position fresh for Position and Seek.
        status_ = status;
        std::vector<std::string> changed;
        if (before.playback != status.playback) changed.emplace_back("PlaybackStatus");
        // The track id needs no test of its own, as it changes only together with the title.
        if (before.title != status.title || before.lengthSeconds != status.lengthSeconds)
            changed.emplace_back("Metadata");
        if (before.canGoNext != status.canGoNext) changed.emplace_back("CanGoNext");
        if (before.canGoPrevious != status.canGoPrevious) changed.emplace_back("CanGoPrevious");
        if (changed.empty()) return;
        try {
            object_->emitPropertiesChangedSignal(kPlayerInterface, changed);
        } catch (const sdbus::Error&) {
            // A lost bus leaves the app playing; the desktop just stops hearing of it.
        }
    }

    const std::string& busName() const override { return busName_; }

  private:
    void Command(MediaCommand c) {
        if (handlers_.command) handlers_.command(c);
    }

    // The first titled song published to a new player gets an id ending in /1. Without a title the
    // id is the NoTrack path, whatever the counter holds.
    std::string TrackId() const {
        return status_.title.empty() ? kNoTrack
                                     : "/org/auralume/track/" + std::to_string(trackNumber_);
    }

    std::map<std::string, sdbus::Variant> Metadata() const {
        std::map<std::string, sdbus::Variant> m;
        m["mpris:trackid"] = sdbus::Variant(sdbus::ObjectPath(TrackId()));
        // With no song the map holds the track id alone.
        if (status_.title.empty()) return m;
        m["xesam:title"] = sdbus::Variant(status_.title);
        // An unknown length is left out instead of being sent as 0, which an applet could take for
        // an empty song.
        if (status_.lengthSeconds > 0.0)
            m["mpris:length"] = sdbus::Variant(Microseconds(status_.lengthSeconds));
        return m;
    }

    // Seconds within the song, or nothing for a place outside it.
    void SeekTo(double seconds) {
        if (!handlers_.seekTo || status_.title.empty()) return;
        // Seeking back beyond the start lands on the start: at 5 s, an offset of -10 s gives -5,
        // which becomes 0.
        if (seconds < 0.0) seconds = 0.0;
        // With a length of 200 s, a seek from 190 s by +20 s gives 210 and skips to the next song.
        // An unknown length has no end to compare with, so the value goes to the handler as it is.
        if (status_.lengthSeconds > 0.0 && seconds > status_.lengthSeconds) {
            // Past the end is the next song, as MPRIS players do.
            Command(MediaCommand::Next);
            return;
        }
        handlers_.seekTo(seconds);
    }

    void RegisterRoot() {
        auto& o = *object_;
        // The window has no way to come to the front by itself; the interface allows saying so.
        o.registerMethod("Raise").onInterface(kRootInterface).implementedAs([] {});
        o.registerMethod("Quit").onInterface(kRootInterface).implementedAs([this] {
            Command(MediaCommand::Quit);
        });
        o.registerProperty("CanQuit").onInterface(kRootInterface).withGetter([] { return true; });
        o.registerProperty("CanRaise").onInterface(kRootInterface).withGetter([] { return false; });
        o.registerProperty("HasTrackList").onInterface(kRootInterface).withGetter([] {
            return false;
        });
        o.registerProperty("Identity").onInterface(kRootInterface).withGetter([this] {
            return names_.identity;
        });
        o.registerProperty("DesktopEntry").onInterface(kRootInterface).withGetter([this] {
            return names_.desktopEntry;
        });
        o.registerProperty("SupportedUriSchemes").onInterface(kRootInterface).withGetter([] {
            return std::vector<std::string>{"file"};
        });
        o.registerProperty("SupportedMimeTypes").onInterface(kRootInterface).withGetter([] {
            return std::vector<std::string>{"audio/mpeg"};
        });
    }

    void RegisterPlayer() {
        auto& o = *object_;
        const std::pair<const char*, MediaCommand> commands[] = {
            {"Play", MediaCommand::Play},           {"Pause", MediaCommand::Pause},
            {"PlayPause", MediaCommand::PlayPause}, {"Stop", MediaCommand::Stop},
            {"Next", MediaCommand::Next},           {"Previous", MediaCommand::Previous},
        };
        // The command is captured by value, since the loop variable and the table are gone by the
        // time the bus calls.
        for (const auto& [name, command] : commands)
            o.registerMethod(name).onInterface(kPlayerInterface).implementedAs([this, c = command] {
                Command(c);
            });
        o.registerMethod("Seek")
            .onInterface(kPlayerInterface)
            .withInputParamNames("Offset")
            .implementedAs([this](int64_t offset) {
                // In microseconds, from the place last published.
                SeekTo(status_.positionSeconds + static_cast<double>(offset) / 1e6);
            });
        // Unlike Seek, this takes an absolute place and is tied to one track.
        o.registerMethod("SetPosition")
            .onInterface(kPlayerInterface)
            .withInputParamNames("TrackId", "Position")
            .implementedAs([this](const sdbus::ObjectPath& track, int64_t position) {
                // A stale track id or a place outside the song is ignored, as the interface asks.
                if (track != TrackId() || position < 0) return;
                const double seconds = static_cast<double>(position) / 1e6;
                // Tested here because SeekTo would turn a place past the end into Next: with a 200
                // s song, 210000000 is dropped, while a Seek reaching the same place skips.
                if (status_.lengthSeconds > 0.0 && seconds > status_.lengthSeconds) return;
                SeekTo(seconds);
            });
        o.registerMethod("OpenUri")
            .onInterface(kPlayerInterface)
            .withInputParamNames("Uri")
            .implementedAs([this](const std::string& uri) {
                const std::string path = PathFromFileUri(uri);
                // An sdbus::Error thrown in a method handler travels back to the caller as a D-Bus
                // error reply; it does not leave Poll.
                if (path.empty())
                    throw sdbus::Error(kInvalidArgs, "only file:// addresses of a file open");
                if (handlers_.open) handlers_.open(path);
            });

        o.registerProperty("PlaybackStatus").onInterface(kPlayerInterface).withGetter([this] {
            return std::string(PlaybackName(status_.playback));
        });
        o.registerProperty("Metadata").onInterface(kPlayerInterface).withGetter([this] {
            return Metadata();
        });
        o.registerProperty("Position").onInterface(kPlayerInterface).withGetter([this] {
            return Microseconds(status_.positionSeconds);
        });
        // Rate and volume are fixed: with getters and no setters the properties are read-only, and
        // equal minimum and maximum rates tell applets that there is no speed to choose.
        for (const char* name : {"Rate", "MinimumRate", "MaximumRate", "Volume"})
            o.registerProperty(name).onInterface(kPlayerInterface).withGetter([] { return 1.0; });
        o.registerProperty("CanGoNext").onInterface(kPlayerInterface).withGetter([this] {
            return status_.canGoNext;
        });
        o.registerProperty("CanGoPrevious").onInterface(kPlayerInterface).withGetter([this] {
            return status_.canGoPrevious;
        });
        for (const char* name : {"CanPlay", "CanPause", "CanControl"})
            o.registerProperty(name).onInterface(kPlayerInterface).withGetter([] { return true; });
        // Applets may offer a seek bar only when there is a song with a known length.
        o.registerProperty("CanSeek").onInterface(kPlayerInterface).withGetter([this] {
            return !status_.title.empty() && status_.lengthSeconds > 0.0;
        });
    }

    // Declared before object_, so it is destroyed after it.
    std::unique_ptr<sdbus::IConnection> connection_;
    std::unique_ptr<sdbus::IObject> object_;
    std::string busName_;
    Names names_;
    Handlers handlers_;
    // The last published status, read by each getter that depends on playback and by the seek
    // methods.
    MediaStatus status_;
    uint64_t trackNumber_ = 0;
};

}  // namespace

std::string PathFromFileUri(const std::string& uri) {
    const std::string scheme = "file://";
    if (uri.rfind(scheme, 0) != 0) return {};
    std::string path;
    for (size_t i = scheme.size(); i < uri.size(); ++i) {
        char c = uri[i];
        if (c == '%') {
            // Both digits must lie inside the string, so an address ending in "%4" is refused
            // without reading past its end.
            const int hi = i + 2 < uri.size() ? HexDigit(uri[i + 1]) : -1;
            const int lo = i + 2 < uri.size() ? HexDigit(uri[i + 2]) : -1;
            if (hi < 0 || lo < 0) return {};
            // "%2F" gives 2 * 16 + 15 = 47, a slash. The index moves over the two digits here and
            // the loop steps to the character after them.
            c = static_cast<char>(hi * 16 + lo);
            i += 2;
        }
        // Tested after decoding, so "%0A" or "%00" is caught like the raw byte. Without the
        // unsigned cast, UTF-8 bytes from 0x80 up would be negative where char is signed, and
        // names with accents would be refused.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return {};
        path += c;
    }
    // "file://host/path" names another machine; only the local, absolute form is a file here.
    if (path.empty() || path.front() != '/') return {};
    return path;
}

std::unique_ptr<MprisPlayer> MprisPlayer::Connect(const Names& names, Handlers handlers,
                                                  std::string* error) {
    try {
        auto connection = sdbus::createSessionBusConnection();
        std::string busName = "org.mpris.MediaPlayer2." + names.busSuffix;
        try {
            // The name is claimed before the object is built, so a failure here costs no
            // registration.
            connection->requestName(busName);
        } catch (const sdbus::Error&) {
            // Another instance has it: MPRIS names further instances with a suffix.
            busName += ".instance" + std::to_string(getpid());
            // A suffix "foo" in process 4242 gives "org.mpris.MediaPlayer2.foo.instance4242". If
            // this request fails too, the outer catch reports it and Connect returns null.
            connection->requestName(busName);
        }
        return std::make_unique<SdbusMprisPlayer>(std::move(connection), std::move(busName), names,
                                                  std::move(handlers));
    } catch (const sdbus::Error& e) {
        if (error) *error = e.getMessage();
        return nullptr;
    }
}

}  // namespace engine
