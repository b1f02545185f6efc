#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/core/Gradient.h"
#include "engine/core/Scene.h"
#include "engine/render/Image.h"
#include "engine/storage/KeyValueStore.h"

namespace engine {
class AudioClip;
class Platform;
class Random;
class Input;
class NativeAudioCapture;
class RenderSystem;
}  // namespace engine

namespace auralume {

class MainController;
struct VisualizerTemplate;

inline constexpr int kThumbnailWidth = 256;
inline constexpr int kThumbnailHeight = 144;

// The cache file of one theme picture. The version in the name retires pictures of an older look.
std::filesystem::path ThumbnailFile(const std::filesystem::path& directory,
                                    const std::string& spriteName);
// A cached picture: "auralume-thumbnail 1 W H\n" and W × H RGBA bytes, rows from the top.
// Reading refuses anything else (a damaged file is simply rebuilt); writing is atomic.
std::optional<engine::Image> ReadThumbnail(const std::filesystem::path& file);
bool WriteThumbnail(const std::filesystem::path& file, const engine::Image& picture);

// Renders a preset the way the app shows it, away from the live scene: a copy of the template in
// a scene of its own, driven by its own controller (in-memory stores, so nothing the user set is
// touched) with the band values of a song, drawn offscreen by the window's renderer.
class ThumbnailStudio {
  public:
    explicit ThumbnailStudio(MainController& live);
    ~ThumbnailStudio();

    // Null when the template builds no visualizer.
    std::optional<engine::Image> Render(const VisualizerTemplate& visualizer, int presetId,
                                        const engine::Gradient& gradient,
                                        const engine::AudioClip& song, double songSeconds,
                                        engine::RenderSystem& renderer);

  private:
    engine::KeyValueStore prefs_{std::filesystem::path()};
    engine::KeyValueStore filePrefs_{std::filesystem::path()};
    engine::Scene scene_;
    MainController* controller_ = nullptr;
    engine::Gradient gradient_;
};

}  // namespace auralume
