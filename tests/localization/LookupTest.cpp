/*
 * Tests looking up texts by key and keeping texts on screen in step with the language. LookupTest
 * gives Localization a store of its own and resets the shared state afterwards, because
 * Localization is used through static calls and would carry it into the next test. BindingTest
 * adds a scene with real text elements. Its tests subscribe a text, change the language through
 * German() or by storing an index and notifying, then check which texts were rewritten and how
 * many subscriptions are left.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "src/core/Settings.h"
#include "src/localization/Localization.h"
#include "tests/support/AppFixture.h"

namespace auralume {
namespace {

using testing::LogCapture;

// A store of its own and no desktop language, restored for the next test.
class LookupTest : public ::testing::Test {
  protected:
    LookupTest() : store("") {
        Localization::SetStore(&store);
        Localization::SetDeviceLanguage(0);
    }
    ~LookupTest() override {
        // This body runs before the store member is destroyed, so Localization never keeps a
        // pointer to a dead store. In BindingTest the scene is already gone by now, so
        // subscriptions to its texts must be cleared before another test notifies.
        Localization::SetStore(nullptr);
        Localization::SetDeviceLanguage(0);
        Localization::ClearSubscriptions();
    }
    engine::KeyValueStore store;
};

TEST_F(LookupTest, StoredIndexPicksTheTableAndAnyOtherIndexReadsEnglish) {
    struct Case {
        int stored;
        int device;
        const char* expected;
    } cases[] = {
        {6, 0, "Sprache: "},
        {1, 0, "Язык: "},
        {7, 0, "Taal: "},
        {0, 6, "Language: "},  // English chosen on a German desktop stays English
        {9, 0, "Language: "},
        {-5, 0, "Language: "},
        {-1, 6, "Sprache: "},  // nothing chosen: the desktop's language
        {-1, 0, "Language: "},
    };
    // Each case sets both the stored and the desktop index, so none depends on the one before. A
    // stored -1 means nothing was chosen and lets the desktop language decide, while 0 is a choice
    // of English and wins over desktop 6.
    for (const Case& c : cases) {
        store.SetInt(keys::kLanguage, c.stored);
        Localization::SetDeviceLanguage(c.device);
        EXPECT_EQ(Localization::GetString(L_TAG::L_TAG_LANGUAGE), c.expected)
            << "stored " << c.stored << ", desktop " << c.device;
    }
}

TEST_F(LookupTest, LineBreakMarkersBecomeLineBreaks) {
    EXPECT_EQ(Localization::GetString(L_TAG::L_TAG_LOADING_MP3_WARNING),
              "Loading MP3...\nLarge files may take a while");
    // The same must hold for a translated table, here Russian.
    store.SetInt(keys::kLanguage, 1);
    EXPECT_EQ(Localization::GetString(L_TAG::L_TAG_LOADING_MP3_HEAVY),
              "Загрузка MP3...\nОчень большой файл — пробуем загрузить...");
}

TEST_F(LookupTest, KeyWithoutTextGivesTheRedMarkerAndOneErrorLinePerLookup) {
    LogCapture log;
    // One key is an ordinary one without a text and the other is END. Both must give the marker
    // and not read past a table.
    for (L_TAG tag : {L_TAG::L_TAG_MINUTES, L_TAG::END})
        EXPECT_EQ(Localization::GetString(tag), "<color=red>TAG ERROR</color>");
    // The repeated lookup must log again, so three lookups give three lines and nothing is
    // suppressed as already reported.
    Localization::GetString(L_TAG::L_TAG_MINUTES);
    EXPECT_EQ(log.errors, (std::vector<std::string>{"TAG ERROR: L_TAG_MINUTES", "TAG ERROR: END",
                                                    "TAG ERROR: L_TAG_MINUTES"}));
}

// Texts on real scene objects, so a destroyed element is really gone.
class BindingTest : public LookupTest {
  protected:
    // The scene owns the text. The reference is good until its object is destroyed.
    engine::ui::Text& NewText(const char* name) {
        return scene.CreateObject(name).AddComponent<engine::ui::Text>();
    }
    // The index is stored before the notification, which takes no language itself and so depends
    // on what the store holds.
    void German() {
        store.SetInt(keys::kLanguage, 6);
        Localization::NotifyLanguageShizzle();
    }
    engine::Scene scene;
};

TEST_F(BindingTest, LanguageChangeRewritesSubscribedTextsWithTheirDecorations) {
    engine::ui::Text& label = NewText("label");
    // The call returns the finished text and remembers the element, but the caller assigns the
    // text. The last two arguments go before and after the translated word, and here " (!)" must
    // survive the change.
    label.text = Localization::GetStringSubscribed(L_TAG::L_TAG_GLOW, &label, "", " (!)");
    engine::ui::Text& plain = NewText("plain");
    plain.text = Localization::GetString(L_TAG::L_TAG_ZOOM);
    German();
    EXPECT_EQ(label.text, "Leuchten (!)");
    EXPECT_EQ(plain.text, "Zoom") << "a text looked up once is not bound";
}

TEST_F(BindingTest, SubscribingAgainKeepsOneEntryWithTheLatestKeyAndDecorations) {
    engine::ui::Text& label = NewText("label");
    label.text = Localization::GetStringSubscribed(L_TAG::L_TAG_GLOW, &label, "", " (!)");
    label.text = Localization::GetStringSubscribed(L_TAG::L_TAG_WIDTH, &label, "", "");
    // The second call replaces the first entry. With two entries the label could be rewritten with
    // the old key.
    EXPECT_EQ(Localization::SubscriptionCount(), 1u);
    German();
    EXPECT_EQ(label.text, "Breite");
}

TEST_F(BindingTest, TextsThatStoppedShowingTheirKeyAreLeftAlone) {
    engine::ui::Text& rewritten = NewText("rewritten");
    rewritten.text =
        Localization::GetStringSubscribed(L_TAG::L_TAG_NO_MP3_FILES_FOUND, &rewritten, "", "");
    rewritten.text = "Loading..";  // a new scan writes its progress over the note
    engine::ui::Text& released = NewText("released");
    released.text = Localization::GetStringSubscribed(L_TAG::L_TAG_COLOR, &released, "", "");
    // Unsubscribing leaves the text as it is, so it goes on showing "Color" after the change.
    Localization::Unsubscribe(&released);
    engine::ui::Text& kept = NewText("kept");
    kept.text = Localization::GetStringSubscribed(L_TAG::L_TAG_COLOR, &kept, "", "");

    German();
    EXPECT_EQ(rewritten.text, "Loading..");
    EXPECT_EQ(released.text, "Color");
    EXPECT_EQ(kept.text, "Farbe");
    // Three texts were subscribed. One was released by hand and one was dropped because its text
    // no longer matched its key, which leaves kept.
    EXPECT_EQ(Localization::SubscriptionCount(), 1u);
    // Nor on any later change.
    store.SetInt(keys::kLanguage, 1);
    Localization::NotifyLanguageShizzle();
    EXPECT_EQ(rewritten.text, "Loading..");
    EXPECT_EQ(kept.text, "Цвет");
}

TEST_F(BindingTest, DestroyedTextsAreDroppedOnTheNextChange) {
    engine::ui::Text& gone = NewText("gone");
    gone.text = Localization::GetStringSubscribed(L_TAG::L_TAG_ZOOM, &gone, "", "");
    engine::ui::Text& kept = NewText("kept");
    kept.text = Localization::GetStringSubscribed(L_TAG::L_TAG_WIDTH, &kept, "", "");
    scene.Destroy(gone.gameObject());
    // The object is really gone after the end of the frame, so from here on its reference must not
    // be used.
    scene.EndFrame();
    EXPECT_EQ(Localization::SubscriptionCount(), 2u) << "kept until the next change";
    // The notification meets the entry of a destroyed text. It has to drop it without writing to
    // it and still update the text that lives.
    German();
    EXPECT_EQ(Localization::SubscriptionCount(), 1u);
    EXPECT_EQ(kept.text, "Breite");
}

// Each visualizer build subscribes its panel's texts; over a long slideshow with no language
// change the entries of destroyed texts piled up (memory grew for hours).
TEST_F(BindingTest, RebuiltTextsDoNotPileUpWithoutALanguageChange) {
    // Each round subscribes a new text and destroys it, with no language change in between to
    // clear out old entries.
    for (int build = 0; build < 100; ++build) {
        engine::ui::Text& label = NewText("panel label");
        label.text = Localization::GetStringSubscribed(L_TAG::L_TAG_GLOW, &label, "", "");
        scene.Destroy(label.gameObject());
        scene.EndFrame();
    }
    engine::ui::Text& last = NewText("last");
    last.text = Localization::GetStringSubscribed(L_TAG::L_TAG_WIDTH, &last, "", "");
    // The one entry left belongs to the last text, so those of the 100 destroyed labels have gone
    // without a notification.
    EXPECT_EQ(Localization::SubscriptionCount(), 1u);
}

}  // namespace
}  // namespace auralume
