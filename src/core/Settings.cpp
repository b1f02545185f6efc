/*
 * Builds the composed keys and handles the settings that span several of them: a colour is three
 * integers, while the folder list and the song library are runs of numbered strings. A getter and
 * its setter share the same key helper or prefix, so one finds what the other wrote. Colours,
 * folders and preset sliders live in the engine store, the library in the file store. The library
 * is two parallel lists, names and full paths, joined only by their index.
 */
#include "src/core/Settings.h"

#include "engine/storage/NumberedList.h"

namespace auralume {

namespace keys {
std::string GradientSlide(int gradientId) {
    return kGradientSlidePrefix + std::to_string(gradientId);
}
std::string ThemeSlide(int combinedThemeId) {
    return kThemeSlidePrefix + std::to_string(combinedThemeId);
}
// Gradient 2, colour 1 and 'R' give "KARV_AV3_GRAD_2_BTN_1_R". The chain is a std::string from its
// first sum on, so channel is appended as a character and not as its number.
std::string GradientColorByte(int gradientId, int colorIndex, char channel) {
    return "KARV_AV3_GRAD_" + std::to_string(gradientId) + "_BTN_" + std::to_string(colorIndex) +
           "_" + channel;
}
// No separator is put between key and id: kDefaultPresetKey with id 3 and kSliderZoomSuffix gives
// "KARV_AV3_PRESET_LINE1_PRESET3_c_zoom".
std::string PresetSlider(const std::string& presetKey, int presetId, const std::string& suffix) {
    return presetKey + std::to_string(presetId) + suffix;
}
std::string Mp3Ignore(const std::string& fileName) {
    return kMp3IgnorePrefix + fileName;
}
}  // namespace keys

RgbBytes Settings::GradientColor(int gradientId, int colorIndex) const {
    // A channel without a stored value reads as 0, so a colour never saved looks the same as a
    // saved {0, 0, 0}.
    return {prefs_.GetInt(keys::GradientColorByte(gradientId, colorIndex, 'R'), 0),
            prefs_.GetInt(keys::GradientColorByte(gradientId, colorIndex, 'G'), 0),
            prefs_.GetInt(keys::GradientColorByte(gradientId, colorIndex, 'B'), 0)};
}

void Settings::SetGradientColor(int gradientId, int colorIndex, RgbBytes bytes) {
    prefs_.SetInt(keys::GradientColorByte(gradientId, colorIndex, 'R'), bytes.r);
    prefs_.SetInt(keys::GradientColorByte(gradientId, colorIndex, 'G'), bytes.g);
    prefs_.SetInt(keys::GradientColorByte(gradientId, colorIndex, 'B'), bytes.b);
}

std::vector<std::string> Settings::FoundFolders() const {
    return engine::ReadNumberedList(prefs_, keys::kFoundFolderPrefix);
}

void Settings::SetFoundFolders(const std::vector<std::string>& folders) {
    engine::WriteNumberedList(prefs_, keys::kFoundFolderPrefix, folders);
}

float Settings::PresetSlider(const std::string& presetKey, int presetId, const std::string& suffix,
                             float defaultValue) const {
    return prefs_.GetFloat(keys::PresetSlider(presetKey, presetId, suffix), defaultValue);
}

void Settings::SetPresetSlider(const std::string& presetKey, int presetId,
                               const std::string& suffix, float v) {
    prefs_.SetFloat(keys::PresetSlider(presetKey, presetId, suffix), v);
}

std::vector<LibraryEntry> Settings::Library() const {
    // The file names decide the length; a full path is read only beside its file name.
    std::vector<LibraryEntry> entries;
    for (const std::string& name : engine::ReadNumberedList(file_, keys::kMp3FilePrefix)) {
        // The size before the push is the position of this name, so the third name is paired with
        // "mp3_full_2". This relies on the names arriving in index order from 0.
        const std::string index = std::to_string(entries.size());
        // A missing path becomes "" and the entry stays in the result; LoadMP3ListFromPreferences
        // later drops it, since an empty path fails its file check.
        entries.push_back({name, file_.GetString(keys::kMp3FullPrefix + index, "")});
    }
    return entries;
}

void Settings::SetLibrary(const std::vector<LibraryEntry>& entries) {
    // Deletes both lists up to the first gap in the file names, then writes them from 0.
    for (int i = 0; file_.HasKey(keys::kMp3FilePrefix + std::to_string(i)); ++i) {
        // Without this pass a shorter list would keep the old tail: after five songs, saving two
        // would leave names 2 to 4 to be read back.
        file_.DeleteKey(keys::kMp3FilePrefix + std::to_string(i));
        file_.DeleteKey(keys::kMp3FullPrefix + std::to_string(i));
    }
    // An empty vector writes nothing here, which makes SetLibrary({}) the way to clear the stored
    // library.
    for (size_t i = 0; i < entries.size(); ++i) {
        file_.SetString(keys::kMp3FilePrefix + std::to_string(i), entries[i].fileName);
        file_.SetString(keys::kMp3FullPrefix + std::to_string(i), entries[i].fullPath);
    }
}

}  // namespace auralume
