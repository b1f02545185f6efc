#pragma once

#include <optional>
#include <string>

namespace engine {
class Platform;
}

namespace auralume {

// Short on-screen messages through the platform.
class SimpleToast {
  public:
    enum class ToastLength { LENGTH_SHORT = 0, LENGTH_LONG = 1 };
    // An absent text shows nothing.
    static void MakeToast(engine::Platform& platform, const std::optional<std::string>& text,
                          ToastLength length);
};

}  // namespace auralume
