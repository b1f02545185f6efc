#include <gtest/gtest.h>

#include "engine/core/Log.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read the log through listeners; echoing every line would bury failures.
    engine::Log::SetEchoToStderr(false);
    const int result = RUN_ALL_TESTS();
#if defined(__SANITIZE_ADDRESS__)
    // Leaks are looked for here, while the threads the libraries keep (the GL driver's) wait
    // idle: at exit they are being torn down, and the checker once crashed on one of them.
    __lsan_do_leak_check();
#endif
    return result;
}
