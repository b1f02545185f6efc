/*
 * Builds one button for each bundled sample song and plays the song whose button is clicked. A
 * song's index in _SampleSongs is also its button's index and the id its click passes on, so both
 * lists must keep the same order. A click records that id as the last sample song, swaps the clip,
 * restarts playback from zero and updates the text display, which fades over several frames.
 */
#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/audio/SongEntryButtonScript.h"
#include "src/core/MainController.h"
#include "src/library/MP3List.h"

namespace auralume {
namespace {

const engine::Color kChosenSampleSong{0.0f, 97.0f / 255.0f, 210.0f / 255.0f, 216.0f / 255.0f};
const engine::Color kOtherSampleSong{0.2f, 0.2f, 0.2f, 216.0f / 255.0f};

std::string WithLineBreaks(std::string text) {
    // The search resumes one past the new line break, so neighbouring tags are both replaced:
    // "a<br><br>b" becomes "a", two line breaks and "b".
    for (size_t at = text.find("<br>"); at != std::string::npos; at = text.find("<br>", at + 1))
        text.replace(at, 4, "\n");
    return text;
}

}  // namespace

void MainController::BuildSampleSongButtons() {
    if (!_SongEntryTemplate || !_MP3ListSampleSongScrollView) return;
    engine::GameObject* content = _MP3ListSampleSongScrollView->Find("Content");
    // A scroll view without a Content child takes the entries directly.
    if (!content) content = _MP3ListSampleSongScrollView;
    for (size_t i = 0; i < _SampleSongs.size(); ++i) {
        engine::GameObject& entry = _SongEntryTemplate(scene(), content);
        // Distinct names give every entry its own scene path (scripts click by path).
        entry.SetName(entry.name() + "_" + std::to_string(i));
        auto* script = entry.GetComponent<SongEntryButtonScript>();
        const auto& clip = _SampleSongs[i].Clip;
        if (script && script->_MainText) script->_MainText->text = clip ? clip->name() : "";
        if (script && script->_SecondaryButton)
            script->_SecondaryButton->gameObject().SetActive(false);
        auto* button = entry.GetComponent<engine::ui::Button>();
        if (!button) button = &entry.AddComponent<engine::ui::Button>();
        // The listener captures the id by value because it runs long after this loop's variables
        // are gone.
        const int id = static_cast<int>(i);
        button->AddListener([this, id] { SampleSongButtonClicked(id, false); });
        _AllSampleSongButtons.push_back(button);
    }
}

void MainController::SampleSongButtonClicked(int pId, bool pIsIntro) {
    // The negative test comes first, so the cast to size_t never sees a negative id, which would
    // turn into a huge index.
    if (pId < 0 || static_cast<size_t>(pId) >= _SampleSongs.size()) {
        engine::Log::Warning("no sample song " + std::to_string(pId));
        return;
    }
    // BtnClicked_Next reads this flag and the id to decide which list to advance in, and from
    // where.
    _LastClickWasSampleSong = true;
    _LastSampleSongId = pId;
    if (_MP3ListManager) _MP3ListManager->ClearSelectedSong();

    for (size_t i = 0; i < _AllSampleSongButtons.size(); ++i) {
        auto* image = _AllSampleSongButtons[i]->gameObject().GetComponent<engine::ui::Image>();
        if (image) image->color = static_cast<int>(i) == pId ? kChosenSampleSong : kOtherSampleSong;
    }
    HideSongListPanel();

    const SampleSongEntry& entry = _SampleSongs[static_cast<size_t>(pId)];
    if (_AudioSource) {
        // The clip has to be in place before BtnClicked_Play, which sends a source without a clip
        // back to this method.
        _AudioSource->clip = entry.Clip;
        _AudioSource->loop = false;
        _AudioSource->mute = false;
    }
    _AudioSourceState = AUDIOSOURCE_STATE::STOPPED;
    if (_AudioSource) {
        _AudioSource->Stop();
        _AudioSource->SetTime(0.0f);
    }
    if (_Slider_MP3Progress) _Slider_MP3Progress->SetValueWithoutNotify(0.0f);
    BtnClicked_Play();
    StartSequence("UpdateMP3ProgressSlider", UpdateMP3ProgressSlider());

    if (!entry.ShowInfo || pIsIntro)
        ToggleSampleSongDisplay(false, "");
    else if (_SampleSongDisplayText)
        _SampleSongDisplayText->text = WithLineBreaks(entry.Text);
}

void MainController::ToggleSampleSongDisplay(bool pEnabled, const std::string& pText) {
    if (pEnabled && _SampleSongDisplayText) _SampleSongDisplayText->text = pText;
    StartSequence("FadeSampleSongDisplay", FadeSampleSongDisplay(pEnabled));
}

engine::Sequence MainController::FadeSampleSongDisplay(bool pEnabled) {
    engine::ui::CanvasGroup* group = _SampleSongDisplayGroup;
    if (!group) co_return;
    const float from = pEnabled ? 0.0f : 1.0f;
    const float to = pEnabled ? 1.0f : 0.0f;
    if (pEnabled) group->gameObject().SetActive(true);
    float p = 0.0f;
    // The alpha is set before the end test, so the last pass runs with p at exactly 1 and lands on
    // the target value. A fade takes a quarter of a second: at 60 frames per second p grows by
    // about 0.067 a frame.
    while (true) {
        group->alpha = from + (to - from) * p;
        if (p >= 1.0f) break;
        co_await engine::NextFrame{};
        p = std::min(1.0f, p + 4.0f * scene().time().deltaTime);
    }
    // The group stays active until the fade-out has finished, otherwise it would vanish at once.
    if (!pEnabled) group->gameObject().SetActive(false);
}

}  // namespace auralume
