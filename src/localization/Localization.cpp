/*
 * Turns text keys into strings of the current language and keeps the text elements that show them
 * up to date. A lookup picks the language, then its table, then the entry, and converts the line
 * break markers. Subscribing records an element with its key and decorations, and
 * NotifyLanguageShizzle later rewrites the recorded elements. The store pointer, device language
 * and subscriptions are one shared state without a lock. A new language must be stored or set
 * before NotifyLanguageShizzle runs, as that reads the current language again for each text.
 */
#include "src/localization/Localization.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "src/core/Settings.h"

namespace auralume {
namespace {

// Indexed by the numeric value of L_TAG, so the order must match the enum exactly.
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
    "L_TAG_HINT_MICROPHONE_SILENT",
    "L_TAG_HINT_MICROPHONE_CLIPPING",
    "L_TAG_HINT_CAPTURE_ABSENT",
    "L_TAG_HINT_CAPTURE_BLOCKED",
    "L_TAG_HINT_NOTHING_PLAYING",
    "L_TAG_SOUND_DELAY",
    "L_TAG_INTERFACE_SIZE",
    "L_TAG_SLIDESHOW",
    "L_TAG_ON_A_COMPUTER",
    "L_TAG_SOCIAL_PAGE",
    "L_TAG_NO_WEB_BROWSER",
    "L_TAG_RECORDING_NEEDS_WINDOW",
    "L_TAG_CANNOT_RECORD",
    "L_TAG_RECORDING_SAVED",
    "L_TAG_RECORDING_STOPPED_KEPT",
    "L_TAG_SETTINGS_NOT_KEPT",
    "L_TAG_KEYS_LEFT_RIGHT",
    "L_TAG_KEYS_UP_DOWN",
    "L_TAG_KEYS_MOUSE_DRAG",
    "L_TAG_KEYS_HOLD_BUTTON",
    "L_TAG_KEYS_ESCAPE_RIGHT_CLICK",
    "L_TAG_KEYS_SPACE",
    "L_TAG_ACTION_VISUALIZER",
    "L_TAG_ACTION_COLOURS",
    "L_TAG_ACTION_SWIPE",
    "L_TAG_ACTION_HOLD",
    "L_TAG_ACTION_TOGGLE_UI",
    "L_TAG_ACTION_FULL_SCREEN",
    "L_TAG_ACTION_PLAY_PAUSE",
    "L_TAG_ACTION_SONGS",
    "L_TAG_ACTION_MICROPHONE",
    "L_TAG_ACTION_ZOOM",
    "L_TAG_ACTION_RECORD",
    "END",
};
// The extra one is the END entry. This catches a missing or surplus name at build time, but not
// two names in the wrong order.
static_assert(std::size(kTagNames) == static_cast<size_t>(L_TAG::END) + 1);

struct LanguageInfo {
    const char* code;
    const char* name;
};
// By language index.
constexpr LanguageInfo kLanguages[kLanguageCount] = {
    {"en", "English"},  {"ru", "Русский"},   {"es", "Español"}, {"fr", "Français"},
    {"it", "Italiano"}, {"pt", "Português"}, {"de", "Deutsch"}, {"nl", "Nederlands"},
};

// Txt in data is a raw pointer that does not keep the element alive, so it may be dereferenced
// only after alive has been checked.
struct Subscription {
    Localization::LocalizationSubscription data;
    std::weak_ptr<const void> alive;
    // What the element was given; content that differs was written by someone else since, so
    // the element no longer shows the key.
    std::string shown;
};

struct State {
    engine::KeyValueStore* store = nullptr;
    // Index 0 is English, which therefore applies until SetDeviceLanguage is called.
    int deviceLanguage = 0;
    std::vector<Subscription> texts;
};

// Built on the first call, so it is ready whatever order static objects are initialised in.
State& GetState() {
    static State state;
    return state;
}

// Each "***" becomes one line break: "a***b" gives "a", a line break, "b". The search resumes just
// after the inserted break.
std::string ReplaceLineBreakMarkers(std::string text) {
    for (size_t pos = 0; (pos = text.find("***", pos)) != std::string::npos;) {
        text.replace(pos, 3, "\n");
        pos += 1;
    }
    return text;
}

}  // namespace

// Argument 0 fills "{1}", argument 1 fills "{2}". Only the first occurrence of a mark is replaced,
// and an argument without a mark is ignored. Line breaks are converted before the arguments go in,
// so "***" inside an argument stays as it is.
std::string Localization::Format(L_TAG pTag, const std::vector<std::string>& pArgs) {
    std::string text = GetString(pTag);
    for (size_t i = 0; i < pArgs.size(); ++i) {
        const std::string mark = "{" + std::to_string(i + 1) + "}";
        if (const size_t at = text.find(mark); at != std::string::npos)
            text.replace(at, mark.size(), pArgs[i]);
    }
    return text;
}

const char* L_TAG_Name(L_TAG tag) {
    // A negative value becomes a huge unsigned one, so the single upper bound check covers both
    // ends.
    const auto i = static_cast<size_t>(tag);
    return i < std::size(kTagNames) ? kTagNames[i] : "?";
}

// The match is exact and case-sensitive: "de" gives 6, while "DE" or "de-AT" gives 0.
int LanguageIndexFromCode(const std::string& code) {
    for (int i = 0; i < kLanguageCount; ++i)
        if (code == kLanguages[i].code) return i;
    return 0;
}

