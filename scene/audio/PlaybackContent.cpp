/*
 * Fills the controller with what playback needs: intro clips, sample songs, the microphone's
 * output group, a factory for song entries, the file pickers and the small panels that report on
 * playback. It runs after the interface panel is built, keeps the controls found there, creates
 * the absent ones and then connects the transport to the controller. The panels are built once and
 * start hidden; the controller gets pointers to their groups and texts, through which they can be
 * shown later.
 */
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>

#include "engine/audio/AudioOutputGroup.h"
#include "engine/audio/PcmFileClip.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "scene/SceneParts.h"
#include "scene/ui/UiKit.h"
#include "src/audio/DroppedFileReceiver.h"
#include "src/audio/MyPickSingle.h"
#include "src/audio/SongEntryButtonScript.h"

namespace auralume {
namespace {

namespace fs = std::filesystem;

// The synthesizer's output: 16-bit stereo at 32 kHz (tools/songsynth).
constexpr int kSongChannels = 2;
// Handed to the opener together with the channel count, so the song files must be in this format.
// One second takes 32000 x 2 samples x 2 bytes = 128000 bytes.
constexpr int kSongRate = 32000;

// One audio file and what is shown about it.
struct SongInfo {
    // Base name only; LoadSong adds the songs folder and ".pcm". Its number need not match the
    // list position: entry 1 reads sample_song_2, entry 2 reads sample_song_1.
    const char* file;
    const char* name;
    bool showInfo;
    // Markup for the info display, with colour tags and <br> line breaks.
    const char* text;
};

// The list's order; the first-launch demo plays entries 2 (dubstep) and 4 (relaxing), whose
// tempos its cuts follow.
constexpr std::array<SongInfo, 6> kSampleSongs = {{
    {"sample_song_0", "Neon Skyline", true,
     "<color=#00C6FFFF>Neon Skyline</color><br>Synthwave at 110 BPM<br>Made by Auralume's own "
     "synthesizer"},
    {"sample_song_2", "Paper Lanterns", true,
     "<color=#00C6FFFF>Paper Lanterns</color><br>Lo-fi beats at 86 BPM<br>Made by Auralume's "
     "own synthesizer"},
    {"sample_song_1", "Voltage Drop", true,
     "<color=#00C6FFFF>Voltage Drop</color><br>Dubstep at 145.6 BPM<br>Made by Auralume's own "
     "synthesizer"},
    {"sample_song_4", "Circuit Garden", true,
     "<color=#00C6FFFF>Circuit Garden</color><br>Deep house at 124 BPM<br>Made by Auralume's "
     "own synthesizer"},
    {"sample_song_3", "Still Water", true,
     "<color=#00C6FFFF>Still Water</color><br>Relaxing ambient at 75 BPM<br>Made by "
     "Auralume's own synthesizer"},
    {"sample_song_5", "Northern Lights", true,
     "<color=#00C6FFFF>Northern Lights</color><br>Breakbeat trance at 132 BPM<br>Made by "
     "Auralume's own synthesizer"},
}};

// Only the clips of these entries are used; showInfo and text are just filled in.
constexpr std::array<SongInfo, 3> kIntroClips = {{
    {"intro_0", "Intro Glow", false, ""},
    {"intro_1", "Intro Pulse", false, ""},
    {"intro_2", "Intro Bloom", false, ""},
}};

// The microphone plays through this group: analysed, never on the speakers.
engine::AudioOutputGroup& MicrophoneGroup() {
    // Made on the first call and kept until the process ends, so the pointer given to a controller
    // stays valid, and a scene built later in the same process shares the group.
    static engine::AudioOutputGroup group{"Microphone", 1.0f, true};
    return group;
}

// AURALUME_ASSET_DIR from the environment, then "assets" beside the executable's folder, then
// an installed tree's share/auralume, then the build tree that made them.
fs::path AssetDir() {
    // An empty variable counts as unset. A set one is returned unchecked, so a wrong path shows up
    // only when the songs fail to open.
    if (const char* env = std::getenv("AURALUME_ASSET_DIR"); env && *env) return env;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // For /opt/app/bin/auralume this tries /opt/app/assets, then /opt/app/share/auralume
        // below.
        const fs::path beside = exe.parent_path().parent_path() / "assets";
        // Looks for the songs folder itself, so an unrelated folder called assets is passed over.
        // With ec given, a failed check reads as false instead of throwing.
        if (fs::is_directory(beside / "songs", ec)) return beside;
        const fs::path installed = exe.parent_path().parent_path() / "share" / "auralume";
        if (fs::is_directory(installed / "songs", ec)) return installed;
    }
    // Here the name is a macro set at build time, not the environment variable above.
    return AURALUME_ASSET_DIR;
}

// Does not return null when the file can't be opened: the caller gets an empty clip under the same
// name, and the reason goes to the log.
std::shared_ptr<engine::AudioClip> LoadSong(const fs::path& dir, const SongInfo& info) {
    std::string error;
    const fs::path path = dir / "songs" / (std::string(info.file) + ".pcm");
    auto clip =
        engine::OpenPcm16FileClip(info.name, path.string(), kSongChannels, kSongRate, error);
    if (clip) return clip;
    // Without the asset the entry stays, silent, so ids and buttons keep their places.
    engine::Log::Error("sample song missing: " + error);
    return engine::AudioClip::FromPCM(info.name, kSongChannels, kSongRate, {});
}

engine::ui::Button& AddButton(engine::Scene& scene, engine::GameObject& parent, const char* name,
                              const std::string& sprite) {
    engine::GameObject& o = scene.CreateObject(name, &parent);
    // With no targetGraphic set, Selectable::graphic() falls back to this Image, so the button's
    // tint shows on it.
    o.AddComponent<engine::ui::Image>().sprite = sprite;
    return o.AddComponent<engine::ui::Button>();
}

// Builds one entry under the given parent on each call. The script reaches its label and second
// button through the pointers set here; no click listeners are attached.
engine::GameObject& SongEntry(engine::Scene& scene, engine::GameObject* parent) {
    // Named and dressed like the song list's cells.
    engine::GameObject& entry = scene.CreateObject("SongEntry", parent);
    auto& image = entry.AddComponent<engine::ui::Image>();
    image.sprite = "song_entry";
    image.color = {0.2f, 0.2f, 0.2f, 216.0f / 255.0f};
    entry.AddComponent<engine::ui::Button>();
    auto& script = entry.AddComponent<SongEntryButtonScript>();
    engine::GameObject& label = scene.CreateObject("_MainText", &entry);
    script._MainText = &label.AddComponent<engine::ui::Text>();
    script._MainText->alignment = engine::ui::TextAlignment::Left;
    engine::GameObject& secondary = scene.CreateObject("_SecondaryButton", &entry);
    secondary.AddComponent<engine::ui::Image>().sprite = "icon_remove";
    script._SecondaryButton = &secondary.AddComponent<engine::ui::Button>();
    return entry;
}

// Stand-ins for controls the interface panel has not supplied, so playback works and can be
// driven by scripts either way.
void BuildMissingTransport(engine::Scene& scene, engine::GameObject& canvas, MainController& c) {
    // BuildInterfacePanel runs earlier and may have set _Panel_UI; without it the controls go
    // straight on the canvas.
    engine::GameObject& bar = c._Panel_UI ? *c._Panel_UI : canvas;
    // Each control is tested on its own, so a partly supplied bar is completed, not replaced.
    if (!c._Btn_Play) c._Btn_Play = &AddButton(scene, bar, "_Btn_Play", "play");
    if (!c._Btn_Pause) c._Btn_Pause = &AddButton(scene, bar, "_Btn_Pause", "pause");
    if (!c._Btn_Stop) c._Btn_Stop = &AddButton(scene, bar, "_Btn_Stop", "stop");
    if (!c._Btn_Next) c._Btn_Next = &AddButton(scene, bar, "_Btn_Next", "next");
    if (!c._Btn_Previous) c._Btn_Previous = &AddButton(scene, bar, "_Btn_Previous", "previous");
    if (!c._Btn_Repeat)
        c._Btn_Repeat = &AddButton(scene, bar, "_Btn_Repeat", c._Sprite_Repeat_Repeat);
    // The controller keeps the microphone button's Image, not the button, so that is what is
    // tested. The listener is attached only to the button made here; a supplied one must bring its
    // own.
    if (!c._Btn_Microphone_Image) {
        auto& mic = AddButton(scene, bar, "_Btn_Microphone", c._Btn_Microphone_Icon_Off);
        mic.AddListener([&c] { c.BtnClicked_Microphone(); });
        c._Btn_Microphone_Image = mic.gameObject().GetComponent<engine::ui::Image>();
    }
    if (!c._Slider_MP3Progress) {
        engine::GameObject& o = scene.CreateObject("_Slider_MP3Progress", &bar);
        c._Slider_MP3Progress = &o.AddComponent<engine::ui::Slider>();
    }
    if (!c._Text_MP3Progress) {
        engine::GameObject& o = scene.CreateObject("_Text_MP3Progress", &bar);
        c._Text_MP3Progress = &o.AddComponent<engine::ui::Text>();
        c._Text_MP3Progress->text = "0:00 / 0:00";
    }
    // From here on supplied and newly made controls are treated alike. A builder that also
    // attached these actions would make one click run them twice. The lambdas refer to the
    // controller, which must outlive any click.
    c._Btn_Play->AddListener([&c] { c.BtnClicked_Play(); });
    c._Btn_Pause->AddListener([&c] { c.BtnClicked_Pause(); });
    c._Btn_Stop->AddListener([&c] { c.BtnClicked_Stop(); });
    c._Btn_Next->AddListener([&c] { c.BtnClicked_Next(); });
    c._Btn_Previous->AddListener([&c] { c.BtnClicked_Previous(); });
    c._Btn_Repeat->AddListener([&c] { c.BtnClicked_Repeat(); });
    // SetValue notifies as well, so code that moves this slider to follow playback needs a
    // WithoutNotify setter, or each move would come back as a call to SetMP3Progress.
    c._Slider_MP3Progress->AddListener([&c](float v) { c.SetMP3Progress(v); });
    // Hidden only after it is wired, since nothing plays yet.
    c._Btn_Pause->gameObject().SetActive(false);
}

}  // namespace

