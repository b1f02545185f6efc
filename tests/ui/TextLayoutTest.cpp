/*
 * Checks rich text in two stages: first the parser alone, which turns a tagged string into styled
 * codepoints, then the full layout, which turns the string into lines and glyph quads. The parser
 * cases need no font, while the layout tests share a fixture that loads the default one. Expected
 * widths are measured from that font rather than written down, so the layout checks don't depend
 * on its exact metrics.
 */
#include <gtest/gtest.h>

#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {
namespace {

// Drops the styles so that a case can compare the visible text with a plain literal.
std::u32string Codepoints(const std::vector<StyledChar>& chars) {
    std::u32string s;
    for (const StyledChar& c : chars) s += c.codepoint;
    return s;
}

TEST(RichText, TagsStyleTheirSpanAndUnreadableTagsStayAsWritten) {
    struct Case {
        const char* text;
        std::u32string shown;
        int colouredChars;
    };
    // In the nested case the count is 24 because the unreadable tag is itself shown text inside
    // the outer colour: a, 13 characters of tag, b, 8 of closing tag, and c. The last case ends in
    // half of a two-byte UTF-8 sequence, which has to come out as one replacement character.
    const Case cases[] = {
        {"<color=#00C6FFFF>Swipe</color> left", U"Swipe left", 5},
        {"<color=#00C6FF>A</color>B", U"AB", 1},
        {"<color=red>R</color><color=\"yellow\">Y</color>", U"RY", 2},
        // Nine hex digits: the tag and its own closing tag show; nothing else changes colour.
        {"<color=#00C6FFFFF>Swipe</color> on", U"<color=#00C6FFFFF>Swipe</color> on", 0},
        // The unreadable inner tag's closing tag does not end the outer colour.
        {"<color=#00C6FFFF>a<color=bogus>b</color>c</color>", U"a<color=bogus>b</color>c", 24},
        {"x</color>y", U"x</color>y", 0},
        {"<size=abc>t</size>", U"<size=abc>t</size>", 0},
        {"<b>bold</b> <i>it</i>", U"bold it", 0},
        {"a < b > c", U"a < b > c", 0},
        {"Пр\xD0", U"Пр\uFFFD", 0},
    };
    for (const Case& c : cases) {
        const auto chars = ParseRichText(c.text, 20.0f, true);
        EXPECT_EQ(Codepoints(chars), c.shown) << c.text;
        int coloured = 0;
        for (const StyledChar& ch : chars) coloured += ch.color.has_value();
        EXPECT_EQ(coloured, c.colouredChars) << c.text;
    }
    // B follows the closed size tag, so it must be back at the base size of 20 passed to the
    // parser.
    const auto styled = ParseRichText("<size=30><b>A</b></size><i>B</i>", 20.0f, true);
    ASSERT_EQ(styled.size(), 2u);
    EXPECT_EQ(styled[0].size, 30.0f);
    EXPECT_TRUE(styled[0].bold);
    EXPECT_EQ(styled[1].size, 20.0f);
    EXPECT_TRUE(styled[1].italic);
    // C6 is 198, so green is expected at 198/255.
    const auto accent = ParseRichText("<color=#00C6FFFF>x</color>", 20.0f, true);
    EXPECT_NEAR(accent[0].color->g, 198.0f / 255.0f, 1e-6f);
    // With the last argument false, even well-formed tags are ordinary text.
    EXPECT_EQ(Codepoints(ParseRichText("<b>x</b>", 20.0f, false)), U"<b>x</b>");
}

class TextLayoutTest : public ::testing::Test {
  protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the font
    // without checking it.
    void SetUp() override {
        font = DefaultFont();
        ASSERT_NE(font, nullptr) << "the bundled font is missing from " << AssetsDirectory();
    }
    // Lays the text in a box that starts at the origin at scale 1, so quad positions can be
    // compared directly with the width passed in.
    TextLayoutResult Lay(const std::string& text, TextSettings s, float width,
                         float height = 200.0f) {
        TextLayoutResult r;
        LayoutText(font, text, s, {{0.0f, 0.0f}, {width, height}}, 1.0f, r);
        return r;
    }
    Font* font = nullptr;
};

TEST_F(TextLayoutTest, WrapsAtWordsBreaksLinesAndAligns) {
    TextSettings s;
    s.fontSize = 20.0f;
    s.alignment = TextAlignment::Left;
    s.verticalAlignment = VerticalAlignment::Upper;
    // The width of one word is the unit for the boxes below: 1.05 of it holds a single word but
    // not two, which puts three words on three lines.
    const float one = MeasureText(font, "Swipe", s, 1.0f).x;
    ASSERT_GT(one, 20.0f);

    EXPECT_EQ(Lay("Swipe left right", s, 1000.0f).lineCount, 1);
    EXPECT_EQ(Lay("Swipe left right", s, one * 1.05f).lineCount, 3);
    EXPECT_EQ(Lay("Swipe\nleft", s, 1000.0f).lineCount, 2);
    // A no-break space holds its neighbours together; a compound word breaks after its hyphen.
    const float pair = MeasureText(font, "Swipe left", s, 1.0f).x;
    // Ten quads are five for Swipe, four for left and one for the mark, as spaces draw nothing.
    // The box has room for "Swipe left", so a break at the no-break space would leave quad 5, the
    // l, on the first line. Lower lines have smaller y.
    const TextLayoutResult held = Lay("Swipe left\u00A0!", s, pair * 1.02f);
    EXPECT_EQ(held.lineCount, 2);
    ASSERT_EQ(held.quads.size(), 10u);
    EXPECT_LT(held.quads[5].position.max.y, held.quads[0].position.min.y)
        << "\"left !\" moves to the second line together";
    const TextLayoutResult compound = Lay("Swipe-left", s, one * 1.3f);
    EXPECT_EQ(compound.lineCount, 2);
    EXPECT_EQ(compound.quads.size(), 10u) << "the hyphen stays, at the end of the first line";
    EXPECT_EQ(Lay("<-- Swipe", s, one * 1.05f).lineCount, 2) << "an arrow is no compound";
    // A word longer than the line breaks between characters instead of overflowing.
    const TextLayoutResult longWord = Lay("Swipeswipeswipe", s, one);
    // The text is three times the measured word, so a box one word wide needs at least three
    // lines.
    EXPECT_GE(longWord.lineCount, 3);
    for (const GlyphQuad& q : longWord.quads) EXPECT_LE(q.position.max.x, one + 2.0f);

    // Left, centre and right put the same line at the start, middle and end.
    const float width = 400.0f;
    float lefts[3];
    int i = 0;
    for (TextAlignment a : {TextAlignment::Left, TextAlignment::Center, TextAlignment::Right}) {
        s.alignment = a;
        lefts[i++] = Lay("Swipe", s, width).quads.front().position.min.x;
    }
    // The free space is the width minus the word: centring shifts the line by half of it, right
    // alignment by all of it.
    EXPECT_NEAR(lefts[1] - lefts[0], (width - one) / 2.0f, 2.0f);
    EXPECT_NEAR(lefts[2] - lefts[0], width - one, 2.0f);
}

TEST_F(TextLayoutTest, RichTextColoursAndSizesGlyphsAndMalformedTagsShowPlain) {
    TextSettings s;
    s.fontSize = 20.0f;
    const TextLayoutResult r = Lay("<color=#00C6FFFF>Swipe</color> left", s, 1000.0f);
    ASSERT_EQ(r.quads.size(), 9u);  // the space draws nothing
    for (size_t i = 0; i < 5; ++i) EXPECT_TRUE(r.quads[i].tinted);
    for (size_t i = 5; i < 9; ++i) EXPECT_FALSE(r.quads[i].tinted);

    // The string has no spaces, so one quad per character proves that the whole tag is drawn.
    const TextLayoutResult bad = Lay("<color=#00C6FFFFF>Swipe</color>", s, 1000.0f);
    EXPECT_EQ(bad.quads.size(), std::string("<color=#00C6FFFFF>Swipe</color>").size());
    for (const GlyphQuad& q : bad.quads) EXPECT_FALSE(q.tinted);

    const float small = Lay("M", s, 1000.0f).quads[0].position.height();
    const float big = Lay("<size=40>M</size>", s, 1000.0f).quads[0].position.height();
    // Size 40 against the base of 20 should double the glyph height, within a small tolerance.
    EXPECT_NEAR(big / small, 2.0f, 0.15f);
    // One large glyph must make its line taller, and with it the whole block.
    EXPECT_GT(Lay("<size=40>M</size>\nM", s, 1000.0f).size.y, Lay("M\nM", s, 1000.0f).size.y);

    // Cyrillic comes from the same font.
    EXPECT_EQ(Lay("Привет", s, 1000.0f).quads.size(), 6u);
}

TEST_F(TextLayoutTest, BestFitShrinksUntilTheTextFits) {
    TextSettings s;
    s.fontSize = 40.0f;
    // With wrapping off, the text can't fit the narrow box by taking more lines, so the font size
    // has to give way.
    s.wrap = false;
    s.bestFit = true;
    s.minFontSize = 8.0f;
    const TextLayoutResult r = Lay("Microphone Sensitivity", s, 150.0f, 40.0f);
    EXPECT_LT(r.fontSize, 40.0f);
    EXPECT_LE(r.size.x, 151.0f);
}

}  // namespace
}  // namespace engine::ui
