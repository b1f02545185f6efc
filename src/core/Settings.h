/*
 * Gives each persisted value a key and a typed accessor on top of two key-value stores. Fixed keys
 * are constants, and keys that depend on an id, a colour channel or a file name are composed by
 * the functions in keys. Settings keeps no copy of any value: a getter asks the store and passes
 * the default for an absent key, and a setter writes straight through. Reading a default therefore
 * never stores it, which matters where the absence of a key has a meaning of its own.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/storage/KeyValueStore.h"

namespace auralume {

// The one table of persisted keys. Every reader goes through these accessors so that each key
// has one spelling and one default.
namespace keys {
// Engine preferences.
inline constexpr const char* kFirstInstalledVersion = "KARV_FIRST_INSTALLED_VERSION";
// These strings identify values that are already saved. Changing one, even its trailing digit,
// makes the saved value unreachable, and its getter falls back to the default.
inline constexpr const char* kSentNativeAudioResult = "KARV_AV3_SENT_NATIVE_AUDIO_RESULT3";
inline constexpr const char* kVisualizerId = "KARV_AV3_VISUALIZER_ID";
inline constexpr const char* kGradientId = "KARV_AV3_GRADIENT_ID";
inline constexpr const char* kColorProgress = "KARV_AV3_COLOR_PROGRESS";
inline constexpr const char* kColorProgressSpeed = "KARV_AV3_COLOR_PROGRESS_SPEED";
inline constexpr const char* kSensitivity = "KARV_AV3_SENSITIVITY";
inline constexpr const char* kMicSensitivity = "KARV_AV3_MICSENSITIVITY";
inline constexpr const char* kUiZoomIndex = "KARV_AV3_UI_ZOOM_INDEX";
inline constexpr const char* kSoundDelayMs = "KARV_AV3_SOUND_DELAY_MS";
inline constexpr const char* kMinFileSize = "KARV_AV3_MIN_FILE_SIZE";
inline constexpr const char* kMaxFileSize = "KARV_AV3_MAX_FILE_SIZE";
inline constexpr const char* kRepeatState = "KARV_AV3_REPEAT_STATE";
inline constexpr const char* k3DMode = "KARV_AV3_3D_MODE";
inline constexpr const char* kThemeChangeCount = "KARV_AV3_THEME_CHANGE_COUNT";
inline constexpr const char* kFullscreenToggled = "KARV_AV3_FULLSCREEN_TOGGLED";
// The id follows the prefix directly: gradient 4 is stored under "KARV_AV3_GRADIENT_SLIDE_4".
inline constexpr const char* kGradientSlidePrefix = "KARV_AV3_GRADIENT_SLIDE_";
inline constexpr const char* kThemeSlidePrefix = "KARV_AV3_THEME_SLIDE_";
inline constexpr const char* kFoundFolderPrefix = "found_folder_";
// A preset key has two uses: alone it holds the id of the chosen preset (PresetId), and followed
// by an id and a suffix it holds one slider of that preset (PresetSlider).
inline constexpr const char* kDefaultPresetKey = "KARV_AV3_PRESET_LINE1_PRESET";
inline constexpr const char* kSliderScaleSuffix = "_c_scale";
inline constexpr const char* kSliderZoomSuffix = "_c_zoom";
inline constexpr const char* kSliderGlowSuffix = "_c_glow";
inline constexpr const char* kSliderMagicSuffix = "_c_magic";
// File preferences.
inline constexpr const char* kLanguage = "KARV_AV3_LANGUAGE";
inline constexpr const char* kTransitionState = "KARV_AV3_TRANSITION_STATE";
inline constexpr const char* kTransitionTime = "KARV_AV3_TRANSITION_TIME";
// The same index links the two lists: "mp3_file_7" and "mp3_full_7" describe one song, so they
// have to be written and deleted together.
inline constexpr const char* kMp3FilePrefix = "mp3_file_";
inline constexpr const char* kMp3FullPrefix = "mp3_full_";
// Followed by a file name, not by a number, so the flag of a song survives when its place in the
// library changes.
inline constexpr const char* kMp3IgnorePrefix = "mp3_ignore_";
// Remote flags.
inline constexpr const char* kRemoteLoadRoots = "mp3_load1";
inline constexpr const char* kRemoteLoadDataDir = "mp3_load2";
inline constexpr const char* kRemoteLoadExternal = "mp3_load3";
inline constexpr const char* kRemoteLoadMusicDir = "mp3_load4";
inline constexpr const char* kRemoteLoadFoundFolders = "mp3_load5";

std::string GradientSlide(int gradientId);
std::string ThemeSlide(int combinedThemeId);
// channel is 'R', 'G' or 'B'.
std::string GradientColorByte(int gradientId, int colorIndex, char channel);
std::string PresetSlider(const std::string& presetKey, int presetId, const std::string& suffix);
std::string Mp3Ignore(const std::string& fileName);
}  // namespace keys

// One colour of a gradient, with the channels as int because the store reads and writes them so.
// Nothing here limits them to 0..255; a caller needing that range has to keep it.
struct RgbBytes {
    int r = 0, g = 0, b = 0;
    friend bool operator==(const RgbBytes&, const RgbBytes&) = default;
};

// One song of the library. The file name alone decides which ignore flag belongs to it, while the
// full path is what is checked on disk when the stored list is loaded.
struct LibraryEntry {
    std::string fileName;
    std::string fullPath;
    // Compares both fields, so two songs of the same name in different folders are unequal
    // although they share one ignore flag.
    friend bool operator==(const LibraryEntry&, const LibraryEntry&) = default;
};

// Typed access to both stores with the defaults of the key table.
class Settings {
  public:
    // Both parameters have the same type, so swapped arguments would compile and then look for
    // every value in the wrong store. The stores are held by reference and have to outlive this
    // object.
    Settings(engine::KeyValueStore& enginePrefs, engine::KeyValueStore& filePrefs)
        : prefs_(enginePrefs), file_(filePrefs) {}

    engine::KeyValueStore& enginePrefs() { return prefs_; }
    // For code that needs the store itself, as IgnoreSong does when it collects the stored song
    // names.
    engine::KeyValueStore& filePrefs() { return file_; }

    bool HasFirstInstalledVersion() const { return prefs_.HasKey(keys::kFirstInstalledVersion); }
    void SetFirstInstalledVersion(const std::string& v) {
        prefs_.SetString(keys::kFirstInstalledVersion, v);
    }
    int SentNativeAudioResult() const { return prefs_.GetInt(keys::kSentNativeAudioResult, 0); }

    // The first start is known only by the absence of a stored visualizer.
    bool IsFirstStart() const { return !prefs_.HasKey(keys::kVisualizerId); }
    // Returns 1 on a first start without storing it, so IsFirstStart stays true until the key is
    // written. Storing the default value 1 ends the first start just as well.
    int VisualizerId() const { return prefs_.GetInt(keys::kVisualizerId, 1); }
    void SetVisualizerId(int id) { prefs_.SetInt(keys::kVisualizerId, id); }
    int GradientId() const { return prefs_.GetInt(keys::kGradientId, 0); }
    void SetGradientId(int id) { prefs_.SetInt(keys::kGradientId, id); }
    float ColorProgress() const { return prefs_.GetFloat(keys::kColorProgress, 0.0f); }
    void SetColorProgress(float v) { prefs_.SetFloat(keys::kColorProgress, v); }
    float ColorProgressSpeed() const { return prefs_.GetFloat(keys::kColorProgressSpeed, 0.01f); }
    void SetColorProgressSpeed(float v) { prefs_.SetFloat(keys::kColorProgressSpeed, v); }
    float Sensitivity() const { return prefs_.GetFloat(keys::kSensitivity, 0.5f); }
    void SetSensitivity(float v) { prefs_.SetFloat(keys::kSensitivity, v); }
    float MicSensitivity() const { return prefs_.GetFloat(keys::kMicSensitivity, 0.5f); }
    void SetMicSensitivity(float v) { prefs_.SetFloat(keys::kMicSensitivity, v); }
    // Milliseconds the visuals wait beyond the output's reported latency (negative: less).
    int SoundDelayMs() const { return prefs_.GetInt(keys::kSoundDelayMs, 0); }
    void SetSoundDelayMs(int v) { prefs_.SetInt(keys::kSoundDelayMs, v); }
    int UiZoomIndex() const { return prefs_.GetInt(keys::kUiZoomIndex, 2); }
    void SetUiZoomIndex(int v) { prefs_.SetInt(keys::kUiZoomIndex, v); }
    // In bytes. The scan takes a file of exactly this size, but not one of exactly MaxFileSize:
    // with the defaults 1000000 is in and 20000000 is out.
    int MinFileSize() const { return prefs_.GetInt(keys::kMinFileSize, 1000000); }
    void SetMinFileSize(int v) { prefs_.SetInt(keys::kMinFileSize, v); }
    int MaxFileSize() const { return prefs_.GetInt(keys::kMaxFileSize, 20000000); }
    void SetMaxFileSize(int v) { prefs_.SetInt(keys::kMaxFileSize, v); }
    int RepeatState() const { return prefs_.GetInt(keys::kRepeatState, 0); }
    void SetRepeatState(int v) { prefs_.SetInt(keys::kRepeatState, v); }
    int Mode3D() const { return prefs_.GetInt(keys::k3DMode, 0); }
    void SetMode3D(int v) { prefs_.SetInt(keys::k3DMode, v); }
    int ThemeChangeCount() const { return prefs_.GetInt(keys::kThemeChangeCount, 0); }
    // An absent counter reads as 0, so the first call stores 1.
    void IncrementThemeChangeCount() {
        prefs_.SetInt(keys::kThemeChangeCount, ThemeChangeCount() + 1);
    }
    int FullscreenToggled() const { return prefs_.GetInt(keys::kFullscreenToggled, 0); }
    void IncrementFullscreenToggled() {
        prefs_.SetInt(keys::kFullscreenToggled, FullscreenToggled() + 1);
    }
    // An id without a stored value counts as on, so only gradients that were switched off need an
    // entry. Any stored value but 0 reads as true.
    bool GradientSlide(int id) const { return prefs_.GetInt(keys::GradientSlide(id), 1) != 0; }
    void SetGradientSlide(int id, bool on) { prefs_.SetInt(keys::GradientSlide(id), on ? 1 : 0); }
    // Absent means on here too. The id must be built the same way for reading and writing, because
    // it is the only thing that tells the themes apart.
    bool ThemeSlide(int combinedId) const {
        return prefs_.GetInt(keys::ThemeSlide(combinedId), 1) != 0;
    }
    void SetThemeSlide(int combinedId, bool on) {
        prefs_.SetInt(keys::ThemeSlide(combinedId), on ? 1 : 0);
    }
    RgbBytes GradientColor(int gradientId, int colorIndex) const;
    void SetGradientColor(int gradientId, int colorIndex, RgbBytes bytes);
    std::vector<std::string> FoundFolders() const;
    void SetFoundFolders(const std::vector<std::string>& folders);

    // presetKey is used as the whole key, without a prefix, so it must not equal a key of the
    // table that holds something else.
    int PresetId(const std::string& presetKey) const { return prefs_.GetInt(presetKey, 0); }
    void SetPresetId(const std::string& presetKey, int id) { prefs_.SetInt(presetKey, id); }
    // The caller supplies the default because the key table holds none for sliders. Two callers
    // reading the same slider have to pass the same value to agree before it is first saved.
    float PresetSlider(const std::string& presetKey, int presetId, const std::string& suffix,
                       float defaultValue) const;
    void SetPresetSlider(const std::string& presetKey, int presetId, const std::string& suffix,
                         float v);

    // -1 means that no language was chosen. CollationLanguage tests for exactly this value and
    // then sorts by the device language, so another default would be taken for a real choice.
    int Language() const { return file_.GetInt(keys::kLanguage, -1); }
    void SetLanguage(int v) { file_.SetInt(keys::kLanguage, v); }
    int TransitionState() const { return file_.GetInt(keys::kTransitionState, 0); }
    void SetTransitionState(int v) { file_.SetInt(keys::kTransitionState, v); }
    // The two readers of the transition time use different defaults on purpose.
    float TransitionTimeForSlider() const { return file_.GetFloat(keys::kTransitionTime, 0.16f); }
    float TransitionTimeForSequence() const { return file_.GetFloat(keys::kTransitionTime, 10.0f); }
    // Both readers share this key: they differ (0.16 and 10) only while nothing is stored, and
    // after this call both return v.
    void SetTransitionTime(float v) { file_.SetFloat(keys::kTransitionTime, v); }
    std::vector<LibraryEntry> Library() const;
    void SetLibrary(const std::vector<LibraryEntry>& entries);
    // The key holds the file name without its folder, so songs of the same name in two folders are
    // hidden or shown together.
    bool IsSongIgnored(const std::string& fileName) const {
        return file_.GetBool(keys::Mp3Ignore(fileName), false);
    }
    // Showing a song again writes false and does not delete the key. IsSongIgnored returns the
    // same for a stored false and an absent key.
    void SetSongIgnored(const std::string& fileName, bool ignored) {
        file_.SetBool(keys::Mp3Ignore(fileName), ignored);
    }

  private:
    // Changes made directly through a store are seen by the next getter, since nothing is cached
    // between the two.
    engine::KeyValueStore& prefs_;
    engine::KeyValueStore& file_;
};

}  // namespace auralume
