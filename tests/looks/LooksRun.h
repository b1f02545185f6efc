#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/storage/KeyValueStore.h"

namespace auralume::testing {

// One headless run of the real executable with a script; the dump it leaves at quit, the engine
// preferences it stored, and its log.
struct LooksRun {
    int status = -1;
    nlohmann::json dump;
    std::string log;

    // The object at a scene path in the dump (null json when absent).
    const nlohmann::json& Object(const std::string& path) const;
    // The state of the first component of that type on it.
    const nlohmann::json& Component(const std::string& path, const std::string& type) const;
    const nlohmann::json& Controller() const { return dump["controller"]; }
};

// Runs `auralume --headless` in dataDir with the script lines (each "<seconds> <action>") and
// quits half a second after the last one.
LooksRun RunLooks(const std::filesystem::path& dataDir, const std::vector<std::string>& script,
                  const std::vector<std::string>& extraArgs = {});

std::unique_ptr<engine::EnginePrefs> ReadPrefs(const std::filesystem::path& dataDir);

// The scene path of the first object of that name in a freshly started app (looked up once).
std::string ScenePath(const std::string& name);

// Scene paths of the looks' interface.
inline const std::string kThemeList = "Canvas/_ScrollView_Themes/Viewport/Content/";
inline const std::string kGradientList =
    "Canvas/_Panel_Color/_ScrollView_Gradients/Viewport/Content/";

}  // namespace auralume::testing
