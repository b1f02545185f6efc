#include "tests/support/AppFixture.h"

#include <unistd.h>
#include <atomic>

#include "engine/audio/AudioSystem.h"
#include "scene/visualizers/Catalogue.h"

namespace auralume::testing {

std::filesystem::path MakeTempDir(const std::string& tag) {
    static std::atomic<int> counter{0};
    auto dir =
        std::filesystem::temp_directory_path() /
        ("auralume-" + tag + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

struct HeadlessApp::AudioHolder {
    std::unique_ptr<engine::AudioSystem> system;
};

HeadlessApp::HeadlessApp(const std::filesystem::path& dataDir, uint64_t seed)
    : HeadlessApp(dataDir, seed, VisualizerCatalogue()) {}

HeadlessApp::HeadlessApp(const std::filesystem::path& dataDir, uint64_t seed,
                         const std::vector<VisualizerTemplate>& kinds,
                         const std::string& deviceLanguage)
    : engine({dataDir, seed, true}), audio_(std::make_unique<AudioHolder>()) {
    engine.platform().appVersion = "test-1.0";
    // Texts read English whatever the machine's locale; a test may pick another language.
    engine.platform().deviceLanguage = deviceLanguage;
    audio_->system = engine::AudioSystem::Install(engine, true);
    controller = &BuildMainScene(engine, capture, kinds);
    // Tests start where the intro ends; the intro's own tests clear this before the first frame.
    controller->_SkipIntro = true;
}

HeadlessApp::~HeadlessApp() {
    engine.Shutdown();
}

void HeadlessApp::Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0f / 60.0f);
}

}  // namespace auralume::testing
