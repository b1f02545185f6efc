/*
 * Gives preset thumbnail names their pictures, from cache files where these can be read and by
 * rendering otherwise. LoadThemeThumbnails starts a sequence that reads the cache, and that one
 * starts the rendering sequence only if a file was missing or refused. Both skip names already in
 * _ThemeThumbnailPictures, so a picture shown once is neither read nor rendered again.
 */
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Sprite.h"
#include "src/core/MainController.h"
#include "src/looks/ThemeThumbnails.h"

namespace auralume {

namespace {
// The song the pictures are made from, and where in it: the energetic demo song just after its
// drop, where every band is busy.
constexpr size_t kThumbnailSong = 1;
constexpr double kThumbnailSongSeconds = 11.0;
}  // namespace

void MainController::ShowThemeThumbnail(const std::string& spriteName,
                                        std::shared_ptr<engine::Image> picture) {
    if (picture)
        engine::ui::SpriteLibrary::Get().RegisterPicture(spriteName, picture->width,
                                                         picture->height, picture->rgba.data());
    // Moved last, because the registration above still reads through the pointer. The entry marks
    // the name as done, even when the picture is null.
    _ThemeThumbnailPictures[spriteName] = std::move(picture);
}

void MainController::LoadThemeThumbnails() {
    // A directory that is already set wins over the default one.
    if (_ThumbnailDirectory.empty() && !_PersistantDataPath.empty())
        _ThumbnailDirectory = (std::filesystem::path(_PersistantDataPath) / "thumbnails").string();
    if (_ThumbnailDirectory.empty()) return;
    StartSequence("ReadThemeThumbnails", ReadThemeThumbnails());
}

engine::Sequence MainController::ReadThemeThumbnails() {
    co_await engine::NextFrame{};
    bool missing = false;
    for (const VisualizerTemplate& t : _AllVisualizers)
        for (const std::string& name : t.PresetThumbnails) {
            if (_ThemeThumbnailPictures.count(name)) continue;
            if (auto picture = ReadThumbnail(ThumbnailFile(_ThumbnailDirectory, name)))
                ShowThemeThumbnail(name, std::make_shared<engine::Image>(std::move(*picture)));
            else
                missing = true;
        }
    if (missing) StartSequence("RenderMissingThumbnails", RenderMissingThumbnails());
}

engine::Sequence MainController::RenderMissingThumbnails() {
    // A frame of its own: reading the cached ones took this one.
    co_await engine::NextFrame{};
    auto* renderer = scene().GetService<engine::RenderSystem>();
    if (!renderer) co_return;  // headless: nothing draws, the sprites keep their names
    const engine::AudioClip* song = nullptr;
    // With a single sample song, index 1 is out of range and the first song is used; with none,
    // the first intro clip.
    if (kThumbnailSong < _SampleSongs.size()) song = _SampleSongs[kThumbnailSong].Clip.get();
    if (!song && !_SampleSongs.empty()) song = _SampleSongs.front().Clip.get();
    if (!song && !_IntroClips.empty()) song = _IntroClips.front().get();
    if (!song || _GradientPresets.empty()) {
        engine::Log::Warning("thumbnails: no song to make the theme pictures from");
        co_return;
    }
    ThumbnailStudio studio(*this);
    int made = 0;
    for (const VisualizerTemplate& t : _AllVisualizers)
        for (size_t p = 0; p < t.PresetThumbnails.size(); ++p) {
            const std::string& name = t.PresetThumbnails[p];
            if (_ThemeThumbnailPictures.count(name)) continue;
            auto picture = studio.Render(t, static_cast<int>(p), _GradientPresets.front(), *song,
                                         kThumbnailSongSeconds, *renderer);
            // No entry is made here, so a later load tries this name again.
            if (!picture) continue;
            // Written before the move below empties the picture. If writing fails, the picture is
            // still shown and the next run renders it again.
            WriteThumbnail(ThumbnailFile(_ThumbnailDirectory, name), *picture);
            ShowThemeThumbnail(name, std::make_shared<engine::Image>(std::move(*picture)));
            ++made;
            // Waits a frame after each picture, so the renders are not all done in one frame.
            co_await engine::NextFrame{};
        }
    engine::Log::Info("thumbnails: made " + std::to_string(made) + " theme pictures");
}

}  // namespace auralume
