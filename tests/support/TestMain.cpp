#include <gtest/gtest.h>

#include "engine/core/Log.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>

// The leak checker scans each thread's blocks of thread-local data of the libraries loaded at
// run time (the GL driver's compiler has one). This runtime learns their bounds by watching
// __tls_get_addr, and for a block that starts 16 bytes past a page it reads them from the 16
// bytes before, a header older C libraries put there; now that the block comes from malloc, that
// is the allocator's own chunk header, and the checker's tracer scans from near address zero and
// crashes. Unwatched, the blocks are still scanned: they are allocations of the dynamic loader,
// which the checker always counts as reachable.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
#endif

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read the log through listeners; echoing every line would bury failures.
    engine::Log::SetEchoToStderr(false);
    const int result = RUN_ALL_TESTS();
#if defined(__SANITIZE_ADDRESS__)
    // Leaks are looked for here, while the threads the libraries keep (the GL driver's) wait
    // idle rather than being torn down at exit.
    __lsan_do_leak_check();
#endif
    return result;
}
