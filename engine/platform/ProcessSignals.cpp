#include "engine/platform/ProcessSignals.h"

#include <csignal>

namespace engine {
namespace {

volatile std::sig_atomic_t quitSignal = 0;

extern "C" void OnQuitSignal(int) {
    quitSignal = 1;
}

}  // namespace

void InstallProcessSignals() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, nullptr);

    struct sigaction quit {};
    quit.sa_handler = OnQuitSignal;
    sigemptyset(&quit.sa_mask);
    // Restarted system calls: a signal during a blocking read must not turn into a failed load.
    quit.sa_flags = SA_RESTART;
    sigaction(SIGINT, &quit, nullptr);
    sigaction(SIGTERM, &quit, nullptr);
}

bool QuitSignalled() {
    return quitSignal != 0;
}

}  // namespace engine
