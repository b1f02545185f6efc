/*
 * Checks how song names are ordered per language and how bytes that are not UTF-8 are made
 * displayable. Sorted runs names through a NameCollation as library entries and returns them in
 * their new order. The tests compare that with hand-written alphabets, with the same names in
 * reverse, and with Compare called directly.
 */
#include <gtest/gtest.h>

#include "src/library/NameCollation.h"

namespace auralume {
namespace {

std::vector<std::string> Sorted(const std::string& language, std::vector<std::string> names) {
    NameCollation collation(language);
    std::vector<LibraryEntry> entries;
    for (auto& n : names) entries.push_back({n, "/m/" + n});
    collation.SortEntries(entries);
    std::vector<std::string> out;
    for (auto& e : entries) out.push_back(e.fileName);
    return out;
}

TEST(NameCollation, CaseAndAccentsDoNotSplitTheAlphabet) {
    struct Case {
        const char* language;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"en",
         {"apple.mp3", "Apple.mp3", "banana.mp3", "cherry.mp3", "éclair.mp3", "Eden.mp3",
          "zebra.mp3", "Zulu.mp3"}},
        {"de", {"Apfel.mp3", "Äpfel.mp3", "Bach.mp3", "Öl.mp3", "Ostern.mp3", "Über.mp3"}},
        {"fr", {"cote.mp3", "coté.mp3", "côte.mp3", "côté.mp3", "Dame.mp3"}},
        {"ru", {"арбуз.mp3", "Борщ.mp3", "ёлка.mp3", "Жук.mp3", "яблоко.mp3"}},
        {"es", {"cuna.mp3", "nube.mp3", "Ñandú.mp3", "oso.mp3"}},  // ñ is a letter of its own
    };
    for (const Case& c : cases) {
        // Reversed and then rotated by one, so a b c becomes b a c. The input is out of order yet
        // the same on every run, which keeps a failure repeatable.
        std::vector<std::string> shuffled(c.expected.rbegin(), c.expected.rend());
        std::rotate(shuffled.begin(), shuffled.begin() + 1, shuffled.end());
        EXPECT_EQ(Sorted(c.language, shuffled), c.expected) << c.language;
    }
}

TEST(NameCollation, TheOrderIsTotalAndTheSameWhateverTheInputOrder) {
    // Names that collate alike (bad bytes read as U+FFFD) still get a fixed order by bytes.
    const std::vector<std::string> a = {"x\xff.mp3", "x\xfe.mp3", "X.mp3", "x.mp3",
                                        "x\xef\xbf\xbd.mp3"};
    // If two different names compared as equal, their order could depend on the input, and the
    // reversed list would sort differently.
    std::vector<std::string> b(a.rbegin(), a.rend());
    EXPECT_EQ(Sorted("", a), Sorted("", b));
    EXPECT_EQ(Sorted("en", a), Sorted("en", b));
    NameCollation c;
    // Zero is allowed for identical bytes alone, even where several names read the same once their
    // bad bytes are replaced.
    for (auto& x : a)
        for (auto& y : a) EXPECT_EQ(c.Compare(x, y) == 0, x == y);
    // Plain byte order would put "C" (0x43) before "b" (0x62).
    EXPECT_LT(c.Compare("b.mp3", "C.mp3"), 0);
}

TEST(NameCollation, DisplayTextReplacesOnlyBytesThatAreNotUtf8) {
    EXPECT_EQ(ValidUtf8("Ёлка é.mp3"), "Ёлка é.mp3");
    // 0xe9 opens a three-byte sequence, but z cannot continue it. One mark replaces the lone byte
    // and z is kept.
    EXPECT_EQ(ValidUtf8("a\xe9z"), "a\xef\xbf\xbdz");
    EXPECT_EQ(ValidUtf8("\xed\xa0\x80"), "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd");  // a surrogate
    // A sequence cut off at the end gives one mark for its two bytes, while each of the three
    // surrogate bytes above gets its own.
    EXPECT_EQ(ValidUtf8("cut\xe2\x82"), "cut\xef\xbf\xbd");
}

}  // namespace
}  // namespace auralume
