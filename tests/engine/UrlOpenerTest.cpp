#include "engine/platform/UrlOpener.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// A missing opener is an error at once, whether the C library would report it from the spawn
// or only as a child exiting with 127; the toast depends on it.
TEST(UrlOpener, AnOpenerThatCannotRunIsAnErrorAtOnce) {
    struct Case {
        const char* program;
        bool opens;
    };
    const Case cases[] = {
        {"true", true},
        {"/bin/true", true},
        {"auralume-no-such-opener", false},
        {"/nonexistent/auralume-opener", false},
        {"/etc/passwd", false},  // there, but not a program
    };
    for (const Case& c : cases) {
        engine::UrlOpener opener;
        opener.program = c.program;
        std::string error;
        EXPECT_EQ(opener.Open("https://example.org/", error), c.opens) << c.program;
        if (c.opens) {
            EXPECT_EQ(opener.opened().size(), 1u) << c.program;
        } else {
            EXPECT_NE(error.find("cannot start " + std::string(c.program)), std::string::npos)
                << error;
            EXPECT_TRUE(opener.opened().empty()) << c.program;
        }
    }
}

}  // namespace
