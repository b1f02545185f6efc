/*
 * Checks that a chosen, stored or desktop language reaches the texts, the button highlights and
 * the order of the song list. Most tests drive the controller of a headless app in this process
 * and read its widgets directly; one starts the whole program and reads its JSON dump. The choice
 * lives in the app's settings under the data directory, while Localization's lookups are global,
 * so the lifetime of each app matters.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "scene/visualizers/Catalogue.h"
#include "src/core/MainController.h"
#include "src/localization/Localization.h"
#include "tests/support/AppFixture.h"
#include "tests/support/Subprocess.h"

namespace auralume {
namespace {

using testing::HeadlessApp;
using testing::MakeTempDir;

// Serves both as the index of the button and as the value in the settings.
constexpr int kGerman = 6;

// The label is found as a sibling of the slider, under their common parent. A broken step gives
// "(no label)", so the comparison fails with a readable text and no null is followed.
std::string SensitivityLabel(MainController& c) {
    engine::GameObject* row = c._Slider_Sensitivity->gameObject().parent();
    engine::GameObject* label = row ? row->Find("Label") : nullptr;
    auto* text = label ? label->GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->text : "(no label)";
}

// Indices of the language buttons whose highlight is lit.
std::vector<int> Highlighted(MainController& c) {
    std::vector<int> lit;
    for (size_t i = 0; i < c._LanguageButtons.size(); ++i) {
        auto* image = c._LanguageButtons[i]->gameObject().GetComponent<engine::ui::Image>();
        // Lit means an alpha above zero. Since every lit button is listed, comparing with a list
        // of one also proves that the others are dark.
        if (image && image->color.a > 0.0f) lit.push_back(static_cast<int>(i));
    }
    return lit;
}

TEST(LanguagePanel, PickingALanguageRewritesTheTextsOnScreenAndHighlightsItsButton) {
    HeadlessApp app(MakeTempDir("language-pick"));
    app.Frames(2);
    MainController& c = *app.controller;
    ASSERT_EQ(c._LanguageButtons.size(), 8u);
    EXPECT_EQ(c._LanguageDisplay->text, "Language: English");
    EXPECT_EQ(Highlighted(c), std::vector<int>{0});
    EXPECT_EQ(SensitivityLabel(c), "Sensitivity");
    c.BtnClicked_Toggle3D();  // the note carries a marker while the mode is on

    c._Panel_Info->SetActive(true);
    c.BtnClicked_InfoLanguage();
    EXPECT_TRUE(c._Panel_Info_Language->activeSelf());
    // Clicks the button itself, so its wiring to the handler is tested as well.
    c._LanguageButtons[kGerman]->Click();
    app.Frames(1);
    EXPECT_EQ(c.settings().Language(), kGerman);
    EXPECT_EQ(c._LanguageDisplay->text, "Sprache: Deutsch");
    EXPECT_EQ(Highlighted(c), std::vector<int>{kGerman});
    EXPECT_EQ(SensitivityLabel(c), "Empfindlichkeit");
    ASSERT_NE(c._VR_ExtraInfo_Text, nullptr);
    EXPECT_EQ(c._VR_ExtraInfo_Text->text, "Doppelkamera <color=yellow>(!)</color>");
    // The same handler opened the panel above; a second call closes it.
    c.BtnClicked_InfoLanguage();
    EXPECT_FALSE(c._Panel_Info_Language->activeSelf());
}

TEST(LanguagePanel, TheStoredLanguageComesBackAtTheNextStart) {
    const auto dir = MakeTempDir("language-stored");
    {
        // The inner scope ends the first app before the second opens the same directory, so only
        // what was stored there can carry the choice over.
        HeadlessApp app(dir);
        app.Frames(2);
        app.controller->BtnClicked_InfoLanguageSelection(1);
        app.Frames(1);
    }
    HeadlessApp app(dir);
    app.Frames(2);
    MainController& c = *app.controller;
    EXPECT_EQ(c.settings().Language(), 1);
    EXPECT_EQ(c._LanguageDisplay->text, "Язык: Русский");
    EXPECT_EQ(Highlighted(c), std::vector<int>{1});
    EXPECT_EQ(SensitivityLabel(c), "Чувствительность");
}

// Lookups are global and outlive an app; reading the preferences of one that is gone is a
// use after free (ASan builds report it), and its language must not stick to what comes next.
TEST(LanguagePanel, LookupsStopReadingAnAppsPreferencesWhenItIsGone) {
    {
        HeadlessApp app(MakeTempDir("language-gone"));
        app.Frames(2);
        app.controller->BtnClicked_InfoLanguageSelection(kGerman);
        // Proves that German was in force while the app lived; otherwise the English found below
        // would show nothing.
        ASSERT_EQ(Localization::CurrentLanguage(), LANGUAGE::GERMAN);
    }
    Localization::SetDeviceLanguage(0);
    EXPECT_EQ(Localization::CurrentLanguage(), LANGUAGE::ENGLISH);
    EXPECT_EQ(Localization::GetString(L_TAG::L_TAG_LANGUAGE), "Language: ");
}

TEST(LanguagePanel, WithNothingStoredTheDesktopLanguageIsShownAndUsed) {
    HeadlessApp app(MakeTempDir("language-desktop"), 1, VisualizerCatalogue(), "de");
    app.Frames(2);
    MainController& c = *app.controller;
    EXPECT_EQ(c.settings().Language(), -1) << "nothing is stored until the user picks";
    EXPECT_EQ(c._LanguageDisplay->text, "Sprache: Deutsch");
    // The highlight follows the language in use, not the stored value, which is still -1.
    EXPECT_EQ(Highlighted(c), std::vector<int>{kGerman});
    EXPECT_EQ(SensitivityLabel(c), "Empfindlichkeit");
    // Picking English on a German desktop is a choice like any other.
    c.BtnClicked_InfoLanguageSelection(0);
    // English is 0 and "nothing stored" is -1. If 0 were taken for unset, the desktop's German
    // would stay. No frame runs in between, so the texts must change within the call.
    EXPECT_EQ(SensitivityLabel(c), "Sensitivity");
    EXPECT_EQ(c._LanguageDisplay->text, "Language: English");
}

// The whole program, as a desktop session starts it: the locale comes from the environment.
TEST(LanguagePanel, AGermanDesktopLocaleOnFirstStartPicksGerman) {
    const auto dir = MakeTempDir("language-env");
    const auto dump = dir / "dump.json";
    // LC_ALL and LC_MESSAGES take precedence over LANG, so both are removed in case the machine
    // running the test sets them.
    ASSERT_EQ(testing::RunProgram({"env", "-u", "LC_ALL", "-u", "LC_MESSAGES", "LANG=de_DE.UTF-8",
                                   AURALUME_APP_PATH, "--headless", "--skip-intro", "--data-dir",
                                   dir.string(), "--frames", "3", "--dump", dump.string()}),
              0);
    const std::string json = testing::ReadFile(dump);
    EXPECT_NE(json.find("Sprache: Deutsch"), std::string::npos);
    EXPECT_NE(json.find("Empfindlichkeit"), std::string::npos);
    // With its quotes the word matches only a complete JSON string, so a longer name that ends in
    // Sensitivity does not count.
    EXPECT_EQ(json.find("\"Sensitivity\""), std::string::npos);
}

TEST(LanguagePanel, TheSongListSortsByTheChosenLanguage) {
    HeadlessApp app(MakeTempDir("language-collation"));
    app.Frames(2);
    MainController& c = *app.controller;
    // A scan still running could change the list that the test fills in next.
    c.StopLibraryScan();
    // Spanish sorts ñ as a letter of its own after n; English as an accented n.
    c._FilenameResults.Assign(
        {{"Nube.mp3", "/m/Nube.mp3"}, {"Ñandú.mp3", "/m/Ñandú.mp3"}, {"Nzz.mp3", "/m/Nzz.mp3"}});
    // Takes a fresh snapshot on each call. The list is assigned only once, so a new order can come
    // only from the language change.
    auto names = [&] {
        std::vector<std::string> out;
        for (const LibraryEntry& e : c._FilenameResults.Snapshot()) out.push_back(e.fileName);
        return out;
    };
    c.BtnClicked_InfoLanguageSelection(2);
    // Ñandú comes after even Nzz here, because ñ follows every word in n. In English the accent
    // yields to the next letter, and "a" puts it before Nube.
    EXPECT_EQ(names(), (std::vector<std::string>{"Nube.mp3", "Nzz.mp3", "Ñandú.mp3"}));
    c.BtnClicked_InfoLanguageSelection(0);
    EXPECT_EQ(names(), (std::vector<std::string>{"Ñandú.mp3", "Nube.mp3", "Nzz.mp3"}));
}

}  // namespace
}  // namespace auralume
