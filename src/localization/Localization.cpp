#include "src/localization/Localization.h"

#include <map>
#include <memory>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "src/core/Settings.h"

namespace auralume {
namespace {

const char* const kTagNames[] = {
    "L_TAG_WELCOME",
    "L_TAG_WELCOME_DESC",
    "L_TAG_DUBSTEP_MUSIC",
    "L_TAG_RELAXING_MUSIC",
    "L_TAG_SKIP_DEMO",
    "L_TAG_SENSITIVITY",
    "L_TAG_COLOR",
    "L_TAG_COLOR_SPEED",
    "L_TAG_TRANSITION_DURATION",
    "L_TAG_DUAL_CAMERA",
    "L_TAG_WIDTH",
    "L_TAG_ZOOM",
    "L_TAG_GLOW",
    "L_TAG_MIC_SENSITIVITY",
    "L_TAG_VISIT_WEBSITE",
    "L_TAG_GIVE_FEEDBACK",
    "L_TAG_QUIT_APPLICATION",
    "L_TAG_PRIVACY_POLICY",
    "L_TAG_COLOR_1",
    "L_TAG_COLOR_2",
    "L_TAG_COLOR_3",
    "L_TAG_COLOR_4",
    "L_TAG_QUICK_MENU",
    "L_TAG_SAMPLE_SONGS",
    "L_TAG_NO_MP3_FILES_FOUND",
    "L_TAG_TRY_BROWSING",
    "L_TAG_ARE_YOU_ENJOYING",
    "L_TAG_PLEASE_GIVE_YOUR_FEEDBACK",
    "L_TAG_NO_THANKS",
    "L_TAG_RATE_IT_NOW",
    "L_TAG_FILE_SIZE",
    "L_TAG_USE_BIG_FILES_AT_OWN_RISK",
    "L_TAG_LOADING_AUDIO_FILE",
    "L_TAG_MINUTES",
    "L_TAG_CHOOSE_COLOR_HERE",
    "L_TAG_CHOOSE_VISUALIZER_HERE",
    "L_TAG_VARIOUS_SETTINGS",
    "L_TAG_MUSIC_SELECTION",
    "L_TAG_EXPERIENCE_MUSIC_IN_A_VISUAL_WAY",
    "L_TAG_DISCOVER_VARIOUS_VISUALIZERS",
    "L_TAG_ENJOY_AURALUME",
    "L_TAG_LOADING",
    "L_TAG_LOADING_MP3_NORMAL",
    "L_TAG_LOADING_MP3_WARNING",
    "L_TAG_LOADING_MP3_HEAVY",
    "L_TAG_AVAILABLE",
    "L_TAG_UNAVAILABLE",
    "L_TAG_SWIPE_LEFT_RIGHT",
    "L_TAG_SWIPE_UP_DOWN",
    "L_TAG_HELP_TRANSLATE",
    "L_TAG_LANGUAGE",
    "END",
};

using Table = std::map<L_TAG, std::string>;

const Table& English() {
    static const Table table = {
        {L_TAG::L_TAG_WELCOME,
         "Welcome to your first experience with <color=#00C6FFFF>Auralume</color>!"},
        {L_TAG::L_TAG_WELCOME_DESC, "Choose style of music for demo:"},
        {L_TAG::L_TAG_DUBSTEP_MUSIC, "Dubstep music"},
        {L_TAG::L_TAG_RELAXING_MUSIC, "Relaxing music"},
        {L_TAG::L_TAG_SKIP_DEMO, "Skip Demo"},
        {L_TAG::L_TAG_SENSITIVITY, "Sensitivity"},
        {L_TAG::L_TAG_COLOR, "Color"},
        {L_TAG::L_TAG_COLOR_SPEED, "Color speed"},
        {L_TAG::L_TAG_TRANSITION_DURATION, "Transition duration"},
        {L_TAG::L_TAG_DUAL_CAMERA, "Dual Camera"},
        {L_TAG::L_TAG_WIDTH, "Width"},
        {L_TAG::L_TAG_ZOOM, "Zoom"},
        {L_TAG::L_TAG_GLOW, "Glow"},
        {L_TAG::L_TAG_MIC_SENSITIVITY, "Microphone Sensitivity"},
        {L_TAG::L_TAG_VISIT_WEBSITE, "Visit Website"},
        {L_TAG::L_TAG_GIVE_FEEDBACK, "Give Feedback"},
        {L_TAG::L_TAG_QUIT_APPLICATION, "Quit Application"},
        {L_TAG::L_TAG_PRIVACY_POLICY, "Privacy policy"},
        {L_TAG::L_TAG_COLOR_1, "Color 1"},
        {L_TAG::L_TAG_COLOR_2, "Color 2"},
        {L_TAG::L_TAG_COLOR_3, "Color 3"},
        {L_TAG::L_TAG_COLOR_4, "Color 4"},
        {L_TAG::L_TAG_QUICK_MENU, "Quick Menu"},
        {L_TAG::L_TAG_SAMPLE_SONGS, "Sample Songs"},
        {L_TAG::L_TAG_NO_MP3_FILES_FOUND, "NO MP3 FILES FOUND"},
        {L_TAG::L_TAG_TRY_BROWSING, "<-- TRY BROWSING"},
        {L_TAG::L_TAG_ARE_YOU_ENJOYING, "Are you enjoying Auralume?"},
        {L_TAG::L_TAG_PLEASE_GIVE_YOUR_FEEDBACK, "Please take the time to give your feedback"},
        {L_TAG::L_TAG_NO_THANKS, "No Thanks"},
        {L_TAG::L_TAG_RATE_IT_NOW, "Rate it now!"},
        {L_TAG::L_TAG_FILE_SIZE, "FILE SIZE"},
        {L_TAG::L_TAG_USE_BIG_FILES_AT_OWN_RISK, "USE BIG FILES AT OWN RISK"},
        {L_TAG::L_TAG_CHOOSE_COLOR_HERE, "Choose <color=#00C6FFFF>visualizer</color> here"},
        {L_TAG::L_TAG_CHOOSE_VISUALIZER_HERE, "Set <color=#00C6FFFF>colors</color> here"},
        {L_TAG::L_TAG_VARIOUS_SETTINGS, "Various <color=#00C6FFFF>settings</color>"},
        {L_TAG::L_TAG_MUSIC_SELECTION, "<color=#00C6FFFF>Music</color> selection"},
        {L_TAG::L_TAG_EXPERIENCE_MUSIC_IN_A_VISUAL_WAY,
         "Experience music in a <color=#00C6FFFF>visual</color> way"},
        {L_TAG::L_TAG_DISCOVER_VARIOUS_VISUALIZERS,
         "Discover various <color=#00C6FFFF>visualizers</color> and "
         "<color=#00C6FFFF>colors</color>"},
        {L_TAG::L_TAG_ENJOY_AURALUME, "Enjoy <color=#00C6FFFF>Auralume</color>"},
        {L_TAG::L_TAG_LOADING, "Loading"},
        {L_TAG::L_TAG_LOADING_MP3_NORMAL, "Loading MP3..."},
        {L_TAG::L_TAG_LOADING_MP3_WARNING, "Loading MP3...***Large files may take a while"},
        {L_TAG::L_TAG_LOADING_MP3_HEAVY, "Loading MP3...***Large file - Trying to load..."},
        {L_TAG::L_TAG_SWIPE_LEFT_RIGHT,
         "<color=#00C6FFFF>Swipe</color> left/right to change "
         "<color=#00C6FFFF>Visualizers</color>"},
        {L_TAG::L_TAG_SWIPE_UP_DOWN,
         "<color=#00C6FFFF>Swipe</color> up/down to change <color=#00C6FFFF>Colors</color>"},
        {L_TAG::L_TAG_HELP_TRANSLATE, "Help translate"},
        {L_TAG::L_TAG_LANGUAGE, "Language: "},
    };
    return table;
}

// Languages without a table of their own read English.
const Table& TableFor(int language) {
    (void)language;
    return English();
}

struct Subscription {
    Localization::LocalizationSubscription data;
    std::weak_ptr<const void> alive;
};

struct State {
    engine::KeyValueStore* store = nullptr;
    std::vector<Subscription> texts;
};

State& GetState() {
    static State state;
    return state;
}

std::string ReplaceLineBreakMarkers(std::string text) {
    for (size_t pos = 0; (pos = text.find("***", pos)) != std::string::npos;) {
        text.replace(pos, 3, "\n");
        pos += 1;
    }
    return text;
}

}  // namespace

const char* L_TAG_Name(L_TAG tag) {
    const auto i = static_cast<size_t>(tag);
    return i < std::size(kTagNames) ? kTagNames[i] : "?";
}

void Localization::SetStore(engine::KeyValueStore* filePrefs) {
    GetState().store = filePrefs;
}

std::string Localization::GetString(L_TAG tag) {
    State& s = GetState();
    const int stored = s.store ? s.store->GetInt(keys::kLanguage, -1) : -1;
    const int language = stored >= 1 && stored <= 7 ? stored : 0;
    const Table& table = TableFor(language);
    auto it = table.find(tag);
    if (it == table.end()) {
        engine::Log::Error(std::string("TAG ERROR: ") + L_TAG_Name(tag));
        return "<color=red>TAG ERROR</color>";
    }
    return ReplaceLineBreakMarkers(it->second);
}

std::string Localization::GetStringSubscribed(L_TAG tag, engine::ui::Text* text,
                                              const std::string& before, const std::string& after) {
    State& s = GetState();
    // One entry per element. A repeated subscription takes the new key and decorations, so a
    // language change shows the element's current state (the glow marker, say).
    bool known = false;
    for (auto& sub : s.texts) {
        if (sub.data.Txt == text && !sub.alive.expired()) {
            sub.data = {tag, text, before, after};
            known = true;
        }
    }
    if (!known && text) s.texts.push_back({{tag, text, before, after}, text->LifetimeToken()});
    return before + GetString(tag) + after;
}

void Localization::NotifyLanguageShizzle() {
    State& s = GetState();
    for (size_t i = s.texts.size(); i-- > 0;) {
        Subscription& sub = s.texts[i];
        if (sub.alive.expired()) {
            s.texts.erase(s.texts.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        sub.data.Txt->text = sub.data.Before + GetString(sub.data.Tag) + sub.data.After;
    }
}

size_t Localization::SubscriptionCount() {
    return GetState().texts.size();
}
void Localization::ClearSubscriptions() {
    GetState().texts.clear();
}

}  // namespace auralume
