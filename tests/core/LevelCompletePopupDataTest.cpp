// The level-complete popup's values: packed in the order the popup is shown them, read back by
// name, and a broken row read as safely as it can be.
#include <gtest/gtest.h>

#include <string>

#include "core/LevelCompletePopupData.h"
#include "core/PackInfo.h"

namespace Lexilink {
namespace {

// Each number equals the position its field takes in the packed row, which lets the tests check
// positions with a plain loop. The pack is static because the level keeps a pointer to it that
// must outlive this call.
LevelCompletePopupData EveryFieldDistinct() {
    static PackInfo pack;
    return {.level = ActiveLevel{.packInfo = &pack},
            .alreadyCompleted = true,
            .gamePointsBefore = 2,
            .gamePointsAwarded = 3,
            .categoryCoinsAwarded = 4,
            .categoryCoinsAmountFrom = 5,
            .categoryCoinsAmountTo = 6,
            .extraWordsCoinsAwarded = 7,
            .extraWordsCoinsAmountFrom = 8,
            .extraWordsCoinsAmountTo = 9,
            .lastLevel = true};
}

TEST(LevelCompletePopupData, PacksElevenValuesInTheirPositions) {
    const LevelCompletePopupData data = EveryFieldDistinct();
    const std::vector<std::any> values = data.Pack();
    // A shorter row has to stop the test here, since the lines below index up to position 10. The
    // casts also pin the stored types: any_cast throws unless the type is exactly the one named,
    // so a number must be an int32_t.
    ASSERT_EQ(values.size(), 11u);
    EXPECT_EQ(std::any_cast<ActiveLevel>(values[0]).packInfo, data.level.packInfo);
    EXPECT_TRUE(std::any_cast<bool>(values[1]));
    // Each number field holds its own position, so a swapped pair shows here.
    for (size_t position = 2; position <= 9; ++position)
        EXPECT_EQ(std::any_cast<int32_t>(values[position]), static_cast<int32_t>(position)) << position;
    EXPECT_TRUE(std::any_cast<bool>(values[10]));
}

TEST(LevelCompletePopupData, ReadsBackWhatItPacked) {
    const LevelCompletePopupData data = EveryFieldDistinct();
    const std::optional<LevelCompletePopupData> read = LevelCompletePopupData::Unpack(data.Pack());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->level.packInfo, data.level.packInfo);
    EXPECT_EQ(read->alreadyCompleted, data.alreadyCompleted);
    EXPECT_EQ(read->gamePointsBefore, data.gamePointsBefore);
    EXPECT_EQ(read->gamePointsAwarded, data.gamePointsAwarded);
    EXPECT_EQ(read->categoryCoinsAwarded, data.categoryCoinsAwarded);
    EXPECT_EQ(read->categoryCoinsAmountFrom, data.categoryCoinsAmountFrom);
    EXPECT_EQ(read->categoryCoinsAmountTo, data.categoryCoinsAmountTo);
    EXPECT_EQ(read->extraWordsCoinsAwarded, data.extraWordsCoinsAwarded);
    EXPECT_EQ(read->extraWordsCoinsAmountFrom, data.extraWordsCoinsAmountFrom);
    EXPECT_EQ(read->extraWordsCoinsAmountTo, data.extraWordsCoinsAmountTo);
    EXPECT_EQ(read->lastLevel, data.lastLevel);
}

TEST(LevelCompletePopupData, ARowWithoutTheLevelReadsAsNothing) {
    EXPECT_FALSE(LevelCompletePopupData::Unpack({}));
    std::vector<std::any> values = EveryFieldDistinct().Pack();
    // Only the level is spoiled and the ten other values stay good, yet the whole row is refused:
    // the level is the one value here that has no usable default.
    values[0] = std::string("level");
    EXPECT_FALSE(LevelCompletePopupData::Unpack(values));
}

TEST(LevelCompletePopupData, MissingOrMistypedValuesReadAsDefaults) {
    std::vector<std::any> values = EveryFieldDistinct().Pack();
    values[1] = 1;                    // an int where a bool belongs
    values[3] = std::string("3");     // a text where a number belongs
    values.resize(10);                // no last-level flag
    const std::optional<LevelCompletePopupData> read = LevelCompletePopupData::Unpack(values);
    ASSERT_TRUE(read);
    // The int 1 is not converted to true. A value of the wrong type counts as missing and leaves
    // the field at its default.
    EXPECT_FALSE(read->alreadyCompleted);
    EXPECT_EQ(read->gamePointsAwarded, 0);
    EXPECT_FALSE(read->lastLevel);
    // Values are read by position, so the bad one at 3 shifts nothing: position 2 still gives 2
    // and position 9 still gives 9.
    EXPECT_EQ(read->gamePointsBefore, 2) << "the values around them are still read";
    EXPECT_EQ(read->extraWordsCoinsAmountTo, 9);
}

TEST(LevelCompletePopupData, ChoicesRoundTripAndStrayAnswersAreTold) {
    for (LevelCompleteChoice choice : {LevelCompleteChoice::PlayNext, LevelCompleteChoice::Back}) {
        const std::vector<std::any> values = PackChoice(choice);
        ASSERT_EQ(values.size(), 1u);
        // UnpackChoice answers an optional, and an empty one compares unequal to any choice, so
        // this also proves that an answer was read.
        EXPECT_EQ(UnpackChoice(values), choice);
    }
    // The texts are pinned separately because the round trip above would still pass if both
    // directions changed to other words together.
    EXPECT_EQ(std::any_cast<std::string>(PackChoice(LevelCompleteChoice::PlayNext)[0]), "play_next");
    EXPECT_EQ(std::any_cast<std::string>(PackChoice(LevelCompleteChoice::Back)[0]), "back");

    struct Case {
        const char* name;
        std::vector<std::any> values;
        std::optional<LevelCompleteChoice> expected;
    };
    // Two kinds of failure are kept apart. A row that does not hold exactly one value gives no
    // answer, while a single value that is not a known text gives Unknown.
    const Case cases[] = {
        {"no value", {}, std::nullopt},
        {"two values", {std::string("play_next"), std::string("back")}, std::nullopt},
        {"another text", {std::string("other")}, LevelCompleteChoice::Unknown},
        {"not a text", {3}, LevelCompleteChoice::Unknown},
    };
    for (const Case& c : cases) EXPECT_EQ(UnpackChoice(c.values), c.expected) << c.name;
}

}  // namespace
}  // namespace Lexilink
