// The player's statistics per language. What the save file holds is counted from it (levels
// completed, the words of those levels); what it forgets when a level is completed and reset
// (extra words, hints, coins moved) and what nothing else records (days played, the daily puzzle
// streak) is kept in the preference store under "Stats_<code>_…" keys, written as it changes.
#pragma once

#include <cstdint>
#include <string>

namespace Lexilink {

class GameController;

struct StatisticsSummary {
    int64_t levelsCompleted = 0;
    int64_t wordsFound = 0;
    int64_t extraWordsFound = 0;
    int64_t hintsUsed = 0;
    int64_t coinsEarned = 0;
    int64_t coinsSpent = 0;
    int64_t daysPlayed = 0;
    int64_t dailyStreak = 0;
    int64_t dailyBestStreak = 0;
};

class PlayerStatistics {
public:
    enum class Counter { ExtraWords, Hints, CoinsEarned, CoinsSpent };

    // Adds to a counter of the stored language ("Language", "TR" when none is stored).
    static void Add(Counter counter, int64_t amount);
    // Counts today as a day played, once per calendar day.
    static void MarkDayPlayed();
    // A daily puzzle was completed: the streak grows when the previous one was the day before,
    // stays on a second puzzle of the same day and starts again at 1 after a gap. Puzzle days
    // run from one 20:00 release to the next.
    static void DailyPuzzleCompleted();

    // The statistics of a language, from the controller's records and catalogue (those of its
    // scene's language) and the preference store.
    static StatisticsSummary Summary(GameController& game, const std::string& languageCode);

    // The stored language code.
    static std::string StoredLanguage();
    static std::string Key(const std::string& languageCode, const char* name);
};

}  // namespace Lexilink
