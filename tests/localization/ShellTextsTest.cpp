/*
 * Checks that the labels, key list and messages of the app's shell follow the language to German
 * and back. The test reads fixed scene paths in English, switches, reads the same paths again and
 * finally returns to English. The key list is compared with the shortcut table and the German text
 * table, so new shortcuts are covered without new expectations here. Messages are checked through
 * Format, the platform's stored text and the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/core/MainController.h"
#include "src/localization/Localization.h"
#include "src/ui/DesktopShortcuts.h"
#include "tests/support/AppFixture.h"

namespace auralume {
namespace {

using testing::HeadlessApp;
using testing::MakeTempDir;

// The index stored for German, which must match the LANGUAGE::GERMAN table used below.
constexpr int kGerman = 6;

// When nothing is found the result names the path, so a renamed object shows up plainly in the
// failed comparison.
std::string TextAt(engine::Engine& engine, const std::string& path) {
    engine::GameObject* o = engine.scene().Find(path);
    auto* t = o ? o->GetComponent<engine::ui::Text>() : nullptr;
    return t ? t->text : "(no text at " + path + ")";
}

// Every text the shell put on screen in English only follows the chosen language, and back.
TEST(ShellTexts, TheShellsLabelsKeyListAndToastsFollowTheLanguage) {
    HeadlessApp app(MakeTempDir("shell-texts"));
    app.Frames(2);
    MainController& c = *app.controller;
    const std::string config = "Canvas/_Panel_Configuration/";
    const std::string keys = "Canvas/_Panel_Info/Keys/";
    struct Case {
        std::string path;
        std::string english, german;
    };
    const std::vector<Case> cases = {
        {config + "ZoomRow/Label", "Interface size", "Oberflächengröße"},
        {config + "TransitionModeRow/Label", "Slideshow", "Diashow"},
        {config + "_Slider_SoundDelayRow/Label", "Sound delay", "Tonverzögerung"},
        {keys + "Heading", "On a computer", "Am Computer"},
        {"Canvas/_Panel_Info/Links/_Btn_InfoPanel_Facebook/Caption", "Social page",
         "Soziale Seite"},
    };
    // The English texts are checked first, so a later match in German proves a change.
    for (const Case& k : cases) EXPECT_EQ(TextAt(app.engine, k.path), k.english) << k.path;

    // The key list: every action and the keys that are words.
    std::vector<std::string> englishActions;
    engine::GameObject* list = app.engine.scene().Find("Canvas/_Panel_Info/Keys");
    ASSERT_NE(list, nullptr);
    // Rebuilt on each call, so it reads the texts as they are now. Children without an "Action"
    // object, such as the heading, are skipped.
    auto actions = [&] {
        std::vector<std::string> out;
        for (const auto& line : list->children())
            if (engine::GameObject* a = line->Find("Action"))
                out.push_back(a->GetComponent<engine::ui::Text>()->text);
        return out;
    };
    const std::vector<DesktopShortcut>& shortcuts = DesktopShortcuts();
    englishActions = actions();
    // The sizes must agree before the loop, which indexes both vectors. The rows are expected in
    // the order of the shortcut table.
    ASSERT_EQ(englishActions.size(), shortcuts.size());
    for (size_t i = 0; i < shortcuts.size(); ++i) EXPECT_EQ(englishActions[i], shortcuts[i].action);

    // The language is stored first, then the controller brings its own state up to date, and the
    // notification comes last to rewrite the subscribed texts.
    c.settings().SetLanguage(kGerman);
    c.UpdateLanguageState();
    Localization::NotifyLanguageShizzle();
    app.Frames(1);
    for (const Case& k : cases) EXPECT_EQ(TextAt(app.engine, k.path), k.german) << k.path;
    const std::vector<std::string> german = actions();
    ASSERT_EQ(german.size(), shortcuts.size());
    // Each row is looked up in the German table by its shortcut's tag, so an untranslated action
    // fails at its own index.
    for (size_t i = 0; i < shortcuts.size(); ++i)
        EXPECT_EQ(german[i], Localization::Data(LANGUAGE::GERMAN).at(shortcuts[i].actionTag));
    // Key names that are words, here the left and right arrows, are translated as well as the
    // actions.
    EXPECT_EQ(TextAt(app.engine, keys + "Shortcut/Keys"), "Links / Rechts");
    // The platform keeps the pattern with {1} still in it, so the reason can be filled in when the
    // message is needed.
    EXPECT_EQ(app.engine.platform().settingsNotKeptText,
              "Einstellungen werden nicht gespeichert: {1}");

    // Toasts with a file name or a reason in them keep it in its place.
    EXPECT_EQ(
        Localization::Format(L_TAG::L_TAG_RECORDING_STOPPED_KEPT, {"Datenträger voll", "a.mp4"}),
        "Aufnahme beendet (Datenträger voll); behalten: a.mp4");
    // Capturing starts just before the call. Toasts are logged with a "toast: " prefix, which lets
    // the test read one without a window.
    testing::LogCapture log;
    c.OnClickStartRecording();  // headless: no window to record
    EXPECT_TRUE(log.Has("toast: Die Bildschirmaufnahme braucht das Fenster der App"));

    // The way back takes the same three steps. It fails if the first change lost a label's
    // subscription.
    c.settings().SetLanguage(0);
    c.UpdateLanguageState();
    Localization::NotifyLanguageShizzle();
    for (const Case& k : cases) EXPECT_EQ(TextAt(app.engine, k.path), k.english) << k.path;
    EXPECT_EQ(Localization::Format(L_TAG::L_TAG_RECORDING_SAVED, {"x.mp4"}),
              "Recording saved: x.mp4");
}

}  // namespace
}  // namespace auralume
