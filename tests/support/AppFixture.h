/*
 * Lets tests run the whole app in their own process, without devices, and steer its surroundings.
 * HeadlessApp builds the engine, audio and scene around a fake capture, whose fields a test may
 * change between frames, and Frames advances it in fixed steps of 1/60 s.
 */
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Engine.h"
#include "engine/platform/NativeAudioCapture.h"
#include "scene/MainScene.h"
#include "src/core/MainController.h"

namespace auralume::testing {

// A native capture whose behaviour each test sets.
class FakeNativeCapture : public engine::NativeAudioCapture {
  public:
    bool failSetUp = false;
    std::string setUpError = "no sound server";
    bool failRead = false;
    bool failStop = false;
    std::vector<float> magnitudes;
    int stops = 0;

    void SetUp() override {
        if (failSetUp) throw std::runtime_error(setUpError);
    }
    using engine::NativeAudioCapture::ReadMagnitudes;
    // Overriding one overload hides the base class's others, hence the using declaration above.
    void ReadMagnitudes(std::vector<float>& out) override {
        if (failRead) throw std::runtime_error("read failed");
        out.assign(magnitudes.begin(), magnitudes.end());
    }
    void Stop() override {
        // Counted before the throw, so a failed stop is counted too.
        ++stops;
        if (failStop) throw std::runtime_error("stop failed");
    }
};

// Collects log lines while alive.
class LogCapture {
  public:
    LogCapture() {
        id_ = engine::Log::AddListener([this](engine::LogLevel level, std::string_view m) {
            lines.emplace_back(m);
            // An error line lands in both lists.
            if (level == engine::LogLevel::Error) errors.emplace_back(m);
        });
    }
    ~LogCapture() { engine::Log::RemoveListener(id_); }
    // Matches a whole line, not a part of it.
    bool Has(const std::string& line) const {
        for (auto& l : lines)
            if (l == line) return true;
        return false;
    }
    std::vector<std::string> lines;
    std::vector<std::string> errors;

  private:
    int id_ = 0;
};

std::filesystem::path MakeTempDir(const std::string& tag);

// The whole app in-process and headless: engine, audio, the scene.
class HeadlessApp {
  public:
    explicit HeadlessApp(const std::filesystem::path& dataDir, uint64_t seed = 1);
    // With another list of visualizer kinds than the app's catalogue, or another desktop
    // language than English.
    HeadlessApp(const std::filesystem::path& dataDir, uint64_t seed,
                const std::vector<VisualizerTemplate>& kinds,
                const std::string& deviceLanguage = "en");
    ~HeadlessApp();
    void Frames(int n);

    // Declared before the engine and so destroyed after it, because the scene is built with a
    // reference to this capture.
    FakeNativeCapture capture;
    engine::Engine engine;
    MainController* controller = nullptr;

  private:
    // Defined in the source file, which keeps the audio system's header out of this one.
    struct AudioHolder;
    std::unique_ptr<AudioHolder> audio_;
};

}  // namespace auralume::testing
