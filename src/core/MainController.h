#pragma once

#include <array>
#include <atomic>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Gradient.h"
#include "engine/core/Random.h"
#include "engine/core/Sequence.h"
#include "engine/core/Template.h"
#include "engine/platform/NativeAudioCapture.h"
#include "engine/platform/Platform.h"
#include "src/audio/InputHealth.h"
#include "src/core/Settings.h"
#include "src/library/LibraryScan.h"
#include "src/library/NameCollation.h"
#include "src/library/SongLibrary.h"
#include "src/visualizers/VisualizerHost.h"
#include "src/visualizers/VisualizerTemplate.h"

namespace engine {
struct Image;
class AudioClip;
class AudioOutputGroup;
class AudioSource;
class Input;
class PostProcessVolume;
namespace ui {
class Button;
class Image;
class ScrollView;
class CanvasGroup;
class Slider;
class Text;
class CanvasScaler;
}  // namespace ui
}  // namespace engine

namespace auralume {

class MinMaxSlider;
class MP3List;
class MyPickSingle;
class Visualizer;
class ThemeEntryButtonNew;
class GradientEntryButtonNew;
class ColorPickerTriangleNew;

// One sample song: its clip (whose name is the button's caption) and the text of the
// sample-song display, where "<br>" stands for a line break.
struct SampleSongEntry {
    bool ShowInfo = false;
    std::string Text;
    std::shared_ptr<engine::AudioClip> Clip;
};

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
class MainController : public engine::Component, public VisualizerHost {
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
    // Why the device-output capture failed (set-up or the last read); empty while it works.
    std::string _NativeCaptureError;
    // The input-health hint (src/ui/InputHint.cpp): one short message when the visuals have
    // nothing to show, saying why.
    InputHealthWatch _InputHealth;
    engine::ui::Text* _Text_InputHint = nullptr;
    engine::ui::CanvasGroup* _InputHintGroup = nullptr;
    std::vector<float> _InputHintSamples;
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

    // ---- Playback: transport, loading, microphone (src/audio) ------------------------------
    std::vector<SampleSongEntry> _SampleSongs;
    engine::Template _SongEntryTemplate;
    std::vector<engine::ui::Button*> _AllSampleSongButtons;
    std::vector<std::string> _MP3PlayedHistory;
    int _LastSampleSongId = 0;
    bool _LastClickWasSampleSong = false;
    engine::ui::Button* _Btn_Play = nullptr;
    engine::ui::Button* _Btn_Pause = nullptr;
    engine::ui::Button* _Btn_Stop = nullptr;
    engine::ui::Button* _Btn_Next = nullptr;
    engine::ui::Button* _Btn_Previous = nullptr;
    engine::ui::Button* _Btn_Repeat = nullptr;
    std::string _Sprite_Repeat_Repeat = "repeat";
    std::string _Sprite_Repeat_RepeatOne = "repeat_one";
    std::string _Sprite_Repeat_Random = "repeat_random";
    engine::ui::Slider* _Slider_MP3Progress = nullptr;
    engine::ui::Text* _Text_MP3Progress = nullptr;
    engine::ui::CanvasGroup* _SampleSongDisplayGroup = nullptr;
    engine::ui::Text* _SampleSongDisplayText = nullptr;
    engine::ui::Text* _MP3LoadingText = nullptr;
    // Microphone and its controls.
    engine::ui::Image* _Btn_Microphone_Image = nullptr;
    std::string _Btn_Microphone_Icon_Off = "microphone_off";
    std::string _Btn_Microphone_Icon_On = "microphone_on";
    MyPickSingle* _MyPickSingle = nullptr;

