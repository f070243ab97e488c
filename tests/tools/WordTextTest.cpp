/*
 * Checks how raw dictionary words become the capital-letter form the game uses, and how that form
 * is recognised again. A table of cases runs through Normalise, which trims, filters, capitalises
 * and folds by locale and gives no value for a rejected word. The later tests cover WheelSpelling,
 * which folds a word already in capitals, IsGameWord, which accepts finished words only, and the
 * conversion between UTF-8 and code points that letter counting depends on.
 */
#include <gtest/gtest.h>

#include "WordText.h"

using LexilinkTools::WordText;

struct NormaliseCase {
    const char* name;  // ASCII, for the test's name: the words themselves are not
    const char* locale;
    const char* raw;
    // When true, a word with a capital first letter is accepted, as German nouns need: Haus gives
    // HAUS, while ABC is still refused. When false, Paris is rejected as a proper noun.
    bool keepCapitalised;
    const char* expected;  // nullptr: rejected
};

// GoogleTest finds this function by argument-dependent lookup and uses it to show the parameter.
// Without it a failing case would be shown as raw bytes.
void PrintTo(const NormaliseCase& c, std::ostream* out) { *out << c.name << " (" << c.locale << ")"; }

class WordTextNormalise : public testing::TestWithParam<NormaliseCase> {};

TEST_P(WordTextNormalise, GivesTheGameForm) {
    const NormaliseCase& c = GetParam();
    // The limits 3 and 8 count letters, both ends included, and apply to the folded word. The
    // eight letters of sœurette become the nine of SOEURETTE and are refused, while mergaitė keeps
    // its eight and passes.
    std::optional<std::string> word = WordText(c.locale).Normalise(c.raw, c.keepCapitalised, 3, 8);
    if (c.expected) {
        // This must be an ASSERT, since the next line reads the word and an empty optional has
        // none.
        ASSERT_TRUE(word.has_value()) << c.raw;
        EXPECT_EQ(*word, c.expected);
    } else {
        EXPECT_FALSE(word.has_value()) << c.raw << " -> " << word.value_or("");
    }
}

// The lambda at the end turns the name field into the test's name, so a new row needs a unique
// name of ASCII letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, WordTextNormalise,
    testing::Values(
        NormaliseCase{"TurkishDottedI", "tr", "iğne", false, "İĞNE"},
        NormaliseCase{"TurkishDotlessI", "tr", "ılık", false, "ILIK"},
        NormaliseCase{"AzerbaijaniDottedAndDotlessI", "az", "işıq", false, "İŞIQ"},
        NormaliseCase{"EnglishPlainI", "en", "ilk", false, "ILK"},
        NormaliseCase{"Apostrophe", "en", "don't", false, nullptr},
        NormaliseCase{"ProperNoun", "en", "Paris", false, nullptr},
        NormaliseCase{"Abbreviation", "en", "NASA", false, nullptr},
        NormaliseCase{"TooShort", "en", "ab", false, nullptr},
        NormaliseCase{"TooLong", "en", "abcdefghi", false, nullptr},
        NormaliseCase{"Digit", "en", "x2y", false, nullptr},
        NormaliseCase{"SurroundingSpaces", "en", "  cat\r", false, "CAT"},
        NormaliseCase{"CapitalisedNounKept", "de", "Haus", true, "HAUS"},
        NormaliseCase{"AllCapitalsRefused", "de", "ABC", true, nullptr},
        NormaliseCase{"SharpS", "de", "Straße", true, "STRASSE"},
        NormaliseCase{"GreekAccentDropped", "el", "άλφα", false, "ΑΛΦΑ"},
        NormaliseCase{"UkrainianApostrophe", "uk", "м'ясо", false, nullptr},
        // A decomposed accent is composed first, then folded as French wheels write it.
        NormaliseCase{"DecomposedAccent", "fr", "e\xCC\x81te\xCC\x81", false, "ETE"},
        NormaliseCase{"FrenchCedilla", "fr", "garçon", false, "GARCON"},
        NormaliseCase{"FrenchLigature", "fr", "œuvre", false, "OEUVRE"},
        // Folding may make a word longer: the letters are counted after it.
        NormaliseCase{"FoldedPastTheLongest", "fr", "sœurette", false, nullptr},
        NormaliseCase{"SpanishEnye", "es", "niño", false, "NIÑO"},
        NormaliseCase{"SpanishDiaeresis", "es", "pingüino", false, "PINGUINO"},
        NormaliseCase{"PortugueseAcute", "pt", "açúcar", false, "ACUCAR"},
        NormaliseCase{"PortugueseTilde", "pt", "irmã", false, "IRMA"},
        NormaliseCase{"GermanUmlaut", "de", "grün", false, "GRÜN"},
        NormaliseCase{"RussianYo", "ru", "ёлка", false, "ЁЛКА"},
        NormaliseCase{"LithuanianCaron", "lt", "šiandien", false, "ŠIANDIEN"},
        NormaliseCase{"LithuanianDottedE", "lt", "mergaitė", false, "MERGAITĖ"}),
    [](const testing::TestParamInfo<NormaliseCase>& info) { return std::string(info.param.name); });

