/*
 * Holds the translation tables to the English one: the same keys, well-formed markup, and as many
 * accent colours and *** marks. Localization::Data supplies tag and text pairs, and TagProblem
 * returns what is wrong with a text as a string, so a failed comparison prints the reason. The
 * other tests cover tags that must have no text, glyphs of the bundled font, and the order that
 * ties language indices, codes and names together.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"
#include "src/localization/Localization.h"

namespace auralume {
namespace {

// Written out by hand, so a language that is not added here is skipped by the loops below.
constexpr LANGUAGE kAll[] = {LANGUAGE::ENGLISH, LANGUAGE::RUSSIAN, LANGUAGE::SPANISH,
                             LANGUAGE::FRENCH,  LANGUAGE::ITALIAN, LANGUAGE::PORTUGUESE,
                             LANGUAGE::GERMAN,  LANGUAGE::DUTCH};

std::string Name(LANGUAGE l) {
    return LanguageCode(static_cast<int>(l));
}

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    // Matches do not overlap, because the search resumes after the whole match: six asterisks hold
    // "***" twice, not four times. The part must not be empty, or pos would never advance.
    for (size_t pos = 0; (pos = text.find(part, pos)) != std::string::npos; pos += part.size()) ++n;
    return n;
}

// Every opening tag closed in order, every colour readable; the problem as text, empty when
// there is none.
std::string TagProblem(const std::string& text) {
    // Group 1 is the slash of a closing tag, 2 the name and 4 the value after the equals sign.
    // Static, so the pattern is compiled once.
    static const std::regex tag(R"(<(/?)(color|size|b|i)(=([^>]*))?>)");
    std::vector<std::string> open;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), tag);
         it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        const std::string name = m[2];
        if (m[1].length() == 0) {
            if (name == "color" && !engine::ui::ParseColorValue(m[4].str()))
                return "unreadable colour " + m.str();
            open.push_back(name);
        } else {
            // The tag opened last must close first: with b and then i open, a closing b finds i on
            // top and is reported.
            if (open.empty() || open.back() != name) return "unmatched " + m.str();
            open.pop_back();
        }
    }
    if (!open.empty()) return "unclosed <" + open.back() + ">";
    // A tag the renderer cannot read stays in the text as written.
    const std::string shown = engine::ui::StripRichText(text);
    if (shown.find("<color") != std::string::npos || shown.find("</") != std::string::npos)
        return "tag left in the shown text: " + shown;
    return "";
}

// One check per language and key, so a failure names both.
TEST(LocalizationTables, EveryLanguageHasEveryEnglishKeyWithAWellFormedText) {
    const Localization::Table& english = Localization::Data(LANGUAGE::ENGLISH);
    ASSERT_FALSE(english.empty());
    for (LANGUAGE language : kAll) {
        const Localization::Table& table = Localization::Data(language);
        // Equal sizes, together with the check below that each key exists in English, mean that
        // both tables have the same set of keys.
        EXPECT_EQ(table.size(), english.size()) << Name(language);
        for (const auto& [tag, text] : table) {
            SCOPED_TRACE(Name(language) + " " + L_TAG_Name(tag));
            // Fatal, because the lookup with at() on the next line needs the key to be there.
            ASSERT_TRUE(english.count(tag)) << "a key English does not have";
            const std::string& source = english.at(tag);
            EXPECT_FALSE(text.empty());
            EXPECT_EQ(TagProblem(text), "") << text;
            // The accent colour and the line breaks sit where the English has them.
            EXPECT_EQ(Count(text, "<color=#00C6FFFF>"), Count(source, "<color=#00C6FFFF>")) << text;
            EXPECT_EQ(Count(text, "***"), Count(source, "***")) << text;
            EXPECT_EQ(text.find('\n'), std::string::npos) << "line breaks are written ***";
        }
    }
}

TEST(LocalizationTables, KeysWithoutTextAreMissingFromEveryTable) {
    for (L_TAG tag : {L_TAG::L_TAG_LOADING_AUDIO_FILE, L_TAG::L_TAG_MINUTES, L_TAG::L_TAG_AVAILABLE,
                      L_TAG::L_TAG_UNAVAILABLE, L_TAG::END})
        for (LANGUAGE language : kAll)
            EXPECT_EQ(Localization::Data(language).count(tag), 0u)
                << Name(language) << " " << L_TAG_Name(tag);
}

TEST(LocalizationTables, TheBundledFontDrawsEveryCharacterOfEveryTable) {
    engine::ui::Font* font = engine::ui::DefaultFont();
    ASSERT_NE(font, nullptr) << "the bundled font is missing";
    std::vector<std::string> missing;
    // The text is parsed first, so the characters of tags the parser consumes are not looked up as
    // glyphs. Regular and bold are checked separately.
    for (LANGUAGE language : kAll)
        for (const auto& [tag, text] : Localization::Data(language))
            for (const engine::ui::StyledChar& c : engine::ui::ParseRichText(text, 20.0f, true))
                for (bool bold : {false, true})
                    if (!font->HasGlyph(c.codepoint, bold))
                        missing.push_back(Name(language) + " " + L_TAG_Name(tag) + " U+" +
                                          std::to_string(static_cast<uint32_t>(c.codepoint)) +
                                          (bold ? " bold" : ""));
    // The message is built only when the check fails, so front() is never called on an empty
    // vector.
    EXPECT_TRUE(missing.empty()) << missing.front();
}

TEST(LocalizationTables, LanguageNamesAndCodesFollowTheButtonOrder) {
    const std::vector<std::string> codes{"en", "ru", "es", "fr", "it", "pt", "de", "nl"};
    for (int i = 0; i < kLanguageCount; ++i) {
        EXPECT_EQ(LanguageCode(i), codes[static_cast<size_t>(i)]);
        EXPECT_EQ(LanguageIndexFromCode(codes[static_cast<size_t>(i)]), i);
    }
    // Codes outside the list fall back to index 0, which is "en". Index 6 is "de" above, hence
    // Deutsch below.
    EXPECT_EQ(LanguageIndexFromCode("sv"), 0);
    EXPECT_EQ(LanguageIndexFromCode(""), 0);
    EXPECT_STREQ(LanguageName(6), "Deutsch");
    EXPECT_STREQ(L_TAG_Name(L_TAG::L_TAG_LANGUAGE), "L_TAG_LANGUAGE");
}

}  // namespace
}  // namespace auralume