    // ---- Library and song list (src/library) --------------------------------------------
    // The directories of the next scan, rebuilt by RefreshMP3Paths.
    std::vector<std::string> tryDirectories;
    std::vector<std::string> foundMusicFolders;
    // The fixed storage roots of a phone, scanned when "mp3_load1" is on; a test may replace them.
    std::vector<std::string> _FixedStorageRoots{"/mnt/sdcard/", "/sdcard/", "/storage/sdcard0/",
                                                "/storage/sdcard1/"};
    // The library; its own lock guards every access (the scan's worker appends and sorts).
    SongLibrary _FilenameResults;
    std::atomic<bool> _HasSDCard{false};
    std::atomic<bool> _FilesLoaded{false};
    bool _StartedLoading = false;
    // Undo records of ignore actions: the flags to write back.
    std::vector<std::vector<std::pair<std::string, bool>>> _IgnoreStack;
    engine::GameObject* _IgnoreUndoButton = nullptr;
    engine::ui::Text* _LoadingFilesText = nullptr;
    engine::ui::Text* _TryBrowsingText = nullptr;
    MP3List* _MP3ListManager = nullptr;
    engine::GameObject* _MP3List = nullptr;  // the song list panel (a faded group)
    engine::GameObject* _Panel_MP3List_Settings = nullptr;
    MinMaxSlider* _MP3_Panel_MinMaxSlider = nullptr;
    engine::GameObject* _MP3ListMP3FromSDScrollView = nullptr;
    engine::GameObject* _MP3ListSampleSongScrollView = nullptr;
    engine::ui::Button* _MP3ListMP3FromSDButton = nullptr;
    engine::ui::Button* _MP3ListSampleSongButton = nullptr;
    std::string _Sprite_Button_Normal = "button_normal";
    std::string _Sprite_Button_Highlight = "button_highlight";
    engine::GameObject* _Btn_List = nullptr;
    // Further panels that opening the song list closes, besides the named ones (rating, info,
    // colour picker and its buttons, theme and preset lists, colour and configuration panels).
    std::vector<engine::GameObject*> _PanelsClosedBySongList;

    // ---- Looks: themes, gradients, dual camera (src/looks) ------------------------------
    // Theme catalogue, by combined theme id.
    std::vector<std::pair<int, int>> _AllThemeData;            // (visualizer, preset)
    std::vector<std::array<int, 3>> _TransitionVisualizerIds;  // {visualizer, preset, combined}
    std::vector<ThemeEntryButtonNew*> _ThemeButtons;
    std::vector<std::pair<engine::ui::Button*, engine::ui::Image*>> _AllThemeButtons;
    int _NumThemeButtons = 0;
    engine::Template _ThemeButtonTemplate;
    engine::GameObject* _ThemeListContent = nullptr;
    engine::ui::ScrollView* _ScrollView_Themes = nullptr;
    engine::ui::ScrollView* _ScrollView_Presets = nullptr;
    engine::ui::Button* _Btn_Settings_Visualizer = nullptr;
    engine::GameObject* _ColorOverride_Retro = nullptr;
    engine::ui::Image* _ColorOverride_Retro_GradientImage = nullptr;
    // Where the app's own renders of each preset are cached (default: "thumbnails" in the data
    // directory), and the pictures by sprite name once read or made.
    std::string _ThumbnailDirectory;
    std::map<std::string, std::shared_ptr<engine::Image>> _ThemeThumbnailPictures;

    // Gradients, by gradient id.
    std::vector<engine::Gradient> _GradientPresets;
    std::vector<int> _GradientCustomizationButtons;  // editable colours; 0 = fixed
    std::vector<GradientEntryButtonNew*> _GradientImages;
    // Each gradient button's current picture; replaced whole on every edit.
    std::vector<std::shared_ptr<engine::Image>> _GradientPictures;
    engine::Template _GradientButtonTemplate;
    engine::Template _WrenchIconTemplate;
    engine::GameObject* _GradientListContent = nullptr;
    ColorPickerTriangleNew* _ColorPicker = nullptr;
    std::vector<engine::ui::Button*> _ColorPickerColorButtons;
    std::array<std::vector<int>, 3> _ColorPickerXPositions{
        {{-80, 80}, {-160, 0, 160}, {-240, -80, 80, 240}}};
    engine::ui::ScrollView* _ScrollView_Gradients = nullptr;
    engine::GameObject* _Panel_Color = nullptr;
    engine::ui::Button* _Btn_Settings_Color = nullptr;
    engine::ui::Slider* _Slider_ColorProgress = nullptr;
    engine::ui::Slider* _Slider_ColorSpeed = nullptr;

    // Dual camera.
    bool _VREnabled = false;
    engine::ui::Image* _VR_Image = nullptr;
    std::string _VR_Disabled = "icon_3d_off";
    std::string _VR_Enabled = "icon_3d_on";
    engine::ui::Text* _VR_Button_Text = nullptr;
    engine::ui::Text* _VR_ExtraInfo_Text = nullptr;

