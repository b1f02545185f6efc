#include "engine/platform/HomeDirectory.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace engine {
namespace {

// Without HOME the app once used ".", making the folder it was started from the storage root
// that the library scan walks.
TEST(HomeDirectory, WithoutHomeTheUsersEntryIsUsedNeverTheCurrentFolder) {
    const char* saved = std::getenv("HOME");
    const std::string keep = saved ? saved : "";
    ::setenv("HOME", "/somewhere/else", 1);
    EXPECT_EQ(HomeDirectory(), "/somewhere/else");
    ::unsetenv("HOME");
    const passwd* entry = ::getpwuid(::getuid());
    const std::string expected = entry && entry->pw_dir ? entry->pw_dir : "";
    EXPECT_EQ(HomeDirectory(), expected);
    EXPECT_NE(HomeDirectory(), ".");
    if (saved) ::setenv("HOME", keep.c_str(), 1);
}

}  // namespace
}  // namespace engine
