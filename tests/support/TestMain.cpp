#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read the log through listeners; echoing every line would bury failures.
    engine::Log::SetEchoToStderr(false);
    return RUN_ALL_TESTS();
}
