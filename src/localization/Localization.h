#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace engine {
class KeyValueStore;
namespace ui {
class Text;
}
}  // namespace engine

namespace auralume {

// Keys of every user text, in table order; END stands for no key.
enum class L_TAG {
    L_TAG_WELCOME,
    L_TAG_WELCOME_DESC,
    L_TAG_DUBSTEP_MUSIC,
    L_TAG_RELAXING_MUSIC,
    L_TAG_SKIP_DEMO,
    L_TAG_SENSITIVITY,
    L_TAG_COLOR,
    L_TAG_COLOR_SPEED,
    L_TAG_TRANSITION_DURATION,
    L_TAG_DUAL_CAMERA,
    L_TAG_WIDTH,
    L_TAG_ZOOM,
    L_TAG_GLOW,
    L_TAG_MIC_SENSITIVITY,
    L_TAG_VISIT_WEBSITE,
    L_TAG_GIVE_FEEDBACK,
    L_TAG_QUIT_APPLICATION,
    L_TAG_PRIVACY_POLICY,
    L_TAG_COLOR_1,
    L_TAG_COLOR_2,
    L_TAG_COLOR_3,
    L_TAG_COLOR_4,
    L_TAG_QUICK_MENU,
    L_TAG_SAMPLE_SONGS,
    L_TAG_NO_MP3_FILES_FOUND,
    L_TAG_TRY_BROWSING,
    L_TAG_ARE_YOU_ENJOYING,
    L_TAG_PLEASE_GIVE_YOUR_FEEDBACK,
    L_TAG_NO_THANKS,
    L_TAG_RATE_IT_NOW,
    L_TAG_FILE_SIZE,
    L_TAG_USE_BIG_FILES_AT_OWN_RISK,
    L_TAG_LOADING_AUDIO_FILE,
    L_TAG_MINUTES,
    L_TAG_CHOOSE_COLOR_HERE,
    L_TAG_CHOOSE_VISUALIZER_HERE,
    L_TAG_VARIOUS_SETTINGS,
    L_TAG_MUSIC_SELECTION,
    L_TAG_EXPERIENCE_MUSIC_IN_A_VISUAL_WAY,
    L_TAG_DISCOVER_VARIOUS_VISUALIZERS,
    L_TAG_ENJOY_AURALUME,
    L_TAG_LOADING,
    L_TAG_LOADING_MP3_NORMAL,
    L_TAG_LOADING_MP3_WARNING,
    L_TAG_LOADING_MP3_HEAVY,
    L_TAG_AVAILABLE,
    L_TAG_UNAVAILABLE,
    L_TAG_SWIPE_LEFT_RIGHT,
    L_TAG_SWIPE_UP_DOWN,
    L_TAG_HELP_TRANSLATE,
    L_TAG_LANGUAGE,
    L_TAG_HINT_MICROPHONE_SILENT,
    L_TAG_HINT_MICROPHONE_CLIPPING,
    L_TAG_HINT_CAPTURE_ABSENT,
    L_TAG_HINT_CAPTURE_BLOCKED,
    L_TAG_HINT_NOTHING_PLAYING,
    L_TAG_SOUND_DELAY,
    L_TAG_INTERFACE_SIZE,
    L_TAG_SLIDESHOW,
    L_TAG_ON_A_COMPUTER,
    L_TAG_SOCIAL_PAGE,
    L_TAG_NO_WEB_BROWSER,
    L_TAG_RECORDING_NEEDS_WINDOW,
    L_TAG_CANNOT_RECORD,
    L_TAG_RECORDING_SAVED,
    L_TAG_RECORDING_STOPPED_KEPT,
    L_TAG_SETTINGS_NOT_KEPT,
    L_TAG_KEYS_LEFT_RIGHT,
    L_TAG_KEYS_UP_DOWN,
    L_TAG_KEYS_MOUSE_DRAG,
    L_TAG_KEYS_HOLD_BUTTON,
    L_TAG_KEYS_ESCAPE_RIGHT_CLICK,
    L_TAG_KEYS_SPACE,
    L_TAG_ACTION_VISUALIZER,
    L_TAG_ACTION_COLOURS,
    L_TAG_ACTION_SWIPE,
    L_TAG_ACTION_HOLD,
    L_TAG_ACTION_TOGGLE_UI,
    L_TAG_ACTION_FULL_SCREEN,
    L_TAG_ACTION_PLAY_PAUSE,
    L_TAG_ACTION_SONGS,
    L_TAG_ACTION_MICROPHONE,
    L_TAG_ACTION_ZOOM,
    L_TAG_ACTION_RECORD,
    END
};

const char* L_TAG_Name(L_TAG tag);

// The languages by stored language index, which is also the place of each one's button in the
// language panel.
enum class LANGUAGE { ENGLISH, RUSSIAN, SPANISH, FRENCH, ITALIAN, PORTUGUESE, GERMAN, DUTCH };
inline constexpr int kLanguageCount = 8;

// The language index of an ISO 639-1 code ("de", "pt" ...); 0 (English) for any other.
int LanguageIndexFromCode(const std::string& code);
// The ISO 639-1 code of a language index; "en" outside the table.
const char* LanguageCode(int index);
// The language's own name, as its button shows it.
const char* LanguageName(int index);

// The text table and the subscriptions that rewrite texts on a language change. Static, as
// every text element of the app shares one language. Main thread only.
class Localization {
  public:
    using Table = std::map<L_TAG, std::string>;

    struct LocalizationSubscription {
        L_TAG Tag;
        engine::ui::Text* Txt;
        std::string Before;
        std::string After;
    };

    // The file preferences that hold the chosen language; lookups use English without one.
    static void SetStore(engine::KeyValueStore* filePrefs);
    // The store is going away: lookups stop reading it if it is the one they read.
    static void ReleaseStore(const engine::KeyValueStore* filePrefs);
    // The desktop's language index, which lookups follow while no language is stored.
    static void SetDeviceLanguage(int pIndex);
    static std::string GetString(L_TAG pTag);
    // The key's text with "{1}", "{2}" … replaced by the arguments in order.
    static std::string Format(L_TAG pTag, const std::vector<std::string>& pArgs);
    static std::string GetStringSubscribed(L_TAG pTag, engine::ui::Text* pText,
                                           const std::string& pBefore, const std::string& pAfter);
    // The element no longer shows a key: the next language change leaves it alone.
    static void Unsubscribe(engine::ui::Text* pText);
    static void NotifyLanguageShizzle();
    // The table of a language; English for any language without a table of its own.
    static const Table& Data(LANGUAGE pLanguage);
    // The language whose table lookups read now: the stored index, or the desktop's language
    // while none is stored; English for any index outside the table.
    static LANGUAGE CurrentLanguage();

    static size_t SubscriptionCount();
    static bool IsSubscribed(const engine::ui::Text* pText);
    static void ClearSubscriptions();

    // One table per language, built on first use and never changed.
    static const Table& _Data_EN_US();
    static const Table& _Data_RU();
    static const Table& _Data_ES();
    static const Table& _Data_FR();
    static const Table& _Data_IT();
    static const Table& _Data_PO();
    static const Table& _Data_DE();
    static const Table& _Data_NL();
};

}  // namespace auralume
