#pragma once

#include <string>

namespace engine {

// The user's home: $HOME, else the password database's entry for this user, else empty. Never
// the current folder, so a missing HOME cannot turn wherever the app was started into the
// storage root that the library scan walks.
std::string HomeDirectory();

}  // namespace engine
