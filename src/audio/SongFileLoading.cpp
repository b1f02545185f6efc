/*
 * Loads a song file in the background and starts it once it has been decoded. MP3ItemClicked
 * records the path in the history and starts a LoadMP3File sequence, which shows a loading text
 * suited to the file size, waits for the request frame by frame and then replaces the clip. Until
 * that moment the current song is left alone, so a failed load does not interrupt it.
 */
#include <filesystem>

#include "engine/audio/AudioFileRequest.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/core/MainController.h"
#include "src/localization/Localization.h"

namespace auralume {
namespace {

// Both limits are inclusive: a file of 20000000 bytes already gets the warning text, and one of
// 50000000 the heavy text.
constexpr std::uintmax_t kWarningSize = 20000000;
constexpr std::uintmax_t kHeavySize = 50000000;

}  // namespace

void MainController::MP3ItemClicked(const std::string& pFullPath) {
    // BtnClicked_Previous steps back through this list, so a path is recorded when its load is
    // requested, even if the load then fails.
    _MP3PlayedHistory.push_back(pFullPath);
    // Loads never cancel each other: whichever finishes last plays.
    StartSequence(LoadMP3File(pFullPath));
}

// The path is taken by value because the sequence outlives its caller; a reference could dangle
// after the first wait.
engine::Sequence MainController::LoadMP3File(std::optional<std::string> pFullPath) {
    engine::Platform& platform = services().platform;
    // Without the storage permission the load ends here, before the loading text, the song buttons
    // or the current song are touched.
    if (!platform.permissions.IsGranted(engine::kPermissionReadStorage)) {
        engine::Log::Info(std::string("requesting permission ") + engine::kPermissionReadStorage);
        co_return;
    }
    const std::string path = pFullPath.value_or("");

    if (_MP3LoadingText) {
        _MP3LoadingText->gameObject().SetActive(true);
        _MP3LoadingText->text = Localization::GetString(L_TAG::L_TAG_LOADING_MP3_NORMAL);
        std::error_code ec;
        if (!path.empty() && std::filesystem::is_regular_file(path, ec)) {
            const std::uintmax_t size = std::filesystem::file_size(path, ec);
            // The heavy limit is tested first, since a file of 60000000 bytes passes both tests.
            // When the size can't be read, file_size returns the largest possible value, so ec
            // must be checked too or the file would count as heavy.
            if (!ec && size >= kHeavySize)
                _MP3LoadingText->text = Localization::GetString(L_TAG::L_TAG_LOADING_MP3_HEAVY);
            else if (!ec && size >= kWarningSize)
                _MP3LoadingText->text = Localization::GetString(L_TAG::L_TAG_LOADING_MP3_WARNING);
        }
    }

    // From here on BtnClicked_Next advances in the file list, and no sample song button stays
    // highlighted.
    _LastClickWasSampleSong = false;
    for (engine::ui::Button* button : _AllSampleSongButtons)
        if (auto* image = button->gameObject().GetComponent<engine::ui::Image>())
            image->color = {0.2f, 0.2f, 0.2f, 216.0f / 255.0f};
    HideSongListPanel();

    const auto request = engine::AudioFileRequest::Start("file://" + path);
    while (!request->isDone()) co_await engine::NextFrame{};

    std::shared_ptr<engine::AudioClip> clip = request->TakeClip();
    if (!clip || !_AudioSource) {
        // What played before keeps playing: nothing was replaced.
        engine::Log::Error("Load failed - code E2: " + request->error());
        MyMakeToast("Load failed - code E2");
        if (_MP3LoadingText) _MP3LoadingText->gameObject().SetActive(false);
        co_return;
    }
    // A song chosen while the microphone listens (dropped, picked) takes over as that button
    // would: otherwise it plays into the microphone's muted group with its gain.
    if (_IsMicrophoneActive) BtnClicked_Microphone();
    // The new clip is set before BtnClicked_Play, which would start a sample song if the source
    // had none.
    _AudioSource->clip = std::move(clip);
    _AudioSource->loop = false;
    _AudioSource->mute = false;
    _AudioSourceState = AUDIOSOURCE_STATE::STOPPED;
    _AudioSource->Stop();
    _AudioSource->SetTime(0.0f);
    if (_Slider_MP3Progress) _Slider_MP3Progress->SetValueWithoutNotify(0.0f);
    BtnClicked_Play();
    StartSequence("UpdateMP3ProgressSlider", UpdateMP3ProgressSlider());
    ToggleSampleSongDisplay(false, "");
    if (_MP3LoadingText) _MP3LoadingText->gameObject().SetActive(false);
}

}  // namespace auralume
