/*
 * Runs the app headless with a timed script and turns what it leaves behind into JSON that tests
 * can query. RunLooks writes the script, runs the app to its end, then reads back the dump and
 * log, so a LooksRun is a snapshot of the state at quit. The lookups hand out references into that
 * dump or to one shared null value, so the LooksRun must outlive them.
 */
#include "tests/looks/LooksRun.h"

#include <fstream>

#include "engine/platform/Engine.h"
#include "tests/support/Subprocess.h"

namespace auralume::testing {

namespace {

// Static storage, so a lookup that finds nothing can still return a valid reference.
const nlohmann::json kNull;

}  // namespace

const nlohmann::json& LooksRun::Object(const std::string& path) const {
    for (const auto& o : dump["objects"])
        if (o["path"] == path) return o;
    return kNull;
}

const nlohmann::json& LooksRun::Component(const std::string& path, const std::string& type) const {
    const nlohmann::json& o = Object(path);
    if (o.is_null()) return kNull;
    for (const auto& c : o["components"])
        if (c.value("type", "") == type) return c;
    return kNull;
}

LooksRun RunLooks(const std::filesystem::path& dataDir, const std::vector<std::string>& script,
                  const std::vector<std::string>& extraArgs) {
    const auto scriptFile = dataDir / "looks-script.txt";
    const auto dumpFile = dataDir / "looks-dump.json";
    // The data directory may be reused by a second run; without this, a run that writes no dump
    // would be read as the previous one's.
    std::filesystem::remove(dumpFile);
    // With an empty script this start value puts the quit at 0.6 s.
    double last = 0.1;
    {
        // The inner scope closes and flushes the script before the app reads it.
        std::ofstream out(scriptFile);
        for (const std::string& line : script) {
            out << line << "\n";
            last = std::max(last, std::stod(line.substr(0, line.find(' '))));
        }
        out << (last + 0.5) << " quit\n";
    }
    std::vector<std::string> args{"--headless",     "--skip-intro",   "--data-dir",
                                  dataDir.string(), "--script",       scriptFile.string(),
                                  "--dump",         dumpFile.string()};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    LooksRun run;
    run.status = RunApp(args);
    const std::string text = ReadFile(dumpFile);
    if (!text.empty()) run.dump = nlohmann::json::parse(text);
    run.log = ReadFile(engine::Engine::LogFile(dataDir));
    return run;
}

std::string ScenePath(const std::string& name) {
    static const nlohmann::json objects = [] {
        const auto dir = std::filesystem::temp_directory_path() /
                         ("auralume-looks-paths-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        RunApp({"--headless", "--skip-intro", "--frames", "1", "--data-dir", dir.string(), "--dump",
                (dir / "paths.json").string()});
        nlohmann::json dump = nlohmann::json::parse(ReadFile(dir / "paths.json"));
        std::filesystem::remove_all(dir);
        return dump["objects"];
    }();
    for (const auto& o : objects)
        if (o["name"] == name) return o["path"];
    return name;
}

std::unique_ptr<engine::EnginePrefs> ReadPrefs(const std::filesystem::path& dataDir) {
    auto prefs = std::make_unique<engine::EnginePrefs>(engine::Engine::EnginePrefsFile(dataDir));
    prefs->Load();
    return prefs;
}

}  // namespace auralume::testing
