#include "app/DesktopFrontend.h"

#include "engine/core/Log.h"

namespace auralume {

std::unique_ptr<DesktopFrontend> DesktopFrontend::Create(engine::Engine&, int, int) {
    engine::Log::Error("this build has no desktop window yet; run with --headless");
    return nullptr;
}

}  // namespace auralume
