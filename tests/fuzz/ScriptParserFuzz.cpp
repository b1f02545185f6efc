// Any bytes as a script: parsing never crashes, and every action it accepts runs.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/ScriptPlayer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::SetEchoToStderr(false);
        return true;
    }();
    (void)quiet;
    engine::ScriptPlayer player;
    if (!player.Parse(std::string(reinterpret_cast<const char*>(data), size))) return 0;
    engine::Input input;
    double last = 0.0;
    for (const auto& a : player.actions()) last = a.time;
    input.NewFrame();
    player.Tick(last, input);
    player.Tick(last + 1e6, input);
    return 0;
}
