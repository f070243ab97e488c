#include "engine/platform/Locale.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

const std::string kLithuanian = "L\xC4\xB0";  // L + U+0130

TEST(Locale, MapsEveryLanguageCodeToItsIcuLocale) {
    const std::vector<std::pair<std::string, std::string>> table = {
        {"TR", "tr"}, {"EN", "en"}, {"AZ", "az"}, {"RU", "ru"}, {"ES", "es"}, {"PT", "pt"},  {"YU", "el"},
        {"BU", "bg"}, {kLithuanian, "lt"},        {"MA", "hu"}, {"AL", "de"}, {"FR", "fr"},  {"HL", "nl"},
        {"UK", "uk"},
    };
    ASSERT_EQ(Locale::LanguageCodes().size(), table.size());
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(Locale::LanguageCodes()[i], table[i].first);
        EXPECT_EQ(Locale::IcuNameFor(table[i].first), table[i].second);
    }
    // Plain "LI" is not the Lithuanian code.
    EXPECT_FALSE(Locale::IcuNameFor("LI").has_value());
}

TEST(Locale, UnknownCodeFallsBackToRootWithOneWarning) {
    // The warning is once per run of the program, so each repetition of this test needs its own code.
    static int repetition = 0;
    const std::string code = "X" + std::to_string(++repetition);
    LogCapture log;
    Locale first(code);
    Locale second(code);
    EXPECT_EQ(first.icuName(), "");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("Unknown language code \"" + code + "\""));
    EXPECT_EQ(second.ToUpper("istanbul"), "ISTANBUL");
    EXPECT_LT(second.Compare("apple", "Banana"), 0);
}

TEST(Locale, UpperCasesByLanguage) {
    struct Case {
        std::string code;
        std::string text;
        std::string upper;
    };
    const std::vector<Case> cases = {
        {"TR", "istanbul", "İSTANBUL"},
        {"EN", "istanbul", "ISTANBUL"},
        {"AZ", "istanbul", "İSTANBUL"},
        {"TR", "ılık", "ILIK"},
        {"AL", "straße", "STRASSE"},
        {"EN", "straße", "STRASSE"},
        // Greek drops the accents when it writes capitals; other languages keep them.
        {"YU", "άλφα", "ΑΛΦΑ"},
        {"EN", "άλφα", "ΆΛΦΑ"},
        // Lithuanian writes i with a dot above (i + U+0307) as a plain capital I.
        {kLithuanian, "i\xCC\x87", "I"},
        {"EN", "i\xCC\x87", "I\xCC\x87"},
        {"MA", "őrült", "ŐRÜLT"},
        {"RU", "ёж", "ЁЖ"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Locale::ForLanguage(c.code).ToUpper(c.text), c.upper) << c.code << " " << c.text;
    }
    EXPECT_EQ(Locale::ForLanguage("TR").ToLower("İSTANBUL"), "istanbul");
    EXPECT_EQ(Locale::ForLanguage("TR").ToLower("IRMAK"), "ırmak");
}

TEST(Locale, SortsByTheLanguagesAlphabet) {
    struct Case {
        std::string code;
        std::vector<std::string> sorted;
    };
    const std::vector<Case> cases = {
        // Turkish: dotless ı before i, ç a letter of its own after c.
        {"TR", {"cz", "çam", "dam", "ılık", "ilk"}},
        {"EN", {"çam", "cz", "dam", "ilk", "ılık"}},
        // Lithuanian: y is sorted next to i, before j.
        {kLithuanian, {"ir", "yra", "jau"}},
        {"EN", {"ir", "jau", "yra"}},
        // Hungarian: cs is a letter of its own after c.
        {"MA", {"cukor", "csak", "dal"}},
        {"EN", {"csak", "cukor", "dal"}},
        {"YU", {"άλφα", "βήτα", "γάμμα", "ωμέγα"}},
        // Letter case is a tie-breaker, not the main order as in byte order.
        {"EN", {"apple", "Banana", "cherry"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> words(c.sorted.rbegin(), c.sorted.rend());
        const Locale& locale = Locale::ForLanguage(c.code);
        std::sort(words.begin(), words.end(), [&](const std::string& a, const std::string& b) { return locale.Less(a, b); });
        EXPECT_EQ(words, c.sorted) << c.code;
    }
}

TEST(Locale, OnlyIdenticalTextsCompareEqual) {
    const Locale& en = Locale::ForLanguage("EN");
    EXPECT_EQ(en.Compare("kitap", "kitap"), 0);
    // Precomposed é and e + combining acute are canonically equal for the collator.
    const std::string precomposed = "caf\xC3\xA9";
    const std::string combining = "cafe\xCC\x81";
    EXPECT_NE(en.Compare(precomposed, combining), 0);
    EXPECT_EQ(en.Compare(precomposed, combining), -en.Compare(combining, precomposed));
}

TEST(Locale, SplitsIntoPerceivedLetters) {
    struct Case {
        std::string text;
        std::vector<std::string> letters;
    };
    const std::vector<Case> cases = {
        {"", {}},
        {"kedi", {"k", "e", "d", "i"}},
        {"şöğ", {"ş", "ö", "ğ"}},
        {"cafe\xCC\x81", {"c", "a", "f", "e\xCC\x81"}},
        {"i\xCC\x87" "a", {"i\xCC\x87", "a"}},
        {"ΑΒΓ", {"Α", "Β", "Γ"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Locale::SplitLetters(c.text), c.letters) << c.text;
}

TEST(Locale, MeasuresWordsInSixteenBitUnits) {
    EXPECT_EQ(Locale::Utf16Length(""), 0u);
    EXPECT_EQ(Locale::Utf16Length("kedi"), 4u);
    EXPECT_EQ(Locale::Utf16Length("şeker"), 5u);
    EXPECT_EQ(Locale::Utf16Length("\xF0\x9F\x98\x80"), 2u);  // one emoji, a surrogate pair
}

}  // namespace
}  // namespace engine