void BuildPlaybackContent(SceneContext& context) {
    engine::Scene& scene = context.engine.scene();
    MainController& c = context.controller;

    const fs::path assets = AssetDir();
    // Positions in both vectors follow the tables. A file that can't be opened still takes its
    // place, so later entries don't shift.
    for (const SongInfo& info : kIntroClips) c._IntroClips.push_back(LoadSong(assets, info));
    for (const SongInfo& info : kSampleSongs)
        c._SampleSongs.push_back({info.showInfo, info.text, LoadSong(assets, info)});
    c._AudioMicOutputGroup = &MicrophoneGroup();
    // Stores the function itself; entries are made when it is called with a parent.
    c._SongEntryTemplate = SongEntry;

    BuildMissingTransport(scene, context.canvas, c);

    if (!c._MP3ListSampleSongScrollView) {
        engine::GameObject& view =
            scene.CreateObject("_MP3ListSampleSongScrollView", &context.canvas);
        scene.CreateObject("Content", &view);
        c._MP3ListSampleSongScrollView = &view;
    }

    // The sample-song display: the song's name and a line about it, low on the left, where it
    // reads over the visuals while the interface is hidden.
    engine::GameObject& display = uikit::Node(context.canvas, "_SampleSongDisplay");
    uikit::Place(display, {0.0f, 0.0f}, {28.0f, 28.0f}, {440.0f, 112.0f});
    uikit::Background(display, uikit::kPanel);
    c._SampleSongDisplayGroup = &display.AddComponent<engine::ui::CanvasGroup>();
    // Hidden twice over, by zero alpha and by being inactive below; showing it takes both
    // activating the object and raising the alpha.
    c._SampleSongDisplayGroup->alpha = 0.0f;
    c._SampleSongDisplayText =
        &uikit::Label(display, "Text", "", 20.0f, uikit::kText, engine::ui::TextAlignment::Left);
    uikit::Fill(c._SampleSongDisplayText->gameObject(), 18.0f, 10.0f, 18.0f, 10.0f);
    display.SetActive(false);

    // Shown while a song file loads, in the middle of the screen.
    engine::GameObject& loading = uikit::Node(context.canvas, "_MP3LoadingPanel");
    uikit::Place(loading, {0.5f, 0.5f}, {0.0f, 0.0f}, {520.0f, 96.0f});
    c._MP3LoadingText = &uikit::Label(loading, "_MP3LoadingText", "", 24.0f, uikit::kAccent);
    // The panel stays active and has no background, so switching the text object alone shows or
    // hides the message.
    loading.SetActive(true);
    c._MP3LoadingText->gameObject().SetActive(false);

    // The input-health hint, low over the visuals; it never takes a press.
    engine::GameObject& hint = uikit::Node(context.canvas, "_InputHint");
    uikit::Place(hint, {0.5f, 0.5f}, {0.0f, -150.0f}, {640.0f, 56.0f});
    uikit::Background(hint, uikit::kPanel);
    c._InputHintGroup = &hint.AddComponent<engine::ui::CanvasGroup>();
    c._InputHintGroup->alpha = 0.0f;
    c._InputHintGroup->interactable = false;
    // Hit testing skips elements whose group lets presses through, so a press on the hint reaches
    // whatever lies behind it.
    c._InputHintGroup->blocksRaycasts = false;
    c._Text_InputHint = &uikit::Label(hint, "Text", "", 20.0f, uikit::kText);
    uikit::Fill(c._Text_InputHint->gameObject(), 16.0f, 6.0f, 16.0f, 6.0f);
    hint.SetActive(false);

    engine::GameObject& controllerObject = c.gameObject();
    // Must come before the next line, which copies this pointer into the Android picker; in the
    // other order the picker would get the old value.
    c._MyPickSingle = &controllerObject.AddComponent<MyPickSingle>(context.engine.platform());
    controllerObject.AddComponent<AndroidNativeAudioPicker>()._MyPickSingle = c._MyPickSingle;
    controllerObject.AddComponent<DroppedFileReceiver>(c);
}

}  // namespace auralume
