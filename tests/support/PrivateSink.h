#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace auralume::testing {

// A null sink of the test's own on the running sound server, with a virtual microphone made
// from its monitor, so tests that play tones in parallel never hear each other (or an app that
// another test runs). Unloaded again when it goes. ok() is false without a server.
class PrivateSink {
  public:
    PrivateSink() {
        static int counter = 0;
        const std::string tag = std::to_string(getpid()) + "_" + std::to_string(counter++);
        sink_ = "auralume_test_" + tag;
        mic_ = "auralume_test_mic_" + tag;
        if (!std::getenv("PULSE_SERVER")) return;
        sinkModule_ = Load("module-null-sink sink_name=" + sink_);
        if (sinkModule_.empty()) return;
        micModule_ = Load("module-virtual-source source_name=" + mic_ + " master=" + monitor());
    }
    ~PrivateSink() {
        for (const std::string& m : {micModule_, sinkModule_})
            if (!m.empty()) std::system(("pactl unload-module " + m + " >/dev/null 2>&1").c_str());
    }
    PrivateSink(const PrivateSink&) = delete;
    PrivateSink& operator=(const PrivateSink&) = delete;

    bool ok() const { return !sinkModule_.empty() && !micModule_.empty(); }
    const std::string& sink() const { return sink_; }
    std::string monitor() const { return sink_ + ".monitor"; }
    const std::string& microphone() const { return mic_; }

    // Plays a sine of `hz` for `seconds` into the sink, in the background.
    void PlayTone(int hz, double seconds, double volume = 0.6) const {
        const std::string cmd = "(sox -q -n -r 48000 -c 2 -t wav - synth " +
                                std::to_string(seconds) + " sine " + std::to_string(hz) + " vol " +
                                std::to_string(volume) + " 2>/dev/null | timeout " +
                                std::to_string(static_cast<int>(seconds) + 5) +
                                " paplay --device=" + sink_ + " >/dev/null 2>&1 &)";
        if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "cannot play a tone\n");
    }

  private:
    // The names are the test's own (digits, letters and underscores): nothing a shell reads
    // differently.
    static std::string Load(const std::string& module) {
        FILE* p = popen(("pactl load-module " + module + " 2>/dev/null").c_str(), "r");
        if (!p) return {};
        std::array<char, 64> buffer{};
        std::string out;
        while (fgets(buffer.data(), buffer.size(), p)) out += buffer.data();
        const int status = pclose(p);
        while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
        return status == 0 ? out : std::string();
    }

    std::string sink_, mic_;
    std::string sinkModule_, micModule_;
};

}  // namespace auralume::testing
