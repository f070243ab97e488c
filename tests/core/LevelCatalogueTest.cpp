/*
 * Checks how level files become numbered levels and how word files become the set of accepted
 * words. The level tests fill packs with small JSON files, let CreateCategoryLevelDatas build
 * LevelDatas from them, then read numbers, positions and ids. The word tests send text through
 * LoadWordFile, which splits it into lines and normalises them by the given TextRules before they
 * reach a WordSet. A log capture has to exist before the call it watches.
 */
#include <gtest/gtest.h>

#include "core/LevelCatalogue.h"
#include "engine/core/Log.h"
#include "engine/platform/Locale.h"

using namespace Lexilink;

namespace {

// An id is the name followed by a zero-based place, so Category("A", 3) holds A0, A1 and A2. Only
// levelFiles is filled; LevelDatas is left for the catalogue call.
CategoryInfo Category(const std::string& name, int levels) {
    CategoryInfo category;
    category.displayName = name;
    for (int i = 0; i < levels; ++i)
        category.levelFiles.push_back(TextAsset::FromText(R"({"id":")" + name + std::to_string(i) + R"("})"));
    return category;
}

}  // namespace

TEST(LevelCatalogue, NumbersLevelsThroughPacksAndCategories) {
    std::vector<PackInfo> packs(2);
    packs[0].categoryInfos = {Category("A", 3), Category("EMPTY", 0), Category("B", 2)};
    packs[1].categoryInfos = {Category("C", 2)};
    LevelCatalogue::CreateCategoryLevelDatas(packs, nullptr);

    // Numbers count from 1 in three scopes: B's first level is 4 in the game and in its pack but 1
    // in its category, while C's first is 6, 1 and 1. The empty category uses up no number.
    std::vector<int> game, pack, category;
    for (const auto& p : packs)
        for (const auto& c : p.categoryInfos)
            for (const auto& l : c.LevelDatas) {
                game.push_back(l.GameLevelNumber);
                pack.push_back(l.PackLevelNumber);
                category.push_back(l.CategoryLevelNumber);
                EXPECT_FALSE(l.isLoaded());
            }
    EXPECT_EQ(game, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(pack, (std::vector<int>{1, 2, 3, 4, 5, 1, 2}));
    EXPECT_EQ(category, (std::vector<int>{1, 2, 3, 1, 2, 1, 2}));
    const LevelData& last = packs[1].categoryInfos[0].LevelDatas[1];
    EXPECT_EQ(last.PackIndex, 1);
    EXPECT_EQ(last.CategoryIndex, 0);
    EXPECT_EQ(last.LevelIndex, 1);
    EXPECT_TRUE(packs[0].categoryInfos[1].LevelDatas.empty());
}

TEST(LevelCatalogue, NullEntryKeepsItsPlaceAndIsLogged) {
    std::vector<PackInfo> packs(1);
    packs[0].categoryInfos = {Category("SKY_LEVEL2", 3)};
    packs[0].categoryInfos[0].levelFiles[1] = TextAsset();
    engine::LogCapture log;
    LevelCatalogue::CreateCategoryLevelDatas(packs, nullptr);
    EXPECT_TRUE(log.Contains("Null level file in category: SKY_LEVEL2", engine::LogLevel::Error));
    const auto& levels = packs[0].categoryInfos[0].LevelDatas;
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_FALSE(levels[1].IsPlayable());
    // The null entry still takes number 2, so one bad file does not shift the levels after it.
    EXPECT_EQ(levels[2].GameLevelNumber, 3);
    // This is the name SKY_LEVEL2 followed by index 2, not a level 22.
    EXPECT_EQ(levels[2].Id(), "SKY_LEVEL22");
}

TEST(LevelCatalogue, WordFileLineEndsTrimmingAndUpperCasing) {
    TextRules rules;
    WordSet unix, windows;
    LevelCatalogue::LoadWordFile(TextAsset::FromText("cat\n  dog \nçay"), rules, unix);
    // The lone \r inside the last word is dropped rather than ending a line, so the word still
    // loads as ÇAY.
    LevelCatalogue::LoadWordFile(TextAsset::FromText("cat\r\n  dog \r\nç\ray\r\n"), rules, windows);
    for (const WordSet* set : {&unix, &windows}) {
        EXPECT_TRUE(set->Contains("CAT"));
        EXPECT_TRUE(set->Contains("DOG"));
        EXPECT_TRUE(set->Contains("ÇAY"));
        EXPECT_FALSE(set->Contains("cat"));
    }
    EXPECT_EQ(unix.size(), 3u);
    EXPECT_EQ(windows.size(), 4u) << "the final empty line adds the empty word";
}

TEST(LevelCatalogue, LanguageUpperCasingIsUsed) {
    TextRules turkish;
    // Any word but istanbul comes back as "?", so KALE is found below only if it was stored
    // without calling toUpper.
    turkish.toUpper = [](std::string_view w) { return std::string(w == "istanbul" ? "İSTANBUL" : "?"); };
    WordSet words;
    LevelCatalogue::LoadWordFile(TextAsset::FromText("istanbul\nKALE"), turkish, words);
    EXPECT_TRUE(words.Contains("İSTANBUL"));
    EXPECT_TRUE(words.Contains("KALE")) << "ASCII capitals need no upper-casing";
}

TEST(LevelCatalogue, WordFilesAreFoldedAsTheLanguagesWheelsWriteLetters) {
    // Wheels show CAFE, so the word file's CAFÉ must be found as CAFE; German and Turkish keep
    // their letters, Russian keeps Ё in accepted words.
    struct Case {
        const char* code;
        const char* file;
        const char* expected;
    };
    for (const Case& c : {Case{"FR", "café\nÉCOLE\nœuvre", "CAFE ECOLE OEUVRE"}, Case{"ES", "niño\nPINGÜINO\ncanción", "NIÑO PINGUINO CANCION"},
                          Case{"PT", "açúcar\nMÃE", "ACUCAR MAE"}, Case{"AL", "grün\nBÄR", "GRÜN BÄR"},
                          Case{"TR", "çay\nGÜL", "ÇAY GÜL"}, Case{"RU", "ёлка\nЁЖИК", "ЁЛКА ЁЖИК"}}) {
        engine::Locale locale(c.code);
        WordSet words;
        LevelCatalogue::LoadWordFile(TextAsset::FromText(c.file), TextRules::FromLocale(locale), words);
        std::string expected = c.expected;
        for (size_t start = 0; start < expected.size();) {
            size_t end = expected.find(' ', start);
            if (end == std::string::npos) end = expected.size();
            EXPECT_TRUE(words.Contains(expected.substr(start, end - start))) << c.code << ": " << expected.substr(start, end - start);
            start = end + 1;
        }
    }
}

TEST(LevelCatalogue, DuplicateWordWarnings) {
    TextRules rules;
    WordSet words;
    {
        engine::LogCapture log;
        // The set starts empty, so the one warning comes from the second HOUSE within the same
        // file.
        LevelCatalogue::LoadWordFile(TextAsset::FromText("HOUSE\nHOUSE"), rules, words);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
        EXPECT_TRUE(log.Contains("[GameController] Word File contains a duplicate word: HOUSE"));
    }
    {
        engine::LogCapture log;
        // The set still holds HOUSE from the block above. Neither a word known from an earlier
        // load nor a repeat in another case warns, and the size stays 1.
        LevelCatalogue::LoadWordFile(TextAsset::FromText("HOUSE\nhouse"), rules, words);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
        EXPECT_EQ(words.size(), 1u);
    }
}

TEST(WordSet, GrowsAndKeepsEveryWord) {
    WordSet set;
    for (int i = 0; i < 5000; ++i) EXPECT_TRUE(set.Insert("W" + std::to_string(i)));
    EXPECT_FALSE(set.Insert("W42"));
    EXPECT_EQ(set.size(), 5000u);
    for (int i = 0; i < 5000; ++i) ASSERT_TRUE(set.Contains("W" + std::to_string(i)));
    EXPECT_FALSE(set.Contains("W5000"));
    // The empty word counts as missing until it is inserted, so an unused slot must not pass for
    // it.
    EXPECT_FALSE(set.Contains(""));
    set.Insert("");
    EXPECT_TRUE(set.Contains(""));
    // Words too long for a slot's length field are kept too.
    const std::string huge(70'000, 'A');
    // The two long words differ only in their last byte, so a match has to compare the full text,
    // not just the length or the beginning.
    std::string other = huge;
    other.back() = 'B';
    EXPECT_TRUE(set.Insert(huge));
    EXPECT_FALSE(set.Insert(huge));
    EXPECT_TRUE(set.Contains(huge));
    EXPECT_FALSE(set.Contains(other));
    EXPECT_FALSE(set.Contains(huge.substr(0, 65'535)));
    EXPECT_EQ(set.size(), 5002u);
}
