#include "src/looks/ThemeThumbnails.h"

#include <unistd.h>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderSystem.h"
#include "src/core/MainController.h"
#include "src/core/Settings.h"
#include "src/visualizers/Visualizer.h"
#include "src/visualizers/VisualizerTemplate.h"

namespace auralume {

namespace {
constexpr int kThumbnailVersion = 1;
constexpr const char* kMagic = "auralume-thumbnail";
// Frames of song that run before the picture is taken, so the bars have risen and fallen.
constexpr int kWarmUpFrames = 24;

void CollectActive(engine::GameObject& o, std::vector<engine::Component*>& out) {
    if (!o.activeSelf()) return;
    for (const auto& c : o.components())
        if (c->enabled()) out.push_back(c.get());
    for (const auto& child : o.children()) CollectActive(*child, out);
}
}  // namespace

std::filesystem::path ThumbnailFile(const std::filesystem::path& directory,
                                    const std::string& spriteName) {
    return directory / (spriteName + ".v" + std::to_string(kThumbnailVersion) + ".thumb");
}

std::optional<engine::Image> ReadThumbnail(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string header;
    if (!std::getline(in, header)) return std::nullopt;
    std::istringstream fields(header);
    std::string magic;
    int version = 0;
    engine::Image picture;
    if (!(fields >> magic >> version >> picture.width >> picture.height) || magic != kMagic ||
        version != 1 || picture.width <= 0 || picture.height <= 0 || picture.width > 4096 ||
        picture.height > 4096)
        return std::nullopt;
    picture.rgba.resize(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) *
                        4);
    in.read(reinterpret_cast<char*>(picture.rgba.data()),
            static_cast<std::streamsize>(picture.rgba.size()));
    if (in.gcount() != static_cast<std::streamsize>(picture.rgba.size()) ||
        in.peek() != std::char_traits<char>::eof())
        return std::nullopt;
    return picture;
}

bool WriteThumbnail(const std::filesystem::path& file, const engine::Image& picture) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    const auto temporary = file.string() + ".tmp-" + std::to_string(getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << kMagic << " 1 " << picture.width << " " << picture.height << "\n";
        out.write(reinterpret_cast<const char*>(picture.rgba.data()),
                  static_cast<std::streamsize>(picture.rgba.size()));
        out.flush();
        if (!out) {
            std::filesystem::remove(temporary, ec);
            engine::Log::Error("thumbnails: cannot write " + file.string());
            return false;
        }
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        engine::Log::Error("thumbnails: cannot write " + file.string());
        return false;
    }
    return true;
}

ThumbnailStudio::ThumbnailStudio(MainController& live) {
    ControllerServices& s = live.services();
    engine::GameObject& o = scene_.CreateObject("Studio");
    // Never started: it only lends the visualizer its buffers, its settings and its reduction.
    controller_ = &o.AddComponent<MainController>(
        ControllerServices{prefs_, filePrefs_, s.platform, s.random, s.input, s.nativeCapture});
    controller_->_Param1 = live._Param1;
    controller_->_Param2 = live._Param2;
    controller_->_Param3 = live._Param3;
    controller_->_MaxValue = live._MaxValue;
    auto& volume = o.AddComponent<engine::PostProcessVolume>();
    volume.bloom = {.active = true, .intensity = 4.0f, .threshold = 0.8f};
    controller_->_PP_Volume = &volume;
}

ThumbnailStudio::~ThumbnailStudio() {
    scene_.Clear();
}

std::optional<engine::Image> ThumbnailStudio::Render(const VisualizerTemplate& visualizer,
                                                     int presetId, const engine::Gradient& gradient,
                                                     const engine::AudioClip& song,
                                                     double songSeconds,
                                                     engine::RenderSystem& renderer) {
    engine::GameObject& root = scene_.Instantiate(visualizer.build);
    auto* v = root.GetComponent<Visualizer>();
    if (!v) {
        scene_.Destroy(root);
        scene_.EndFrame();
        return std::nullopt;
    }
    gradient_ = gradient;
    // Pictures show the default width and zoom with a gentle glow, whatever the user has set.
    prefs_.SetFloat(keys::PresetSlider(v->PREFERENCES_PRESET, presetId, keys::kSliderGlowSuffix),
                    0.15f);
    v->Initialize(controller_);
    v->_LineRendererGradient = &gradient_;
    v->SetPresetID(presetId);
    // The customization panel is the user's, not part of the look.
    v->ToggleCustomizationCanvas(false);
    // The bars of the preset applied first go now, not at the end of a frame that never comes.
    scene_.EndFrame();

    // Kinds whose look is made in their own per-frame steps (particles, trails, an orbiting
    // camera) run those steps too. Only the visualizer's own tree is stepped: the scene's update
    // pass would start the studio's controller, which only lends its buffers.
    std::vector<engine::Component*> steps;
    CollectActive(root, steps);
    for (engine::Component* c : steps) c->Start();

    auto reader = song.OpenReader(false);
    const int rate = song.frequency();
    auto frame = static_cast<int64_t>(songSeconds * rate);
    for (int f = 0; f < kWarmUpFrames; ++f) {
        scene_.BeginFrame(1.0f / 60.0f);
        std::vector<float>& window = controller_->_Spectrum;
        for (size_t i = 0; i < window.size(); ++i) {
            float left = 0.0f, right = 0.0f;
            const int64_t at = frame + static_cast<int64_t>(i);
            if (at >= 0 && at < song.samples()) reader->Frame(at, left, right);
            window[i] = right;
        }
        controller_->ReduceToBands();
        v->SetData(controller_->_Sums);
        for (engine::Component* c : steps) c->Update();
        for (engine::Component* c : steps) c->LateUpdate();
        frame += rate / 60;
    }
    renderer.Render(scene_, kThumbnailWidth, kThumbnailHeight);
    engine::Image picture = renderer.ReadFrame();
    scene_.Destroy(root);
    scene_.EndFrame();
    return picture;
}

}  // namespace auralume