TEST(WordText, WheelSpellingFoldsOnlyWhereTheLanguagesWordGamesDo) {
    // Normalise keeps the Ё of ёлка, as its table shows, and only this later step turns it into Е.
    // French, Spanish and Portuguese words are already folded when Normalise returns them.
    EXPECT_EQ(WordText("ru").WheelSpelling("ЁЛКА"), "ЕЛКА");
    EXPECT_EQ(WordText("fr").WheelSpelling("CÆSAR"), "CAESAR");
    EXPECT_EQ(WordText("es").WheelSpelling("AÑO"), "AÑO");
    EXPECT_EQ(WordText("pt").WheelSpelling("PÃO"), "PAO");
    // Each word is tried in each of the listed locales, also in those whose alphabet lacks its
    // letters, so none of these languages may fold a foreign accent by accident.
    for (const char* kept : {"ÇAY", "GÜL", "ŞÄR", "ĄŽUOLAS", "ΑΛΦΑ", "ЇЖАК", "ŐSZ"}) {
        for (const char* locale : {"tr", "de", "lt", "el", "uk", "hu", "az"})
            EXPECT_EQ(WordText(locale).WheelSpelling(kept), kept) << locale;
    }
    // ÉTÉ has three letters and so meets the length limits; its accents alone make it fail, since
    // Normalise would have written ETE.
    EXPECT_FALSE(WordText("fr").IsGameWord("ÉTÉ", 3, 8)) << "a French word file holds folded words only";
    EXPECT_TRUE(WordText("es").IsGameWord("NIÑO", 3, 8));
}

TEST(WordText, RecognisesWordsAlreadyInGameForm) {
    WordText turkish("tr");
    // İĞNE has four letters in six bytes, and it is the letters that are counted. Below, AB fails
    // for its length, while A-B-C has an allowed length and fails for its hyphens.
    EXPECT_TRUE(turkish.IsGameWord("İĞNE", 3, 8));
    EXPECT_FALSE(turkish.IsGameWord("iğne", 3, 8));
    EXPECT_FALSE(turkish.IsGameWord("AB", 3, 8));
    EXPECT_FALSE(turkish.IsGameWord("A-B-C", 3, 8));
}

TEST(WordText, CodePointsRoundTrip) {
    const std::string text = "ΑΛΦΑİĞ";
    std::u32string points = WordText::ToCodePoints(text);
    // Each of the six letters takes two bytes in UTF-8, so a count of bytes would give twelve
    // here.
    EXPECT_EQ(points.size(), 6u);
    EXPECT_EQ(WordText::ToUtf8(points), text);
}
