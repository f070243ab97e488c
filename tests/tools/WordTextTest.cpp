#include <gtest/gtest.h>

#include "WordText.h"

using LexilinkTools::WordText;

struct NormaliseCase {
    const char* locale;
    const char* raw;
    bool keepCapitalised;
    const char* expected;  // nullptr: rejected
};

class WordTextNormalise : public testing::TestWithParam<NormaliseCase> {};

TEST_P(WordTextNormalise, GivesTheGameForm) {
    const NormaliseCase& c = GetParam();
    std::optional<std::string> word = WordText(c.locale).Normalise(c.raw, c.keepCapitalised, 3, 8);
    if (c.expected) {
        ASSERT_TRUE(word.has_value()) << c.raw;
        EXPECT_EQ(*word, c.expected);
    } else {
        EXPECT_FALSE(word.has_value()) << c.raw << " -> " << word.value_or("");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WordTextNormalise,
    testing::Values(NormaliseCase{"tr", "iğne", false, "İĞNE"}, NormaliseCase{"tr", "ılık", false, "ILIK"},
                    NormaliseCase{"az", "işıq", false, "İŞIQ"}, NormaliseCase{"en", "ilk", false, "ILK"},
                    NormaliseCase{"en", "don't", false, nullptr}, NormaliseCase{"en", "Paris", false, nullptr},
                    NormaliseCase{"en", "NASA", false, nullptr}, NormaliseCase{"en", "ab", false, nullptr},
                    NormaliseCase{"en", "abcdefghi", false, nullptr}, NormaliseCase{"en", "x2y", false, nullptr},
                    NormaliseCase{"en", "  cat\r", false, "CAT"}, NormaliseCase{"de", "Haus", true, "HAUS"},
                    NormaliseCase{"de", "ABC", true, nullptr}, NormaliseCase{"de", "Straße", true, "STRASSE"},
                    NormaliseCase{"el", "άλφα", false, "ΑΛΦΑ"}, NormaliseCase{"uk", "м'ясо", false, nullptr},
                    // A decomposed accent is composed first, so it counts as one letter.
                    NormaliseCase{"fr", "e\xCC\x81te\xCC\x81", false, "ÉTÉ"}));

TEST(WordText, RecognisesWordsAlreadyInGameForm) {
    WordText turkish("tr");
    EXPECT_TRUE(turkish.IsGameWord("İĞNE", 3, 8));
    EXPECT_FALSE(turkish.IsGameWord("iğne", 3, 8));
    EXPECT_FALSE(turkish.IsGameWord("AB", 3, 8));
    EXPECT_FALSE(turkish.IsGameWord("A-B-C", 3, 8));
}

TEST(WordText, CodePointsRoundTrip) {
    const std::string text = "ΑΛΦΑİĞ";
    std::u32string points = WordText::ToCodePoints(text);
    EXPECT_EQ(points.size(), 6u);
    EXPECT_EQ(WordText::ToUtf8(points), text);
}