    // Picks asked for on the command line, made as a user would once the intro has ended.
    std::optional<int> _StartThemePick;
    std::optional<int> _StartGradientPick;

    // ---- Shell: panels, UI toggle, gestures, zoom (src/ui) ------------------------------
    bool _SkipIntro = false;  // --skip-intro: end the intro at once
    // True while the intro runs: user toggles are ignored and gestures do not start.
    bool _IsShowingIntro = false;
    // Panels that the list and colour buttons close; null until the scene has them.
    engine::GameObject* _Panel_Configuration = nullptr;
    engine::GameObject* _Panel_GiveRating = nullptr;
    engine::GameObject* _Panel_Info = nullptr;
    // The centred hint of full-screen mode and the black overlay of cuts.
    engine::ui::CanvasGroup* _FullScreenMessageGroup = nullptr;
    engine::ui::Text* _FullScreenMessageText = nullptr;
    engine::ui::Image* _BlackFade = nullptr;
    // The main canvas and the song list's; the song list may share the main canvas (null).
    engine::ui::CanvasScaler* _CanvasMainScaler = nullptr;
    engine::ui::CanvasScaler* _CanvasMP3Scaler = nullptr;
    std::array<float, 5> _ZoomData{1.15f, 1.10f, 1.00f, 0.90f, 0.85f};
    engine::ui::Text* _Text_ZoomStep = nullptr;
    // Whether the visualizer's slider panels stepped aside for an open sub-panel.
    bool _SlidersAsideForPanel = false;
    // The external addresses opened from the info panel and the rating prompt.
    std::string _Url_Website = "https://auralume.app/";
    std::string _Url_Facebook = "https://social.auralume.app/";
    std::string _Url_Store = "https://store.auralume.app/";
    std::string _Url_Privacy = "https://auralume.app/privacy";

    // Screen recording: the platform's recorder once InitializeVideoStuff has run.
    engine::ScreenRecorder* mScreenRecorder = nullptr;
    bool _VideoInitialized = false;
    std::string _RecordingFilePrefix = "Auralume_";
    std::filesystem::path _RecordingFile;
    double _RecordingStartTime = 0.0;
    engine::GameObject* _RecordingIndicator = nullptr;
    engine::ui::Text* _RecordingIndicatorText = nullptr;
    engine::ui::Image* _Btn_Record_Icon = nullptr;

    // ---- Automatic transitions (src/looks) ----------------------------------------------
    int _AutoTransitionState = 0;  // AUTOTRANSITIONSTATE
    float _AutoTransitionTimer = 0.0f;
    engine::ui::Slider* _Slider_Settings_TransitionTime = nullptr;
    engine::ui::Image* _Btn_Settings_Transition_Off = nullptr;
    engine::ui::Image* _Btn_Settings_Transition_Repeat = nullptr;
    engine::ui::Image* _Btn_Settings_Transition_Shuffle = nullptr;
    std::string _Btn_Settings_Transition_Off_Inactive = "button_normal";
    std::string _Btn_Settings_Transition_Off_Active = "button_highlight";
    std::string _Btn_Settings_Transition_Repeat_Inactive = "button_normal";
    std::string _Btn_Settings_Transition_Repeat_Active = "button_highlight";
    std::string _Btn_Settings_Transition_Shuffle_Inactive = "button_normal";
    std::string _Btn_Settings_Transition_Shuffle_Active = "button_highlight";

    // ---- Languages (src/localization) -------------------------------------------------------
    // The eight language buttons by language index; each has a child text with the language's
    // name, and its own image is the highlight of the current language.
    std::vector<engine::ui::Button*> _LanguageButtons;
    engine::ui::Text* _LanguageDisplay = nullptr;
    engine::ui::Text* _LanguagePanelTitle = nullptr;  // the language panel's own heading
    engine::GameObject* _Panel_Info_Language = nullptr;
    std::string _Url_Contact = "https://auralume.app/contact";

