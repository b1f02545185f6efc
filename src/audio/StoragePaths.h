#pragma once

#include <string>

#include "engine/platform/Platform.h"

namespace auralume {

// The device paths the library scan needs.
class AndroidJavaUti {
  public:
    // The device's external storage: --storage-dir (default the home directory), or
    // "/sdcard/" when none is known.
    static std::string CurrentSDCardPath(const engine::Platform& platform);
};

}  // namespace auralume
