/*
 * Runs the play, pause, stop, repeat, next and previous buttons and the progress display.
 * _AudioSourceState holds what the user asked for, while the source's isPlaying tells what is
 * really happening. UpdateMP3ProgressSlider compares the two each frame: a silent source in state
 * PLAYING means the song has ended, and the repeat mode then decides what follows. So whatever
 * halts the source on purpose must also change the state.
 */
#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/core/MainController.h"
#include "src/library/MP3List.h"

namespace auralume {
namespace {

void Show(engine::ui::Button* button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

}  // namespace

void MainController::BtnClicked_Play() {
    // Nothing loaded yet (the intro clip has been taken off): Play starts a sample song, which
    // comes back here with its clip.
    if (_AudioSource && !_AudioSource->clip && !_SampleSongs.empty()) {
        // The clamp brings a last id outside the list back into it: with 3 songs, -1 becomes 0 and
        // 7 becomes 2.
        SampleSongButtonClicked(
            std::clamp(_LastSampleSongId, 0, static_cast<int>(_SampleSongs.size()) - 1), false);
        return;
    }
    if (_AudioSource) _AudioSource->Play();
    _AudioSourceState = AUDIOSOURCE_STATE::PLAYING;
    Show(_Btn_Play, false);
    Show(_Btn_Pause, true);
}

void MainController::HideSongListPanel() {
    if (_MP3List) _MP3List->SetActive(false);
}

void MainController::BtnClicked_Pause() {
    if (_AudioSource) _AudioSource->Pause();
    // PAUSED keeps the progress sequence from taking the silence for the end of the song.
    _AudioSourceState = AUDIOSOURCE_STATE::PAUSED;
    Show(_Btn_Play, true);
    Show(_Btn_Pause, false);
}

void MainController::BtnClicked_Stop() {
    _AudioSourceState = AUDIOSOURCE_STATE::STOPPED;
    if (_AudioSource) {
        _AudioSource->Stop();
        _AudioSource->SetTime(0.0f);
    }
    if (_Slider_MP3Progress) _Slider_MP3Progress->SetValueWithoutNotify(0.0f);
    Show(_Btn_Play, true);
    Show(_Btn_Pause, false);
}

void MainController::BtnClicked_Repeat() {
    // Compared before adding: a tampered stored mode (INT_MAX) must not overflow.
    const int stored = settings().RepeatState();
    // The mode cycles 0, 1, 2 and back to 0; a stored value outside that range also restarts at 0.
    const int mode = stored >= 0 && stored < 2 ? stored + 1 : 0;
    settings().SetRepeatState(mode);
    UpdateRepeatButtonState();
}

void MainController::UpdateRepeatButtonState() {
    if (!_Btn_Repeat) return;
    auto* image = _Btn_Repeat->gameObject().GetComponent<engine::ui::Image>();
    if (!image) return;
    switch (settings().RepeatState()) {
        case 0:
            image->sprite = _Sprite_Repeat_Repeat;
            break;
        case 1:
            image->sprite = _Sprite_Repeat_RepeatOne;
            break;
        case 2:
            image->sprite = _Sprite_Repeat_Random;
            break;
        // An unknown stored mode leaves the icon as it was.
        default:
            break;
    }
}

void MainController::UpdateRepeatIcon() {
    UpdateRepeatButtonState();
}

void MainController::BtnClicked_Next() {
    const int mode = settings().RepeatState();
    // The list that supplied the last song also supplies the next one; only the sample songs are
    // stepped through here.
    if (!_LastClickWasSampleSong) {
        if (_MP3ListManager) _MP3ListManager->NextButtonClicked(mode == 2);
        return;
    }
    const int count = static_cast<int>(_AllSampleSongButtons.size());
    if (count == 0) return;
    int next;
    if (mode == 2) {
        // Draws again until the song differs from the last one. With a single button that could
        // never happen, hence the count test in the loop.
        next = services().random.Range(0, count);
        while (count > 1 && next == _LastSampleSongId) next = services().random.Range(0, count);
    } else {
        // In order, wrapping at the end: with 3 songs, 2 is followed by 0.
        next = _LastSampleSongId + 1;
        if (next >= count) next = 0;
    }
    _LastSampleSongId = next;
    SampleSongButtonClicked(next, false);
}

// Goes back one song. The last history entry is the current song, so the one before it is played
// and both are removed, since MP3ItemClicked adds the played path again: a, b, c plays b and
// leaves a, b. A single entry is simply played again.
void MainController::BtnClicked_Previous() {
    if (_MP3PlayedHistory.empty()) return;
    std::string path;
    if (_MP3PlayedHistory.size() >= 2) {
        // Copied out before the list shrinks, because the element is destroyed by the resize.
        path = _MP3PlayedHistory[_MP3PlayedHistory.size() - 2];
        _MP3PlayedHistory.resize(_MP3PlayedHistory.size() - 2);
    } else {
        path = _MP3PlayedHistory.back();
        _MP3PlayedHistory.pop_back();
    }
    MP3ItemClicked(path);
}

// Minutes are not folded into hours and seconds are cut, not rounded: 125.7 gives 2:05 and 3600
// gives 60:00. A negative or non-finite time shows as 0:00.
std::string MainController::FormatSongTime(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0f) seconds = 0.0f;
    const int minutes = static_cast<int>(std::floor(seconds / 60.0f));
    const int rest = static_cast<int>(std::floor(seconds - 60.0f * static_cast<float>(minutes)));
    return std::to_string(minutes) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

engine::Sequence MainController::UpdateMP3ProgressSlider() {
    // No clip has a length of -1, so the first pass always fills lengthText; later passes format
    // it again only when the length changes.
    float length = -1.0f;
    std::string lengthText;
    while (true) {
        // A long song's length starts as an estimate and is refined moments after it starts.
        if (const float now =
                _AudioSource && _AudioSource->clip ? _AudioSource->clip->length() : 0.0f;
            now != length) {
            length = now;
            lengthText = FormatSongTime(length);
        }
        const float t = _AudioSource ? _AudioSource->time() : 0.0f;
        if (_Text_MP3Progress) _Text_MP3Progress->text = FormatSongTime(t) + " / " + lengthText;
        // The slider's own change handler seeks only past its dead band, so this never seeks.
        if (_Slider_MP3Progress) _Slider_MP3Progress->SetValue(length > 0.0f ? t / length : 0.0f);
        if (_AudioSource && !_AudioSource->isPlaying() &&
            _AudioSourceState == AUDIOSOURCE_STATE::PLAYING) {
            // The state is reset before the next song is chosen. If none starts, the end of this
            // one is not handled again on each following frame.
            _AudioSourceState = AUDIOSOURCE_STATE::STOPPED;
            _AudioSource->Stop();
            _AudioSource->SetTime(0.0f);
            if (settings().RepeatState() == 1)
                BtnClicked_Play();
            else
                BtnClicked_Next();
        }
        co_await engine::NextFrame{};
    }
}

void MainController::SetMP3Progress(float pValue) {
    if (!_AudioSource || !_AudioSource->clip) return;
    const float length = _AudioSource->clip->length();
    float target = length * pValue;
    // Moves of half a second or less are ignored: in a 200 second song playing at 100, a value of
    // 0.502 asks for 100.4 and does nothing, while 0.51 seeks to 102.
    if (!std::isfinite(target) || std::fabs(target - _AudioSource->time()) <= 0.5f) return;
    if (target >= length) target = length - 1.0f;
    _AudioSource->SetTime(target);
}

}  // namespace auralume
