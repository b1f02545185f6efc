/*
 * Collects frame number, clock, object tree, UI state and controller fields into one JSON
 * document, then writes it in a single call once it is complete. Failure to write is logged and
 * reported through the return value.
 */
#include "app/SceneDumpFile.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneDump.h"
#include "engine/platform/RegularFile.h"
#include "engine/ui/UiSystem.h"
#include "src/core/MainController.h"

namespace auralume {

bool WriteDumpFile(const std::string& path, const engine::Scene& scene,
                   const MainController* controller) {
    nlohmann::json dump;
    dump["frame"] = scene.time().frameCount;
    dump["time"] = scene.time().time;
    dump["objects"] = engine::DumpScene(scene);
    // A scene without a UiSystem gets no "ui" key at all.
    if (const auto* ui = scene.GetService<engine::ui::UiSystem>()) {
        nlohmann::json state;
        ui->Dump(state);
        dump["ui"] = std::move(state);
    }
    // Starting from an empty object makes "controller" come out as {} rather than null when no
    // controller is passed.
    nlohmann::json fields = nlohmann::json::object();
    if (controller) controller->Dump(fields);
    dump["controller"] = std::move(fields);
    // Paths may hold bytes that are not UTF-8; they are replaced rather than failing the dump.
    const std::string text =
        dump.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
    std::string error;
    if (!engine::WriteRegularFile(path, text, error)) {
        engine::Log::Error("cannot write the dump: " + error);
        return false;
    }
    return true;
}

}  // namespace auralume
