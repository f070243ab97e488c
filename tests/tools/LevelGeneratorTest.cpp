/*
 * Runs the level generator on small vocabularies and checks the catalogue it returns. SmallEnglish
 * supplies an input that can fill twelve main and three daily levels, and tests change a copy
 * where they need other limits. The results are held against LevelChecks and against promises
 * across levels: distinct wheels and ids, main wheels that never shrink, repeatable text, and a
 * clear failure when there are too few words. The last tests cover the difficulty steps of each
 * language and the choice of long wheels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "LevelChecks.h"
#include "LevelGenerator.h"
#include "WordText.h"

using namespace LexilinkTools;

namespace {

// A small vocabulary with enough letter sets for twelve main levels (3-, 4- and 5-letter
// wheels) and three daily levels (6- and 7-letter wheels), most common first.
GeneratorInput SmallEnglish() {
    GeneratorInput input;
    input.language = FindLanguage("en");
    input.common = {"EAT", "ATE", "TEA", "ARE", "EAR", "ERA", "STOP", "POTS", "TOPS", "SPOT", "POT", "TOP", "OPT",
                    "RATE", "TEAR", "ART", "RAT", "TAR", "LIVE", "EVIL", "VILE", "VEIL", "LIE", "NOTE", "TONE", "TEN",
                    "TON", "NET", "NOT", "MEAT", "TEAM", "MATE", "TAME", "MAT", "DEAR", "READ", "DARE", "RED", "LATE",
                    "TALE", "TEAL", "LET", "SNAP", "PANS", "SPAN", "NAP", "PAN", "SAP", "SPA", "STONE", "NOTES",
                    "ONSET", "TONES", "ONE", "SET", "TOE", "HEART", "EARTH", "HATER", "HEAT", "HATE", "HAT", "THE",
                    "HER", "PLANET", "PLANE", "PLANT", "PANEL", "LANE", "PLAN", "APE", "PEN", "ANT", "TAN",
                    "PLANETS", "PLANES", "PLANTS", "SLANT", "PANELS", "PLANS", "LANES", "PETS", "STEP", "PEST",
                    "MASTER", "STREAM", "TAMERS", "STEAM", "MATES", "TEAMS", "MEATS", "ARM", "SEA", "SEAT", "EAST"};
    // Two lists with different roles: common keeps its frequency order and supplies level words,
    // while accepted is sorted and says which words are valid.
    input.accepted = input.common;
    // Accepted but not common, so the first test can show that such a word never appears in a
    // level.
    input.accepted.push_back("SHIT");
    std::sort(input.accepted.begin(), input.accepted.end());
    input.maxLevels = 12;
    // With the minimum equal to the maximum, the generator must make exactly twelve levels or
    // fail.
    input.minLevels = 12;
    input.dailyLevels = 3;
    input.minDailyLevels = 3;
    input.tries = 8;
    return input;
}

}  // namespace

TEST(LevelGenerator, MakesSoundLevelsWithDistinctWheelsThatGrowHarder) {
    GeneratorInput input = SmallEnglish();
    GeneratorOutput output;
    std::string error;
    ASSERT_TRUE(LevelGenerator::Generate(input, output, error)) << error;
    ASSERT_EQ(output.main.size(), 12u);
    ASSERT_EQ(output.daily.size(), 3u);

    std::unordered_set<std::string> accepted(input.accepted.begin(), input.accepted.end());
    std::set<std::u32string> letterSets;
    std::set<std::string> ids;
    size_t previousWheel = 0;
    // Main and daily levels share the two sets, so a wheel or id used in one list may not come
    // back in the other.
    for (const std::vector<LevelFile>* levels : {&output.main, &output.daily}) {
        for (const LevelFile& level : *levels) {
            EXPECT_TRUE(LevelChecks::Check(level, &accepted).empty()) << level.id;
            std::u32string key = WordText::ToCodePoints(level.letters);
            // Sorting makes wheels with the same letters equal whatever their order: EAT and TEA
            // both become AET. Repeated letters stay in the key.
            std::sort(key.begin(), key.end());
            EXPECT_TRUE(letterSets.insert(key).second) << level.id << " repeats a wheel";
            EXPECT_TRUE(ids.insert(level.id).second);
            EXPECT_GE(level.words.size(), 3u) << level.id;
            for (const LevelWord& w : level.words) EXPECT_NE(w.word, "SHIT") << "a word that is not common became a level word";
            // Only main levels are held to growing wheels. Equal sizes are allowed, and starting
            // from 0 lets the first level pass.
            if (levels == &output.main) {
                EXPECT_GE(key.size(), previousWheel) << level.id << " has a smaller wheel than the level before";
                previousWheel = key.size();
            }
        }
    }
    EXPECT_EQ(output.main.front().id, "en-0001");
    EXPECT_EQ(output.daily.back().id, "en-d-003");
    // Sizes are taken in code points, since a letter outside ASCII fills several bytes in the
    // string.
    EXPECT_EQ(WordText::ToCodePoints(output.main.front().letters).size(), 3u);
    EXPECT_EQ(WordText::ToCodePoints(output.main.back().letters).size(), 5u);
}

TEST(LevelGenerator, SameInputsGiveTheSameBytes) {
    GeneratorOutput first, second;
    std::string error;
    ASSERT_TRUE(LevelGenerator::Generate(SmallEnglish(), first, error)) << error;
    // Each run gets a newly built input and its own output, so nothing carries over through the
    // arguments.
    ASSERT_TRUE(LevelGenerator::Generate(SmallEnglish(), second, error)) << error;
    ASSERT_EQ(first.main.size(), second.main.size());
    for (size_t i = 0; i < first.main.size(); ++i) EXPECT_EQ(first.main[i].ToText(), second.main[i].ToText());
}

TEST(LevelGenerator, FailsWhenTheWordsCannotFillTheCatalogue) {
    GeneratorInput input = SmallEnglish();
    // Both limits rise together so that the minimum does not exceed the maximum. The vocabulary is
    // far too small for 200 levels, and the message must say that main levels fell short.
    input.maxLevels = 200;
    input.minLevels = 200;
    GeneratorOutput output;
    std::string error;
    EXPECT_FALSE(LevelGenerator::Generate(input, output, error));
    EXPECT_NE(error.find("main levels could be made"), std::string::npos) << error;
}

TEST(LevelGenerator, DifficultyFollowsTheLanguagesThresholds) {
    // Both codes must be known to FindLanguage, whose pointer is dereferenced at once.
    const Language& turkish = *FindLanguage("tr");
    const Language& russian = *FindLanguage("ru");
    EXPECT_LE(LevelGenerator::StepFor(1, turkish).letters, 5);
    // Neighbouring numbers pin the exact switch: Turkish goes from six to seven letters between
    // 104 and 105, and Russian from seven to eight between 904 and 905.
    EXPECT_EQ(LevelGenerator::StepFor(104, turkish).letters, 6);
    EXPECT_EQ(LevelGenerator::StepFor(105, turkish).letters, 7);
    EXPECT_EQ(LevelGenerator::StepFor(535, turkish).letters, 8);
    EXPECT_EQ(LevelGenerator::StepFor(96, russian).letters, 7);
    EXPECT_EQ(LevelGenerator::StepFor(904, russian).letters, 7);
    EXPECT_EQ(LevelGenerator::StepFor(905, russian).letters, 8);
    // The word count grows as well, from 3 at the first level to 12 at level 2200.
    EXPECT_EQ(LevelGenerator::StepFor(1, turkish).words, 3);
    EXPECT_EQ(LevelGenerator::StepFor(2200, turkish).words, 12);
}

TEST(LevelGenerator, LongWheelsHoldAWordOfAllTheirLettersSevenLetterOnesWhenTheEightsRunOut) {
    // A language whose levels all ask for eight letters; its only eight-letter words are rare.
    Language language = *FindLanguage("en");
    // The language is a local copy, so these thresholds leave the entry that FindLanguage returned
    // unchanged. The input keeps a pointer to the copy, which must therefore outlive Generate.
    language.sevenLetterFrom = 1;
    language.eightLetterFrom = 1;
    GeneratorInput input;
    input.language = &language;
    input.common = {"PLANETS", "MASTERS", "STAMPER", "PLAN", "NET", "TEN", "PET", "SET", "ANT", "TAN", "PAN", "NAP",
                    "SAP", "SPA", "LAP", "PAL", "TAP", "PAT", "APT", "MAST", "STEM", "TERM", "MASTER", "STREAM",
                    "TAMERS", "ARMS", "RAMS", "MARS", "SEAM", "MATE", "MEAT", "TEAM", "TAME", "RATE", "STAR", "RATS",
                    "PLANE", "PLANT", "SLANT", "PANEL", "LANES", "PETAL", "LEAPT", "PLATE", "STAMP", "TAMPS",
                    "TRAMP", "PRAM", "RAMP", "PERM", "TEMP", "TAMPER"};
    input.accepted = input.common;
    // TRAMPLES may be a wheel's full-length word though it is not common; PLANTERS may not.
    for (const char* rare : {"TRAMPLES", "PLANTERS"}) input.accepted.push_back(rare);
    // Only TRAMPLES is listed here, so it can fill an eight-letter wheel; PLANTERS is merely
    // accepted and must not appear.
    input.fullLengthWords = {"TRAMPLES"};
    std::sort(input.accepted.begin(), input.accepted.end());
    input.minLevels = 1;
    // No daily levels are asked for, so a shortage of them cannot make the run fail.
    input.dailyLevels = 0;
    input.minDailyLevels = 0;
    input.tries = 4;

    GeneratorOutput output;
    std::string error;
    ASSERT_TRUE(LevelGenerator::Generate(input, output, error)) << error;
    // Common holds three seven-letter words, PLANETS, MASTERS and STAMPER, and one eight-letter
    // word is allowed, which gives the expected sizes 7, 7, 7, 8.
    std::vector<size_t> wheels;
    for (const LevelFile& level : output.main) {
        const size_t wheel = WordText::ToCodePoints(level.letters).size();
        wheels.push_back(wheel);
        bool full = false;
        for (const LevelWord& w : level.words) {
            // A level word is spelled from the wheel, so one as long as the wheel uses each of its
            // letters.
            full = full || WordText::ToCodePoints(w.word).size() == wheel;
            EXPECT_NE(w.word, "PLANTERS") << level.id;
        }
        EXPECT_TRUE(full) << level.id << " (" << level.letters << ") has no word of all its letters";
    }
    // The common seven-letter wheels first, then the rarer eight-letter word, and no wheel of PLANTERS.
    EXPECT_EQ(wheels, (std::vector<size_t>{7, 7, 7, 8}));
}
