#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace auralume::testing {

// How a program's output is wired, and an optional signal sent to it while it runs.
struct ProgramIo {
    enum class Stderr { Discard, Inherit, Capture, ClosedPipe };
    Stderr stderrMode = Stderr::Discard;
    double signalAfterSeconds = 0.0;  // 0: no signal
    int signal = 15;
    // When set, the signal goes as soon as this holds (polled), signalAfterSeconds at the latest:
    // a loaded machine cannot then make the program miss the moment the test waits for.
    std::function<bool()> signalWhen;
};
struct ProgramResult {
    int status = -1;         // exit status, -1 when killed or not started
    int termSignal = 0;      // the signal that killed it, if one did
    std::string stderrText;  // with Stderr::Capture
};
ProgramResult RunProgramWith(const std::vector<std::string>& args, const ProgramIo& io);

// Runs a program found on PATH with an argument vector (never a shell string) and waits for it;
// quiet throws its standard output and error away. Returns the exit status, -1 when killed.
int RunProgram(const std::vector<std::string>& args, bool quiet = true);

// The whole file as bytes; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);

#ifdef AURALUME_TEST_EMULATOR
// A program this build made, as the start of a command: a cross build's programs run through
// its emulator.
inline std::vector<std::string> BuiltProgram(const std::string& path) {
    if (*AURALUME_TEST_EMULATOR) return {AURALUME_TEST_EMULATOR, path};
    return {path};
}
#endif

#ifdef AURALUME_APP_PATH
// Runs the built app with these arguments, its output thrown away (it logs to its file too).
inline int RunApp(const std::vector<std::string>& args) {
    std::vector<std::string> all{AURALUME_APP_PATH};
    all.insert(all.end(), args.begin(), args.end());
    return RunProgram(all);
}
inline ProgramResult RunAppWith(const std::vector<std::string>& args, const ProgramIo& io) {
    std::vector<std::string> all{AURALUME_APP_PATH};
    all.insert(all.end(), args.begin(), args.end());
    return RunProgramWith(all, io);
}
#endif

}  // namespace auralume::testing