    // ---- Intro and first launch (src/ui) ----------------------------------------------------
    engine::GameObject* _IntroTextObject = nullptr;  // the title, with a group
    engine::GameObject* _FirstBootChoicePanel = nullptr;
    engine::ui::Text* _FirstBootInfoText = nullptr;
    engine::ui::CanvasGroup* _FirstBootInfoTextGroup = nullptr;
    engine::GameObject* _FirstBootArrowGroup = nullptr;  // positioned by its anchored position
    engine::ui::Text* _FirstBootArrowText = nullptr;
    // The buttons the tour's stops point at, in tour order; the arrow stands above each. A stop
    // without its button uses its fixed place.
    std::vector<engine::GameObject*> _FirstBootTourTargets;

    // ---- Scene references -----------------------------------------------------------------
    engine::GameObject* _Panel_UI = nullptr;
    engine::GameObject* _AcceptPermissionWarning = nullptr;
    engine::ui::Text* _Text_InfoVersion = nullptr;
    engine::ui::Slider* _Slider_Sensitivity = nullptr;
    engine::ui::Slider* _Slider_SoundDelay = nullptr;
    engine::ui::Text* _Text_SoundDelay = nullptr;
    engine::ui::Slider* _Slider_MicSensitivity = nullptr;
    std::vector<std::shared_ptr<engine::AudioClip>> _IntroClips;

    // ---- Core operations ------------------------------------------------------------------
    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;

    void InitializeAudioData(int pNumSamples, int pQSampleRate) override;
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
    // The input as the hint judges it this frame, and the hint's frame step.
    InputReading ReadInputHealth();
    void UpdateInputHint();
    void ShowInputHint(InputProblem problem);
    engine::Sequence FadeInputHint(float holdSeconds);
    // The references the scene must set that it left unset, by field name; and the same written
    // to the log as errors (true when none is missing). The scene runs the check once built.
    std::vector<std::string> MissingSceneReferences() const;
    bool CheckSceneReferences() const;
    // One read of the native capture listener: the magnitudes into `read`, resampled to 1024
    // values into _NativeAudioData; a failed read is logged and keeps the last data.
    void ReadNativeAudio(std::vector<float>& read);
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
    engine::Sequence IntroAnimationSequence(bool pIsFirstBoot);
    void BtnClicked_FirstBootChoice1();
    void BtnClicked_FirstBootChoice2();
    void BtnClicked_FirstBootSkip();
    engine::Sequence ShowFirstBootInfoText(std::string pText, float pSpeed);
    void ToggleUI(bool pShow, bool pUserInput);
    void StartHoldCheck();

    // ---- Playback operations (src/audio) -------------------------------------------------
    void MP3ItemClicked(const std::string& pFullPath);
    void BtnClicked_Pause();
    // Hides the song list panel (choosing a song or starting the microphone closes it).
    void HideSongListPanel();
    void BtnClicked_Stop();
    void BtnClicked_Repeat();
    void BtnClicked_Next();
    void BtnClicked_Previous();
    void UpdateRepeatButtonState();
    void SampleSongButtonClicked(int pId, bool pIsIntro);
    void SetMP3Progress(float pValue);
    void ToggleSampleSongDisplay(bool pEnabled, const std::string& pText);
    engine::Sequence FadeSampleSongDisplay(bool pEnabled);
    // "m:ss" of a time in seconds.
    static std::string FormatSongTime(float seconds);
    engine::Sequence LoadMP3File(std::optional<std::string> pFullPath);
    void BtnClicked_Microphone();
    void SetTransportControlsForMode(bool pMicrophoneMode);
    engine::Sequence MicrophoneSequence();
    engine::Sequence WaitForPermissionOK();
    // Toasts: every toast of the app is short; `pLong` has no effect.
    void MyMakeToast(const std::string& pMessage, bool pLong = false);
    void ShowToast(const std::string& pMessage, bool pLong = false);
    void BtnClicked_MP3List_Explore();
    engine::Sequence WaitForPickedAudio();
    void OnAudioPathReady(std::optional<std::string> pPath);
    void OnAudioProccessErrorEvent(const std::string& pError);
    void continuePlaying() {}

