/*
 * Checks that the scene has filled in the controller's fields, by building a table of field names
 * and set flags and collecting the names whose flag is false. CheckSceneReferences gets that list
 * from MissingSceneReferences, logs it and reduces it to a yes or no. Neither method changes the
 * controller or remembers a result, so the answer holds for the moment of the call: run before the
 * scene has assigned its fields, the check reports them as missing.
 */
#include "engine/core/Log.h"
#include "src/core/MainController.h"

namespace auralume {

namespace {

// One row of the table. The name can be a bare pointer because the macros below fill it with a
// string literal, which lives as long as the program.
struct Reference {
    const char* name;
    bool set;
};

}  // namespace

// Every reference here is one the code relies on; the controller's own guards only keep a
// broken scene from crashing, so a missing one must be loud. A reference the scene may leave
// unset on purpose does not belong in this list (say so beside its field instead).
std::vector<std::string> MainController::MissingSceneReferences() const {
// The # operator turns the argument into the reported name, so pass the plain field name:
// AURALUME_REF(_Btn_Play) gives {"_Btn_Play", false} while that pointer is null. The explicit cast
// lets pointers and templates share one macro, and brace initialization would not accept a pointer
// as a bool without it.
#define AURALUME_REF(field)                \
    Reference {                            \
#field, static_cast < bool>(field) \
    }
// For vectors, set means holding at least one element. The elements themselves are not looked at,
// so a null button inside _LanguageButtons still counts as set.
#define AURALUME_LIST(field)     \
    Reference {                  \
#field, !(field).empty() \
    }
    // The table must stay a non-static local: a static one would keep the flags of the first call.
    // Row order is the order of the report. _CanvasMP3Scaler has no row because null is a valid
    // value there, meaning that the song list shares the main canvas.
    const Reference references[] = {
        // Audio, playback and the song list.
        AURALUME_LIST(_IntroClips),
        AURALUME_LIST(_SampleSongs),
        AURALUME_REF(_SongEntryTemplate),
        AURALUME_REF(_Btn_Play),
        AURALUME_REF(_Btn_Pause),
        AURALUME_REF(_Btn_Stop),
        AURALUME_REF(_Btn_Next),
        AURALUME_REF(_Btn_Previous),
        AURALUME_REF(_Btn_Repeat),
        AURALUME_REF(_Slider_MP3Progress),
        AURALUME_REF(_Text_MP3Progress),
        AURALUME_REF(_SampleSongDisplayGroup),
        AURALUME_REF(_SampleSongDisplayText),
        AURALUME_REF(_MP3LoadingText),
        AURALUME_REF(_Text_InputHint),
        AURALUME_REF(_InputHintGroup),
        AURALUME_REF(_Btn_Microphone_Image),
        AURALUME_REF(_MyPickSingle),
        AURALUME_REF(_IgnoreUndoButton),
        AURALUME_REF(_LoadingFilesText),
        AURALUME_REF(_TryBrowsingText),
        AURALUME_REF(_MP3ListManager),
        AURALUME_REF(_MP3List),
        AURALUME_REF(_Panel_MP3List_Settings),
        AURALUME_REF(_MP3_Panel_MinMaxSlider),
        AURALUME_REF(_MP3ListMP3FromSDScrollView),
        AURALUME_REF(_MP3ListSampleSongScrollView),
        AURALUME_REF(_MP3ListMP3FromSDButton),
        AURALUME_REF(_MP3ListSampleSongButton),
        AURALUME_REF(_Btn_List),
        // Looks.
        AURALUME_LIST(_AllVisualizers),
        AURALUME_REF(_PP_Volume),
        AURALUME_REF(_ThemeButtonTemplate),
        AURALUME_REF(_ThemeListContent),
        AURALUME_REF(_ScrollView_Themes),
        AURALUME_REF(_ScrollView_Presets),
        AURALUME_REF(_Btn_Settings_Visualizer),
        AURALUME_REF(_ColorOverride_Retro),
        AURALUME_REF(_ColorOverride_Retro_GradientImage),
        AURALUME_LIST(_GradientPresets),
        AURALUME_REF(_GradientButtonTemplate),
        AURALUME_REF(_WrenchIconTemplate),
        AURALUME_REF(_GradientListContent),
        AURALUME_REF(_ColorPicker),
        AURALUME_REF(_ScrollView_Gradients),
        AURALUME_REF(_Panel_Color),
        AURALUME_REF(_Btn_Settings_Color),
        AURALUME_REF(_Slider_ColorProgress),
        AURALUME_REF(_Slider_ColorSpeed),
        AURALUME_REF(_VR_Image),
        AURALUME_REF(_VR_Button_Text),
        AURALUME_REF(_VR_ExtraInfo_Text),
        AURALUME_REF(_Slider_Settings_TransitionTime),
        AURALUME_REF(_Btn_Settings_Transition_Off),
        AURALUME_REF(_Btn_Settings_Transition_Repeat),
        AURALUME_REF(_Btn_Settings_Transition_Shuffle),
        // Shell, info panel and languages.
        AURALUME_REF(_Panel_UI),
        AURALUME_REF(_Panel_Configuration),
        AURALUME_REF(_Panel_GiveRating),
        AURALUME_REF(_Panel_Info),
        AURALUME_REF(_Panel_Info_Language),
        AURALUME_REF(_FullScreenMessageGroup),
        AURALUME_REF(_FullScreenMessageText),
        AURALUME_REF(_BlackFade),
        AURALUME_REF(_CanvasMainScaler),
        AURALUME_REF(_Text_ZoomStep),
        AURALUME_REF(_LanguageDisplay),
        AURALUME_REF(_LanguagePanelTitle),
        AURALUME_LIST(_LanguageButtons),
        // Intro and first launch.
        AURALUME_REF(_IntroTextObject),
        AURALUME_REF(_FirstBootChoicePanel),
        AURALUME_REF(_FirstBootInfoText),
        AURALUME_REF(_FirstBootInfoTextGroup),
        AURALUME_REF(_FirstBootArrowGroup),
        AURALUME_REF(_FirstBootArrowText),
        AURALUME_LIST(_FirstBootTourTargets),
        AURALUME_REF(_AcceptPermissionWarning),
        AURALUME_REF(_Text_InfoVersion),
        AURALUME_REF(_Slider_Sensitivity),
        AURALUME_REF(_Slider_SoundDelay),
        AURALUME_REF(_Text_SoundDelay),
        AURALUME_REF(_Slider_MicSensitivity),
    };
#undef AURALUME_REF
#undef AURALUME_LIST
    std::vector<std::string> missing;
    // Each name is copied into a std::string, so the result does not depend on the table, which
    // ends with this call.
    for (const Reference& r : references)
        if (!r.set) missing.emplace_back(r.name);
    return missing;
}

bool MainController::CheckSceneReferences() const {
    const std::vector<std::string> missing = MissingSceneReferences();
    // Every gap gets its own error line, so one run shows them all. With only _Btn_Play and
    // _BlackFade unset, two errors appear in that order and the result is false.
    for (const std::string& name : missing)
        engine::Log::Error("scene: the controller's " + name + " is not set");
    return missing.empty();
}

}  // namespace auralume
