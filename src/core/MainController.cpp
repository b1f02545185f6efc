/*
 * Ties the app together with one long start-up pass and then a step per frame. Start-up restores
 * stored choices, builds the lists and the visualizer, creates the audio source and sets up native
 * capture, in an order where later calls use what earlier ones loaded or created. From then on a
 * capture sequence refreshes _NativeAudioData, while Update moves the colour phase, analyses the
 * sound and handles input. Standard exceptions from the capture are caught and kept as text in
 * _NativeCaptureError, so the rest carries on without that input. Quitting stops the capture and
 * saves the file preferences.
 */
#include "src/core/MainController.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/analysis/AudioPeer.h"
#include "src/localization/Localization.h"
#include "src/visualizers/Visualizer.h"

namespace auralume {

using engine::Log;

// The services struct holds references, so copying it copies no service: whatever it refers to
// must outlive the controller.
MainController::MainController(ControllerServices services)
    : services_(services), settings_(services.enginePrefs, services.filePrefs) {}

MainController::~MainController() {
    // Lookups outlive the controller; they must not keep reading preferences it was lent.
    Localization::ReleaseStore(&services_.filePrefs);
}

void MainController::Start() {
    AudioPeer::Restart();
    RunStartUp();
}

// Gradients 9, 10 and 11 get two, three and four colours, with components from 0 to 255.
void MainController::StoreFirstRunGradientColors(Settings& s) {
    s.SetGradientColor(9, 0, {0, 0, 255});
    s.SetGradientColor(9, 1, {255, 0, 255});
    s.SetGradientColor(10, 0, {0, 0, 255});
    s.SetGradientColor(10, 1, {255, 0, 255});
    s.SetGradientColor(10, 2, {0, 255, 0});
    s.SetGradientColor(11, 0, {0, 0, 255});
    s.SetGradientColor(11, 1, {255, 0, 255});
    s.SetGradientColor(11, 2, {0, 255, 255});
    s.SetGradientColor(11, 3, {255, 235, 4});
}

void MainController::RunStartUp() {
    engine::Platform& platform = services_.platform;

    Log::Info("here we go 1");
    scene().time().targetFrameRate = 60;
    UpdateLanguageState();
    Log::Info("here we go 2");

    // Written only while absent, so a later app version does not replace the first one.
    if (!settings_.HasFirstInstalledVersion())
        settings_.SetFirstInstalledVersion(platform.appVersion);
    Log::Info("here we go 3");

    RestoreTransitionState();
    SetStoragePaths();
    Log::Info("here we go 4");

    RefreshMP3Paths();
    Log::Info("here we go 5");

    InitializeColorPicker();
    InitializeSongList();
    LoadAllMP3Files();
    platform.sleepTimeout = -1;
    if (_Text_InfoVersion) _Text_InfoVersion->text = "v" + platform.appVersion;
    Log::Info("here we go 6");

    platform.usage.Send("initialize");
    if (settings_.SentNativeAudioResult() == 0) platform.usage.Send("send native audio3");
    Log::Info("here we go 7");
    Log::Info("here we go 8");

    UpdateRepeatIcon();
    if (_AcceptPermissionWarning)
        _AcceptPermissionWarning->SetActive(
            !platform.permissions.IsGranted(engine::kPermissionRecordAudio));
    Log::Info("here we go 9");

    BuildSampleSongButtons();

    _ColorProgressTimer = settings_.ColorProgress();
    _ColorProgressSpeed = settings_.ColorProgressSpeed();
    _UI_Zoom_Index = settings_.UiZoomIndex();
    UpdateUIZoomValue();
    _MinFileSize = settings_.MinFileSize();
    _MaxFileSize = settings_.MaxFileSize();
    UpdateSizeFilterSliders();
    // The custom colours must be in the store before their buttons are painted.
    if (settings_.IsFirstStart()) StoreFirstRunGradientColors(settings_);
    BuildGradientButtons();
    Log::Info("here we go 10");

    UpdateGradientSlideButtons();
    // Kept in a local because the intro, started at the very end, needs the same answer.
    const bool firstStart = settings_.IsFirstStart();
    _CurrentVisualizerId = settings_.VisualizerId();
    _CurrentGradientId = settings_.GradientId();
    Log::Info("here we go 11");

    BuildThemeButtons();
    UpdateThemeSlideButtons();
    _Sensitivity = settings_.Sensitivity();
    _MicSensitivity = settings_.MicSensitivity();
    if (_Slider_Sensitivity) _Slider_Sensitivity->SetNormalizedValueWithoutNotify(_Sensitivity);
    if (_Slider_MicSensitivity)
        _Slider_MicSensitivity->SetNormalizedValueWithoutNotify(_MicSensitivity);
    ApplySoundDelay(settings_.SoundDelayMs());
    Log::Info("here we go 12");

    BuildVisualizer(_CurrentVisualizerId);
    SubscribeSongListEvents();
    // Needs the visualizer built above, since its preset is part of the sum; without one the
    // preset counts as 0.
    _CombinedThemeId = ComputeCombinedThemeId();
    UpdateThemButtonsSelectedState();
    UpdateGradientButtonsSelectedState();
    Log::Info("here we go 13");

    _AudioSource = &gameObject().AddComponent<engine::AudioSource>();
    if (!_IntroClips.empty()) {
        // The index stays inside the list only if Range leaves out its upper bound. With no intro
        // clips the source keeps no clip from here.
        const int pick = services_.random.Range(0, static_cast<int>(_IntroClips.size()));
        _AudioSource->clip = _IntroClips[static_cast<size_t>(pick)];
    }
    _AudioSource->loop = false;
    _AudioSource->mute = false;
    BtnClicked_Play();
    // Stopping first leaves a single progress sequence even if one already runs under this name.
    StopSequence("UpdateMP3ProgressSlider");
    StartSequence("UpdateMP3ProgressSlider", UpdateMP3ProgressSlider());
    Log::Info("here we go 14");

    InitializeNativeAudio();
    Log::Info("here we go 15");

    // Opens the analysis branch of Update, once the audio source it reads exists.
    _CanAnalyze = true;
    StartIntroSequence(firstStart);
    Log::Info("here we go 16");
}

// With 3, 4 and 5 thumbnails, visualizer 2 at preset 1 gives 3 + 4 + 1 = 8. An id outside the list
// gives the total, 12.
int MainController::ComputeCombinedThemeId() const {
    int sum = 0;
    for (size_t id = 0; id < _AllVisualizers.size(); ++id) {
        if (static_cast<int>(id) == _CurrentVisualizerId)
            return sum + (_Visualizer ? _Visualizer->GetPresetId() : 0);
        sum += static_cast<int>(_AllVisualizers[id].PresetThumbnails.size());
    }
    return sum;
}

void MainController::AdvanceColorPhase(float deltaTime) {
    _ColorProgressTimer += _ColorProgressSpeed * deltaTime;
    // 0.9 plus a step of 0.15 becomes 0.05. A single correction is enough only while a step stays
    // within one whole turn; exactly 1 is left as it is.
    if (_ColorProgressTimer > 1.0f) _ColorProgressTimer -= 1.0f;
    if (_ColorProgressTimer < 0.0f) _ColorProgressTimer += 1.0f;
}

void MainController::Update() {
    AdvanceColorPhase(scene().time().deltaTime);
    if (_CanAnalyze) {
        AnalyzeSound();
        // The shared analyser behind the light, scale and camera-shake components.
        AudioPeer::Feed(_AudioSource, _NativeAudioData ? &*_NativeAudioData : nullptr);
        UpdateInputHint();
    }
    const engine::Input& input = services_.input;
    if (input.GetKeyDown(engine::Key::Escape) ||
        input.GetMouseButtonDown(engine::Input::kSecondary)) {
        // True only for a panel that exists and is hidden, so the same press shows or hides the
        // interface.
        const bool show = _Panel_UI && !_Panel_UI->activeSelf();
        ToggleUI(show, true);
    }
    if (input.GetMouseButtonDown(engine::Input::kPrimary)) StartHoldCheck();
    HandleDesktopShortcuts();
    KeepSlidersClearOfPanels();
    UpdateRecording();
}

void MainController::InitializeNativeAudio() {
    try {
        services_.nativeCapture.SetUp();
        // Reached only if SetUp did not throw, so a failed set-up leaves no sequence reading every
        // frame and its error text stays.
        StartSequence("NativeAudioListener", NativeAudioListener());
    } catch (const std::exception& e) {
        Log::Error(std::string("initialize exception: ") + e.what());
        _NativeCaptureError = e.what();
    }
}

void MainController::ReadNativeAudio(std::vector<float>& read) {
    try {
        services_.nativeCapture.ReadMagnitudes(read);
    } catch (const std::exception& e) {
        Log::Error(std::string("exception: ") + e.what());
        _NativeCaptureError = e.what();
        return;
    }
    // Cleared before the empty check: a read that returns nothing counts as working, and the
    // previous data stays in place.
    _NativeCaptureError.clear();
    if (read.empty()) return;
    if (!_NativeAudioData) _NativeAudioData.emplace();
    // Both arrays keep their storage from frame to frame, so a steady capture allocates nothing.
    const std::vector<float>& resized = ResizeArray(read, 1024, *_NativeAudioData);
    // At exactly 1024 values ResizeArray returns its input and leaves the storage untouched, so
    // the values must be copied. At other lengths the result is already in _NativeAudioData.
    if (&resized == &read) _NativeAudioData->assign(read.begin(), read.end());
}

engine::Sequence MainController::NativeAudioListener() {
    // Lives in the sequence across frames, so its storage can be reused by the next read.
    std::vector<float> read;
    while (true) {
        ReadNativeAudio(read);
        co_await engine::NextFrame{};
    }
}

void MainController::OnApplicationQuit() {
    // Catches everything, because an exception escaping here would skip saving the preferences
    // below.
    try {
        services_.nativeCapture.Stop();
    } catch (...) {
        Log::Error("error unloading native audio");
    }
    services_.filePrefs.Save();
}

engine::Bloom* MainController::PostProcessBloom() {
    return _PP_Volume ? _PP_Volume->TryGetBloom() : nullptr;
}

// An id outside the list gives null. The pointer refers into _GradientPresets, so it must not be
// kept across a change that reallocates the vector.
const engine::Gradient* MainController::GradientPreset(int pId) const {
    if (pId < 0 || pId >= static_cast<int>(_GradientPresets.size())) return nullptr;
    return &_GradientPresets[static_cast<size_t>(pId)];
}

void MainController::Dump(nlohmann::json& out) const {
    out["_CanAnalyze"] = _CanAnalyze;
    out["_NumSamples"] = _NumSamples;
    out["_QSampleRate"] = _QSampleRate;
    out["_Sensitivity"] = _Sensitivity;
    out["_MicSensitivity"] = _MicSensitivity;
    out["_MaxValue"] = _MaxValue;
    out["_IsMicrophoneActive"] = _IsMicrophoneActive;
    out["_NativeMultiplier"] = _NativeMultiplier;
    // Records only whether capture data has arrived, not the samples themselves.
    out["_HasNativeAudioData"] = _NativeAudioData.has_value();
    out["_Param1"] = _Param1;
    out["_Param2"] = _Param2;
    out["_Param3"] = _Param3;
    out["_Sums"] = _Sums;
    out["_CurrentVisualizerId"] = _CurrentVisualizerId;
    out["_CurrentGradientId"] = _CurrentGradientId;
    out["_ColorProgressTimer"] = _ColorProgressTimer;
    out["_ColorProgressSpeed"] = _ColorProgressSpeed;
    out["_FirstBootChoice"] = _FirstBootChoice;
    out["_CombinedThemeId"] = _CombinedThemeId;
    out["_CombinedButtonClickedId"] = _CombinedButtonClickedId;
    out["_ThemesInOneList"] = _ThemesInOneList;
    out["_MinFileSize"] = _MinFileSize;
    out["_MaxFileSize"] = _MaxFileSize;
    out["_UI_Zoom_Index"] = _UI_Zoom_Index;
    out["_IsShowingIntro"] = _IsShowingIntro;
    out["_AutoTransitionState"] = _AutoTransitionState;
    out["_AutoTransitionTimer"] = _AutoTransitionTimer;
    out["_ExternalDataPath"] = _ExternalDataPath;
    out["_PersistantDataPath"] = _PersistantDataPath;
    out["_AudioSourceState"] = static_cast<int>(_AudioSourceState);
    out["_MP3PlayedHistory"] = _MP3PlayedHistory;
    out["_LastSampleSongId"] = _LastSampleSongId;
    out["_LastClickWasSampleSong"] = _LastClickWasSampleSong;
    out["_Visualizer"] = _Visualizer ? _Visualizer->gameObject().Path() : std::string();
    DumpLibrary(out);
    DumpLooks(out);
}

}  // namespace auralume
