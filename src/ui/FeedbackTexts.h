// The texts of the word feedback line, the level's word review and the statistics page, in
// the fourteen languages. `{0}` in a format stands for a number.
#pragma once

#include <string>

namespace Lexilink {

struct FeedbackTexts {
    // Why a spelled word was not taken.
    const char* alreadyFound;
    const char* extraCounted;
    const char* extraAlreadyCounted;
    const char* notInWordList;
    const char* tooShort;
    // The word review after a level.
    const char* reviewButton;
    const char* reviewTitle;
    const char* levelWords;
    const char* extraWordsFound;
    const char* noExtraWords;
    // Format: how many more words the wheel could spell, as a count after a colon, which reads
    // right for any number in every language.
    const char* moreWords;
    const char* showMoreWords;
    const char* close;
    // The statistics page.
    const char* statisticsButton;
    const char* statisticsTitle;
    const char* levelsCompleted;
    const char* wordsFound;
    const char* extraWords;
    const char* hintsUsed;
    const char* coinsEarned;
    const char* coinsSpent;
    const char* daysPlayed;
    const char* dailyStreak;
    const char* dailyBestStreak;
};

// The texts of a language code, the "feedback" of its texts file; the designed English ones for
// a code outside the fourteen or a language without texts of its own. They end when other
// texts are installed.
const FeedbackTexts& FeedbackTextsFor(const std::string& languageCode);

// The format with `{0}` replaced by the number.
std::string FormatCount(const char* format, long long number);

}  // namespace Lexilink
