/*
 * Turns the command line into one of four outcomes: a usage error with status 2, help, version, or
 * a run. An export path selects RunExport over RunApp, and the signal handlers go in before either
 * because the export loop polls for a quit signal.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/AppRunner.h"
#include "app/Options.h"
#include "app/VideoExport.h"
#include "engine/platform/ProcessSignals.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auralume::ParseResult parsed = auralume::ParseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "auralume: %s\n\n%s", parsed.error.c_str(),
                     auralume::HelpText().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(auralume::HelpText().c_str(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::printf("auralume %s\n", AURALUME_VERSION);
        return 0;
    }
    engine::InstallProcessSignals();
    if (!parsed.options.exportPath.empty()) return auralume::RunExport(parsed.options);
    return auralume::RunApp(parsed.options);
}
