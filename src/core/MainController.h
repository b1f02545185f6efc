#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Sequence.h"
#include "engine/platform/NativeAudioCapture.h"
#include "engine/platform/Platform.h"
#include "src/core/Settings.h"
#include "src/visualizers/VisualizerTemplate.h"

namespace engine {
class AudioClip;
class AudioOutputGroup;
class AudioSource;
class Input;
class PostProcessVolume;
namespace ui {
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

namespace auralume {

class Visualizer;

enum class AUDIOSOURCE_STATE { STOPPED, PAUSED, PLAYING, END };

// What the controller needs from the platform besides its scene references.
struct ControllerServices {
    engine::KeyValueStore& enginePrefs;
    engine::KeyValueStore& filePrefs;
    engine::Platform& platform;
    engine::Random& random;
    engine::Input& input;
    engine::NativeAudioCapture& nativeCapture;
};

// The central component: start-up in its fixed order, the per-frame step, the reduction of audio
// to band values, and the quit path. Most fields are references that the scene supplies; the
// operations of the other subsystems live in their own folders.
class MainController : public engine::Component {
  public:
    explicit MainController(ControllerServices services);
    ~MainController() override;

    // ---- Audio analysis -------------------------------------------------------------------
    bool _CanAnalyze = false;
    engine::AudioSource* _AudioSource = nullptr;
    engine::AudioOutputGroup* _AudioMicOutputGroup = nullptr;
    int _NumSamples = 128;
    int _QSampleRate = 1024;
    std::vector<float> _Spectrum;
    std::vector<float> _Sums;
    float _Sensitivity = 0.5f;
    float _MicSensitivity = 0.5f;
    float _MaxValue = 100.0f;
    bool _IsMicrophoneActive = false;
    std::optional<std::vector<float>> _NativeAudioData;
    float _NativeMultiplier = 1.0f;
    // Exponent, gain and input scale of the per-value curve; set by the scene.
    float _Param1 = 2.0f;
    float _Param2 = 1.0f;
    float _Param3 = 1.0f;

    // ---- Visualizer -----------------------------------------------------------------------
    std::vector<VisualizerTemplate> _AllVisualizers;
    Visualizer* _Visualizer = nullptr;
    int _CurrentVisualizerId = 0;
    int _CurrentGradientId = 0;
    engine::PostProcessVolume* _PP_Volume = nullptr;

    // Class-wide colour phase, read by every visualizer.
    static inline float _ColorProgressTimer = 0.0f;
    static inline float _ColorProgressSpeed = 0.0f;

    // ---- Other start-up state -------------------------------------------------------------
    int _FirstBootChoice = -1;
    int _CombinedThemeId = -1;
    int _CombinedButtonClickedId = -1;
    bool _ThemesInOneList = true;
    int _MinFileSize = 200000;
    int _MaxFileSize = 20000000;
    int _UI_Zoom_Index = 2;
    std::string _ExternalDataPath;
    std::string _PersistantDataPath;
    AUDIOSOURCE_STATE _AudioSourceState = AUDIOSOURCE_STATE::STOPPED;
    std::vector<std::string> _PlayedHistory;

    // ---- Playback: transport, loading, microphone (src/audio) ------------------------------
    // (fields of the playback subsystem go here)

    // ---- Library and song list (src/library) --------------------------------------------
    // (fields of the library subsystem go here)

    // ---- Looks: themes, gradients, dual camera (src/looks) ------------------------------
    // (fields of the looks subsystem go here)

    // ---- Shell: panels, UI toggle, gestures, zoom (src/ui) ------------------------------
    // (fields of the shell go here)

    // ---- Scene references -----------------------------------------------------------------
    engine::GameObject* _Panel_UI = nullptr;
    engine::GameObject* _AcceptPermissionWarning = nullptr;
    engine::ui::Text* _Text_InfoVersion = nullptr;
    engine::ui::Slider* _Slider_Sensitivity = nullptr;
    engine::ui::Slider* _Slider_MicSensitivity = nullptr;
    std::vector<std::shared_ptr<engine::AudioClip>> _IntroClips;

    // ---- Core operations ------------------------------------------------------------------
    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;

    void InitializeAudioData(int pNumSamples, int pQSampleRate);
    void AnalyzeSound();
    // The two halves of AnalyzeSound: fill _Spectrum from the chosen input, then sum the
    // weighted values into _Sums.
    void ReadAnalysisInput();
    void ReduceToBands();
    // Resampling by means (shrinking) or repetition (growing); equal lengths give the input.
    static const std::vector<float>& ResizeArray(const std::vector<float>& source, int newLength,
                                                 std::vector<float>& storage);
    static std::vector<float> ResizeArray(const std::vector<float>& source, int newLength);
    void InitializeNativeAudio();
    // Walks the templates in id order to the current visualizer's place in the flat theme list.
    int ComputeCombinedThemeId() const;
    // Advances the colour phase by one frame (one correction each way).
    static void AdvanceColorPhase(float deltaTime);

    // ---- Operations of the other subsystems used at start-up and in the frame step -----------
    void UpdateLanguageState();
    void RestoreTransitionState();
    void SetStoragePaths();
    void RefreshMP3Paths();
    void InitializeColorPicker();
    void InitializeSongList();
    void LoadAllMP3Files();
    void UpdateRepeatIcon();
    void BuildSampleSongButtons();
    void UpdateUIZoomValue();
    void UpdateSizeFilterSliders();
    void BuildGradientButtons();
    void UpdateGradientSlideButtons();
    void BuildThemeButtons();
    void UpdateThemeSlideButtons();
    void BuildVisualizer(int pId);
    void SubscribeSongListEvents();
    void UpdateThemButtonsSelectedState();
    void UpdateGradientButtonsSelectedState();
    void BtnClicked_Play();
    engine::Sequence UpdateMP3ProgressSlider();
    engine::Sequence NativeAudioListener();
    void StartIntroSequence(bool pFirstStart);
    void ToggleUI(bool pShow, bool pUserInput);
    void StartHoldCheck();

    // ---- Playback operations (src/audio) -------------------------------------------------

    // ---- Library operations (src/library) ------------------------------------------------

    // ---- Looks operations (src/looks) ----------------------------------------------------

    // ---- Shell operations (src/ui) -------------------------------------------------------

    ControllerServices& services() { return services_; }
    Settings& settings() { return settings_; }
    const char* TypeName() const override { return "MainController"; }
    void Dump(nlohmann::json& out) const override;

    // The seeded colours of the custom gradients (9, 10, 11) on the first start.
    static void StoreFirstRunGradientColors(Settings& settings);

  private:
    void RunStartUp();
    ControllerServices services_;
    Settings settings_;
};

}  // namespace auralume