const char* LanguageCode(int index) {
    return index >= 0 && index < kLanguageCount ? kLanguages[index].code : "en";
}

const char* LanguageName(int index) {
    return index >= 0 && index < kLanguageCount ? kLanguages[index].name : kLanguages[0].name;
}

void Localization::SetStore(engine::KeyValueStore* filePrefs) {
    GetState().store = filePrefs;
}

void Localization::ReleaseStore(const engine::KeyValueStore* filePrefs) {
    // The comparison lets a new store be set before the old one is released, without the release
    // dropping the new one.
    if (GetState().store == filePrefs) GetState().store = nullptr;
}

void Localization::SetDeviceLanguage(int pIndex) {
    GetState().deviceLanguage = pIndex;
}

LANGUAGE Localization::CurrentLanguage() {
    const State& s = GetState();
    // -1 means that no language is stored. A stored 0 is a real choice of English and wins over
    // the device language.
    int index = s.store ? s.store->GetInt(keys::kLanguage, -1) : -1;
    if (index == -1) index = s.deviceLanguage;
    // Checked after both sources, so a stored 9 gives English and not the device language.
    return index >= 1 && index < kLanguageCount ? static_cast<LANGUAGE>(index) : LANGUAGE::ENGLISH;
}

const Localization::Table& Localization::Data(LANGUAGE pLanguage) {
    switch (pLanguage) {
        case LANGUAGE::RUSSIAN:
            return _Data_RU();
        case LANGUAGE::SPANISH:
            return _Data_ES();
        case LANGUAGE::FRENCH:
            return _Data_FR();
        case LANGUAGE::ITALIAN:
            return _Data_IT();
        case LANGUAGE::PORTUGUESE:
            return _Data_PO();
        case LANGUAGE::GERMAN:
            return _Data_DE();
        case LANGUAGE::DUTCH:
            return _Data_NL();
        case LANGUAGE::ENGLISH:
            break;
    }
    return _Data_EN_US();
}

std::string Localization::GetString(L_TAG pTag) {
    const Table& table = Data(CurrentLanguage());
    auto it = table.find(pTag);
    // There is no second try in the English table: a key absent from the current one is logged and
    // shows as a visible error text.
    if (it == table.end()) {
        engine::Log::Error(std::string("TAG ERROR: ") + L_TAG_Name(pTag));
        return "<color=red>TAG ERROR</color>";
    }
    return ReplaceLineBreakMarkers(it->second);
}

// Only returns the text; the caller has to put exactly this string into the element, or the next
// language change finds different content and drops the subscription. Without an element it is a
// plain decorated lookup.
std::string Localization::GetStringSubscribed(L_TAG pTag, engine::ui::Text* pText,
                                              const std::string& pBefore,
                                              const std::string& pAfter) {
    State& s = GetState();
    std::string result = pBefore + GetString(pTag) + pAfter;
    if (!pText) return result;
    // Texts destroyed since go now, not only at the next language change: every visualizer
    // build subscribes its panel's texts, and a slideshow running for hours would otherwise grow
    // this list (and the scan below) without end.
    std::erase_if(s.texts, [](const Subscription& sub) { return sub.alive.expired(); });
    // One entry per element. A repeated subscription takes the new key and decorations, so a
    // language change shows the element's current state (the glow marker, say).
    for (auto& sub : s.texts) {
        if (sub.data.Txt == pText && !sub.alive.expired()) {
            sub.data = {pTag, pText, pBefore, pAfter};
            sub.shown = result;
            return result;
        }
    }
    s.texts.push_back({{pTag, pText, pBefore, pAfter}, pText->LifetimeToken(), result});
    return result;
}

void Localization::Unsubscribe(engine::ui::Text* pText) {
    std::vector<Subscription>& texts = GetState().texts;
    std::erase_if(texts, [&](const Subscription& sub) { return sub.data.Txt == pText; });
}

void Localization::NotifyLanguageShizzle() {
    State& s = GetState();
    // Runs backwards so that erasing an entry does not shift those still to be visited.
    for (size_t i = s.texts.size(); i-- > 0;) {
        Subscription& sub = s.texts[i];
        // The expiry test must come first, as it keeps the pointer of a destroyed element from
        // being read.
        if (sub.alive.expired() || sub.data.Txt->text != sub.shown) {
            s.texts.erase(s.texts.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Recorded together with the element's text, so the comparison above still holds at the
        // next language change.
        sub.shown = sub.data.Before + GetString(sub.data.Tag) + sub.data.After;
        sub.data.Txt->text = sub.shown;
    }
}

// May include destroyed elements, which stay listed until the next subscription or language change
// removes them.
size_t Localization::SubscriptionCount() {
    return GetState().texts.size();
}

bool Localization::IsSubscribed(const engine::ui::Text* pText) {
    // The address alone is not enough, since a new element can be created where a destroyed one
    // was.
    for (const Subscription& sub : GetState().texts)
        if (sub.data.Txt == pText && !sub.alive.expired()) return true;
    return false;
}

// The elements keep their present text but no longer follow language changes.
void Localization::ClearSubscriptions() {
    GetState().texts.clear();
}

}  // namespace auralume