    // ---- Library operations (src/library) ------------------------------------------------
    void RefreshMP3List();
    void BtnClicked_MP3List_Refresh();
    void IgnoreSong(const std::string& pFileName);
    void ResetIgnoreSongs();
    void UndoIgnoreStack();
    void LoadFoundFoldersFromPreferences();
    void SaveFoundFoldersToPreferences();
    void ClearFoundFoldersFromPreferences();
    int LoadMP3ListFromPreferences();
    void SaveMP3ListToPreferences();
    void ClearMP3ListFromPreferences();
    engine::Sequence WaitForFilesLoaded();
    engine::Sequence WaitForBackgroundMP3ListRefresh();
    // Stops a running scan and waits for its worker to end.
    void StopLibraryScan();
    bool IsLibraryScanRunning() const { return _LoadFileThread.running(); }
    void BtnClicked_List();
    void BtnClicked_MP3List_Settings();
    void BtnClicked_MP3List_MP3FromSD();
    void BtnClicked_MP3List_SampleSongs();
    void DumpLibrary(nlohmann::json& out) const;

    // ---- Looks operations (src/looks) ----------------------------------------------------
    void BtnClicked_ThemeCombined(int pThemeId, int pPresetId, int pCombinedId, bool pUserInput);
    void BtnClicked_Theme(int pId);
    void SetOffTransitionState();
    void BtnClicked_Preset(int pId);
    void BtnClicked_Slide_Theme(int pButtonId);
    void BtnClicked_Settings_Visualizer();
    void BtnClicked_Settings_Preset();
    // x = clamp01((selected − 1) / (count − 3)): the selected item in the middle of three.
    static float ListPosition(int selectedId, int itemCount);

    void BtnClicked_Gradient(int pId);
    void BtnClicked_Slide_Gradient(int pButtonId);
    void SetGradientEditColorSelection(int pId);
    void UpdateGradientEditColorButtons(int pNumButtons);
    void SaveCustomGradient(const std::vector<engine::Color>& pColors, int pGradientId);
    std::vector<engine::Color> GetCustomGradient(int pGradientId, int pCount);
    void BtnClicked_Settings_Color();
    void SetColorProgress(float pValue);
    void SetColorSpeed(float pValue);
    engine::Sequence UpdateColorProgress();
    // Puts a freshly painted picture of gradient pId on its button (replacing the old one).
    void SetGradientPicture(int pId, std::shared_ptr<engine::Image> picture);
    // The colour settings button's "Image" shows gradient pId's current picture.
    void ShowGradientOnColorButton(int pId);
    // The sprite name that shows gradient pId's current picture.
    std::string GradientSpriteName(int pId) const;

    void BtnClicked_Toggle3D();
    void UpdateVRState(bool pForceOff);

    // The looks' share of the controller dump.
    void DumpLooks(nlohmann::json& out) const;
    // The --theme and --gradient picks; run by the intro's end step.
    void ApplyStartPicks();
    // Starts ReadThemeThumbnails where the pictures have a folder.
    void LoadThemeThumbnails();
    // Reads the cached theme pictures in the frame after the first (no picture shows in the first,
    // and reading them would only delay it), then makes the missing ones.
    engine::Sequence ReadThemeThumbnails();
    // Renders the missing theme pictures into the cache, one per frame.
    engine::Sequence RenderMissingThumbnails();
    // A picture of a theme is shown wherever its sprite name is.
    void ShowThemeThumbnail(const std::string& spriteName, std::shared_ptr<engine::Image> picture);

    // ---- Language operations (src/localization) --------------------------------------------
    // The language the panel shows: the stored one, or the desktop's while none is stored.
    int DisplayedLanguageIndex();
    void BtnClicked_InfoLanguage();
    void BtnClicked_InfoLanguageSelection(int pId);
    void BtnClicked_InfoLanguageHelpTranslate();
    // The song list sorts by the chosen language (the desktop's while none is chosen).
    std::string CollationLanguage();
    void SortLibraryForLanguage();

