#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "app/MediaKeys.h"
#include "engine/audio/AudioSource.h"
#include "tests/support/AppFixture.h"
#include "tests/support/Subprocess.h"

namespace auralume {
namespace {

using testing::MakeTempDir;
namespace fs = std::filesystem;

// A session bus of the test's own, so nothing reaches the user's desktop. Stopped when it goes.
class PrivateSessionBus {
  public:
    PrivateSessionBus() {
        dir_ = MakeTempDir("session-bus");
        address_ = "unix:path=" + (dir_ / "bus").string();
        pid_ = fork();
        if (pid_ == 0) {
            execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--nopidfile",
                   ("--address=" + address_).c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        for (int i = 0; i < 200 && !fs::exists(dir_ / "bus"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const char* before = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        if (before) saved_ = before;
        hadBefore_ = before != nullptr;
        setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
    }
    ~PrivateSessionBus() {
        if (hadBefore_)
            setenv("DBUS_SESSION_BUS_ADDRESS", saved_.c_str(), 1);
        else
            unsetenv("DBUS_SESSION_BUS_ADDRESS");
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    bool ok() const { return pid_ > 0 && fs::exists(dir_ / "bus"); }
    const std::string& address() const { return address_; }

  private:
    fs::path dir_;
    std::string address_;
    std::string saved_;
    bool hadBefore_ = false;
    pid_t pid_ = -1;
};

struct CallResult {
    int status = -1;
    std::string out;
};

// Runs busctl against the private bus with an argument vector; its standard output is kept.
CallResult Busctl(const std::string& address, std::vector<std::string> args) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], 1);
        const int devnull = open("/dev/null", O_WRONLY);
        if (devnull >= 0) dup2(devnull, 2);
        close(pipeFds[0]);
        close(pipeFds[1]);
        // "--": a negative number is an argument, not an option.
        args.insert(args.begin(), {"busctl", "--address=" + address, "--"});
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execvp("busctl", argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    CallResult r;
    std::array<char, 256> buffer{};
    ssize_t n;
    while ((n = read(pipeFds[0], buffer.data(), buffer.size())) > 0)
        r.out.append(buffer.data(), static_cast<size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// The app with its media keys on a private bus; a bus call runs beside the frames that answer
// it, as a desktop's media key would.
class MediaKeysTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!bus_.ok()) GTEST_SKIP() << "dbus-daemon is needed";
        app_ = std::make_unique<testing::HeadlessApp>(MakeTempDir("media-keys"));
        app_->Frames(10);
        keys_ = MediaKeys::Connect(app_->engine, *app_->controller);
        ASSERT_NE(keys_, nullptr);
    }

    CallResult Call(std::vector<std::string> args) {
        auto call =
            std::async(std::launch::async, [&, args] { return Busctl(bus_.address(), args); });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (call.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready &&
               std::chrono::steady_clock::now() < deadline) {
            keys_->Step();
            app_->Frames(1);
        }
        CallResult r = call.get();
        // The frames after the call carry out what it started (a song loading).
        for (int i = 0; i < 30; ++i) {
            keys_->Step();
            app_->Frames(1);
        }
        return r;
    }
    CallResult Player(const std::string& method, std::vector<std::string> args = {}) {
        std::vector<std::string> all = {"call", kBusName, kObject, kPlayer, method};
        all.insert(all.end(), args.begin(), args.end());
        return Call(all);
    }
    std::string Property(const std::string& name) {
        return Call({"get-property", kBusName, kObject, kPlayer, name}).out;
    }
    AUDIOSOURCE_STATE State() const { return app_->controller->_AudioSourceState; }
    std::string Clip() const {
        const engine::AudioSource* s = app_->controller->_AudioSource;
        return s && s->clip ? s->clip->name() : std::string();
    }

    static constexpr const char* kBusName = "org.mpris.MediaPlayer2.auralume";
    static constexpr const char* kObject = "/org/mpris/MediaPlayer2";
    static constexpr const char* kPlayer = "org.mpris.MediaPlayer2.Player";

    PrivateSessionBus bus_;
    std::unique_ptr<testing::HeadlessApp> app_;
    std::unique_ptr<MediaKeys> keys_;
};

TEST_F(MediaKeysTest, BusCallsPlayPauseAndStepSongsAndTheTitleFollows) {
    EXPECT_EQ(keys_->player().busName(), kBusName);
    EXPECT_EQ(Player("Play").status, 0);
    EXPECT_EQ(State(), AUDIOSOURCE_STATE::PLAYING);
    const std::string first = Clip();
    ASSERT_FALSE(first.empty());
    EXPECT_NE(Property("Metadata").find("\"" + first + "\""), std::string::npos);
    EXPECT_EQ(Property("PlaybackStatus"), "s \"Playing\"\n");

    EXPECT_EQ(Player("Pause").status, 0);
    EXPECT_EQ(State(), AUDIOSOURCE_STATE::PAUSED);
    EXPECT_EQ(Property("PlaybackStatus"), "s \"Paused\"\n");
    EXPECT_FALSE(app_->controller->_AudioSource->isPlaying());

    // The media key most keyboards have is the toggle.
    Player("PlayPause");
    EXPECT_EQ(State(), AUDIOSOURCE_STATE::PLAYING);
    Player("PlayPause");
    EXPECT_EQ(State(), AUDIOSOURCE_STATE::PAUSED);

    Player("Next");
    EXPECT_NE(Clip(), first);
    EXPECT_NE(Property("Metadata").find("\"" + Clip() + "\""), std::string::npos);

    Player("Stop");
    EXPECT_EQ(State(), AUDIOSOURCE_STATE::STOPPED);
    EXPECT_EQ(Property("PlaybackStatus"), "s \"Stopped\"\n");
}

// Whatever a bus client sends, the app keeps its song and state or refuses the call.
TEST_F(MediaKeysTest, BadArgumentsAreRefusedOrIgnored) {
    Player("Play");
    ASSERT_EQ(State(), AUDIOSOURCE_STATE::PLAYING);
    const std::string song = Clip();
    engine::AudioSource& source = *app_->controller->_AudioSource;
    const float length = source.clip->length();

    struct Case {
        std::vector<std::string> call;
        bool refused;
    };
    const std::vector<Case> cases = {
        {{"OpenUri", "s", "http://example.invalid/song.mp3"}, true},
        {{"OpenUri", "s", "file://otherhost/song.mp3"}, true},
        {{"OpenUri", "s", "file:///tmp/a%0Ab.mp3"}, true},
        {{"OpenUri", "s", "file:///tmp/bad%zzescape.mp3"}, true},
        // A well-formed address of no file: the loader's checks say no, nothing changes.
        {{"OpenUri", "s", "file:///nonexistent/auralume/song.mp3"}, false},
        {{"SetPosition", "ox", "/org/auralume/track/999", "1000000"}, false},
        {{"SetPosition", "ox", "/org/mpris/MediaPlayer2/TrackList/NoTrack", "-5"}, false},
        // Wrong argument types never reach the app.
        {{"Seek", "s", "ten"}, true},
        {{"Pause", "s", "now"}, true},
    };
    for (const Case& c : cases) {
        const CallResult r = Player(c.call[0], {c.call.begin() + 1, c.call.end()});
        EXPECT_EQ(r.status != 0, c.refused) << c.call[0] << " " << c.call.back();
        EXPECT_EQ(Clip(), song) << c.call.back();
        EXPECT_EQ(State(), AUDIOSOURCE_STATE::PLAYING) << c.call.back();
    }

    // Seeks stay within the song: far back is its start, a valid place is taken. Paused, so the
    // frames that answer the call do not move the place.
    Player("Pause");
    Player("Seek", {"x", "-9000000000000"});
    EXPECT_LT(source.time(), 1.0f);
    Player("Seek", {"x", std::to_string(static_cast<int64_t>(length * 0.5e6))});
    EXPECT_NEAR(source.time(), length * 0.5f, 0.01f);
    // Far past the end is the next song, as players do.
    Player("Seek", {"x", "9000000000000"});
    EXPECT_NE(Clip(), song);
}

TEST(FileUri, OnlyLocalFileAddressesBecomePaths) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"file:///home/me/song.mp3", "/home/me/song.mp3"},
        {"file:///home/me/My%20Song%C3%A9.mp3", "/home/me/My Song\xC3\xA9.mp3"},
        {"file:///a%2fb", "/a/b"},
        {"file://host/song.mp3", ""},
        {"file://", ""},
        {"http:///song.mp3", ""},
        {"/home/me/song.mp3", ""},
        {"file:///bad%4", ""},
        {"file:///nul%00.mp3", ""},
        {"file:///tab\t.mp3", ""},
    };
    for (const auto& [uri, path] : cases) EXPECT_EQ(engine::PathFromFileUri(uri), path) << uri;
}

}  // namespace
}  // namespace auralume
