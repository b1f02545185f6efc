/*
 * Switches MainController between song playback and live microphone input, with
 * _IsMicrophoneActive deciding which way a click goes. Turning it on needs the record permission,
 * and then MicrophoneSequence opens the device, waits for the first samples and plays the
 * recording through the audio source. Turning it off detaches the source and ends the capture.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Microphone.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "src/core/MainController.h"

namespace auralume {
namespace {

// The default capture device, as the platform names it.
const std::string kDefaultDevice;
constexpr int kCaptureSeconds = 10;
constexpr int kCaptureRate = 22050;

template <typename T>
void Show(T* widget, bool shown) {
    // A null widget is skipped, so a scene may lack some of these controls.
    if (widget) widget->gameObject().SetActive(shown);
}

engine::Microphone* MicrophoneOf(engine::Scene& scene) {
    auto* audio = scene.GetService<engine::AudioSystem>();
    // Null when the scene has no audio service, so callers must test the result.
    return audio ? &audio->microphone() : nullptr;
}

}  // namespace

void MainController::SetTransportControlsForMode(bool pMicrophoneMode) {
    const bool playback = !pMicrophoneMode;
    if (_Btn_List) _Btn_List->SetActive(playback);
    Show(_Btn_Next, playback);
    Show(_Btn_Play, playback);
    Show(_Btn_Repeat, playback);
    Show(_Btn_Stop, playback);
    Show(_Btn_Previous, playback);
    Show(_Slider_MP3Progress, playback);
    Show(_Slider_MicSensitivity, pMicrophoneMode);
    // Hidden in both modes: playback mode opens with the Play button showing instead.
    Show(_Btn_Pause, false);
}

void MainController::BtnClicked_Microphone() {
    // Stopped on every click, so a sequence still waiting for its first samples cannot go on to
    // call Play after the mode has changed.
    StopSequence("MicrophoneSequence");
    engine::Microphone* microphone = MicrophoneOf(scene());
    if (_IsMicrophoneActive) {
        _IsMicrophoneActive = false;
        SetTransportControlsForMode(false);
        if (_Btn_Microphone_Image) _Btn_Microphone_Image->sprite = _Btn_Microphone_Icon_Off;
        if (_AudioSource) {
            // Clears the routing and the recorded clip, so the source no longer refers to them
            // once the capture ends.
            _AudioSource->outputGroup = nullptr;
            _AudioSource->clip = nullptr;
        }
        if (microphone) microphone->End(kDefaultDevice);
        return;
    }
    if (services().platform.permissions.IsGranted(engine::kPermissionRecordAudio)) {
        _IsMicrophoneActive = true;
        // Comes before the routing and the controls are set, so nothing it changes there can
        // override the microphone mode.
        BtnClicked_Stop();
        if (_AudioSource) _AudioSource->outputGroup = _AudioMicOutputGroup;
        SetTransportControlsForMode(true);
        HideSongListPanel();
        if (_Btn_Microphone_Image) _Btn_Microphone_Image->sprite = _Btn_Microphone_Icon_On;
        StopSequence("UpdateMP3ProgressSlider");
        StartSequence("MicrophoneSequence", MicrophoneSequence());
        return;
    }
    // That sequence only waits for the grant and hides the warning. The microphone flag stays
    // false, so recording starts with a further click.
    StartSequence("WaitForPermissionOK", WaitForPermissionOK());
    if (microphone) microphone->End(kDefaultDevice);
}

engine::Sequence MainController::MicrophoneSequence() {
    engine::Microphone* microphone = MicrophoneOf(scene());
    // Either failure below ends the sequence with _IsMicrophoneActive still true, so the next
    // click switches back to playback mode.
    if (!microphone || microphone->devices().empty()) {
        MyMakeToast("No Microphone detected");
        co_return;
    }
    auto clip = microphone->Start(kDefaultDevice, true, kCaptureSeconds, kCaptureRate);
    if (!clip) {
        // Listed but not openable (taken by another program, say): the user must hear of it.
        engine::Log::Error("microphone capture could not start");
        MyMakeToast("No Microphone detected");
        co_return;
    }
    if (_AudioSource) {
        _AudioSource->clip = clip;
        // The clip is asked for with a length of only 10 seconds, so the source has to loop to
        // keep playing beyond that.
        _AudioSource->loop = true;
    }
    while (microphone->GetPosition(kDefaultDevice) <= 0) co_await engine::NextFrame{};
    // Reached once the capture position has passed 0; an earlier start would play a clip that
    // holds no samples yet.
    if (_AudioSource) _AudioSource->Play();
    _AudioSourceState = AUDIOSOURCE_STATE::PLAYING;
}

engine::Sequence MainController::WaitForPermissionOK() {
    while (true) {
        if (services().platform.permissions.IsGranted(engine::kPermissionRecordAudio)) {
            if (_AcceptPermissionWarning) _AcceptPermissionWarning->SetActive(false);
            co_return;
        }
        // Polls once a second with no time limit, so the loop ends with the grant or when the
        // sequence is stopped.
        co_await engine::Seconds{1.0};
    }
}

}  // namespace auralume