    // ---- Shell operations (src/ui) -------------------------------------------------------
    // Pop-in of a panel: alpha to 1 and scale from start to end (eased, overshoot cut) in 1/3 s
    // at time scale 1.
    engine::Sequence AnimateCanvasGroup(engine::GameObject* pGroup, engine::Vec3 pStartScale,
                                        engine::Vec3 pEndScale, float pTimeScale);
    // Glide of a list to (pValue, 0) in half a second.
    engine::Sequence AnimateScrollRectPosition(engine::ui::ScrollView* pSlider, float pValue);
    void BtnClicked_Settings_Configuration();
    void BtnClicked_FullScreen();
    // True while the interface bar is shown (not full-screen mode).
    bool IsInterfaceVisible() const;
    engine::Sequence HoldMouseCheck();
    // One swipe step: +1 is the next entry, -1 the previous, wrapping at both ends.
    void StepTheme(int pDirection);
    void StepGradient(int pDirection);
    engine::Sequence AnimateFullscreenTextMessage(std::string pMessage);
    void BtnClicked_Zoom_Minus();
    void BtnClicked_Zoom_Plus();
    engine::Sequence SmoothZoomSequence(engine::Vec2 pData);
    engine::Sequence FadeBlackOverlay(float pLength, float pDarkTime);
    engine::Sequence HighlightListButton();
    void Slider_Sensitivity_Changed(float pValue);
    // The manual sound delay (src/audio/SoundDelay.cpp): ±500 ms in 10 ms steps, stored.
    void Slider_SoundDelay_Changed(float pValue);
    void ApplySoundDelay(int pMilliseconds);
    static int SoundDelayFromSlider(float pValue);
    static float SliderFromSoundDelay(int pMilliseconds);
    void Slider_MicSensitivity_Changed(float pValue);
    // Steps the visualizer's slider panels aside while a sub-panel is open, so none overlaps.
    void KeepSlidersClearOfPanels();
    // Keyboard and mouse stand-ins for the phone's gestures and buttons.
    void HandleDesktopShortcuts();

    // Info panel and rating prompt.
    void BtnClicked_Info();
    void BtnClicked_InfoPanel_Exit();
    void BtnClicked_InfoPanel_GoToWebsite();
    void BtnClicked_InfoPanel_GoToFacebook();
    void BtnClicked_InfoPanel_GiveFeedback();
    void BtnClicked_InfoPanel_Privacy();
    void BtnClicked_InfoPanel_QuitApplication();
    void BtnClicked_GiveRating_Exit();
    void Btn_Clicked_GiveRating_Rate();
    // Opens an address in the desktop's browser; a failure is a toast.
    void OpenWebPage(const std::string& pUrl);

    // Screen recording.
    void InitializeVideoStuff();
    void OnClickStartRecording();
    void OnClickStopRecording();
    // The record button: starts or stops.
    void BtnClicked_Record();
    // "<prefix><date with / as _><time with : as _>.mp4" for the local time `when`.
    static std::string RecordingFileName(const std::string& prefix, std::time_t when);
    // Per frame while recording: the indicator's clock, and a recording that stopped by itself.
    void UpdateRecording();

    // Automatic transitions.
    void SetSequentialTransitionState();
    void SetRandomTransitionState();
    void SetTransitionDuration(float pValue);
    void CheckTransitionState();
    engine::Sequence AutoTransitionSequence();

    ControllerServices& services() { return services_; }
    Settings& settings() override { return settings_; }

    // ---- What visualizers use (VisualizerHost) ------------------------------------------------
    engine::Bloom* PostProcessBloom() override;
    float ColorPhase() const override { return _ColorProgressTimer; }
    const std::vector<float>& BandValues() const override { return _Sums; }
    const engine::Gradient* GradientPreset(int pId) const override;
    engine::GameObject* ColorOverrideIndicator() override { return _ColorOverride_Retro; }
    engine::Random& random() override { return services_.random; }
    const char* TypeName() const override { return "MainController"; }
    void Dump(nlohmann::json& out) const override;

    // The seeded colours of the custom gradients (9, 10, 11) on the first start.
    static void StoreFirstRunGradientColors(Settings& settings);

  private:
    void RunStartUp();
    // Library: the show step of the list, the scan start and the undo button.
    void StartLibraryScan();
    engine::Sequence StartLibraryScanAfterFirstFrame();
    void ShowLibraryInList();
    void UpdateIgnoreUndoButton();
    ControllerServices services_;
    Settings settings_;
    std::shared_ptr<NameCollation> libraryCollation_;
    std::string libraryCollationLanguage_;
    // The collation the last scan was started with.
    std::shared_ptr<NameCollation> scanCollation_;
    // Declared last so that it is destroyed first: the worker is stopped and joined before any
    // field that it uses goes away.
    ScanWorker _LoadFileThread;
};

}  // namespace auralume
