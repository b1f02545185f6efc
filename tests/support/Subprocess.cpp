/*
 * Runs a child process by fork and exec, wires its output as asked, optionally signals it, and
 * then collects its stderr and exit state. The order matters: signal, drain the pipe, and only
 * then wait.
 */
#include "tests/support/Subprocess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>

#include <fstream>
#include <sstream>

namespace auralume::testing {

ProgramResult RunProgramWith(const std::vector<std::string>& args, const ProgramIo& io) {
    std::vector<std::string> all = args;
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    int pipeFds[2] = {-1, -1};
    const bool usePipe = io.stderrMode == ProgramIo::Stderr::Capture ||
                         io.stderrMode == ProgramIo::Stderr::ClosedPipe;
    // Close-on-exec drops the child's two original pipe ends, while the dup2 copy on stderr
    // survives. Otherwise the child would itself hold a read end, and ClosedPipe would still have
    // a reader.
    if (usePipe && ::pipe2(pipeFds, O_CLOEXEC) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        const int devnull = ::open("/dev/null", O_WRONLY);
        if (devnull < 0) _exit(126);
        if (io.stderrMode != ProgramIo::Stderr::Inherit) dup2(devnull, STDOUT_FILENO);
        if (io.stderrMode == ProgramIo::Stderr::Discard) dup2(devnull, STDERR_FILENO);
        if (usePipe) dup2(pipeFds[1], STDERR_FILENO);
        // Returns only on failure, so a program that cannot be found shows up as status 127.
        execvp(argv[0], argv.data());
        _exit(127);
    }
    ProgramResult result;
    if (pid < 0) return result;
    if (usePipe) {
        ::close(pipeFds[1]);
        // A closed pipe: the program's next write to stderr meets no reader.
        if (io.stderrMode == ProgramIo::Stderr::ClosedPipe) ::close(pipeFds[0]);
    }
    // The child has not been waited for yet, so its pid cannot be reused even if it has already
    // exited.
    if (io.signalAfterSeconds > 0.0) {
        if (io.signalWhen) {
            const auto deadline = std::chrono::steady_clock::now() +
                                  std::chrono::duration<double>(io.signalAfterSeconds);
            while (!io.signalWhen() && std::chrono::steady_clock::now() < deadline)
                ::usleep(20'000);
        } else {
            ::usleep(static_cast<useconds_t>(io.signalAfterSeconds * 1e6));
        }
        ::kill(pid, io.signal);
    }
    if (io.stderrMode == ProgramIo::Stderr::Capture) {
        char buffer[4096];
        // Reads until every write end is closed. Waiting first could hang both sides once the
        // child fills the pipe.
        for (;;) {
            const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            result.stderrText.append(buffer, static_cast<size_t>(n));
        }
        ::close(pipeFds[0]);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return result;
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.termSignal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return result;
}

int RunProgram(const std::vector<std::string>& args, bool quiet) {
    ProgramIo io;
    io.stderrMode = quiet ? ProgramIo::Stderr::Discard : ProgramIo::Stderr::Inherit;
    return RunProgramWith(args, io).status;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    // An unreadable file inserts nothing, so the result looks the same as for an empty file.
    s << in.rdbuf();
    return s.str();
}

}  // namespace auralume::testing
