/*
 * Keeps counters and day numbers for each language in the preference store and joins them with the
 * level records in one summary. The writing methods use the stored language while Summary reads
 * the one it is given; they meet through the names that Key builds. Without a platform there is no
 * store: the writers do nothing and Summary returns just what it counted from the records.
 */
#include "core/PlayerStatistics.h"

#include <unordered_map>

#include "core/GameController.h"
#include "core/LevelData.h"
#include "core/LevelSaveData.h"
#include "engine/platform/Platform.h"

namespace Lexilink {

namespace {

// The hour the daily puzzle is released; a puzzle day starts then.
constexpr int kDailyReleaseHour = 20;

engine::Preferences* Prefs() {
    engine::Platform* platform = engine::Platform::Current();
    return platform ? &platform->prefs() : nullptr;
}

// Summary spells these names out again, so a change here has to be made there too, or the count
// reads as zero.
const char* CounterName(PlayerStatistics::Counter counter) {
    switch (counter) {
        case PlayerStatistics::Counter::ExtraWords: return "ExtraWords";
        case PlayerStatistics::Counter::Hints: return "Hints";
        case PlayerStatistics::Counter::CoinsEarned: return "CoinsEarned";
        case PlayerStatistics::Counter::CoinsSpent: return "CoinsSpent";
    }
    return "";
}

int64_t Stored(engine::Preferences& prefs, const std::string& key) {
    // Counts are non-negative; a damaged or hand-edited value counts from zero again.
    const int64_t value = prefs.GetInt(key, 0);
    return value < 0 ? 0 : value;
}

// Days since 1970 of the local calendar, shifted back by `hours` (a day that starts at that hour).
int64_t DayNumber(int hours) {
    engine::Platform* platform = engine::Platform::Current();
    if (!platform) return 0;
    const engine::LocalDateTime now = platform->clock().Now();
    // With 20 hours taken off, 19:59 on day 100 still belongs to puzzle day 99 and 20:00 begins
    // day 100.
    const int64_t local = now.utcSeconds + now.utcOffsetSeconds - int64_t{hours} * 3600;
    // Integer division rounds towards zero, so negative times are shifted first to round down: -1
    // second gives day -1, not 0.
    return local >= 0 ? local / 86400 : (local - 86399) / 86400;
}

}  // namespace

std::string PlayerStatistics::StoredLanguage() {
    engine::Preferences* prefs = Prefs();
    return prefs && prefs->HasKey("Language") ? prefs->GetString("Language") : std::string("TR");
}

std::string PlayerStatistics::Key(const std::string& languageCode, const char* name) {
    return "Stats_" + languageCode + "_" + name;
}

void PlayerStatistics::Add(Counter counter, int64_t amount) {
    engine::Preferences* prefs = Prefs();
    // Amounts of zero or less are ignored, so a counter cannot fall.
    if (!prefs || amount <= 0) return;
    const std::string key = Key(StoredLanguage(), CounterName(counter));
    const int64_t total = Stored(*prefs, key) + amount;
    // The sum is made in 64 bits and capped, because the store takes 32. A wrapped total would be
    // negative, and Stored would read it as zero.
    prefs->SetInt(key, static_cast<int32_t>(total > INT32_MAX ? INT32_MAX : total));
    prefs->Save();
}

void PlayerStatistics::MarkDayPlayed() {
    engine::Preferences* prefs = Prefs();
    if (!prefs) return;
    const std::string language = StoredLanguage();
    const std::string lastKey = Key(language, "LastDay");
    const int64_t today = DayNumber(0);
    // HasKey comes first so that a missing entry is not mistaken for a day number.
    if (prefs->HasKey(lastKey) && prefs->GetInt(lastKey) == today) return;
    prefs->SetInt(lastKey, static_cast<int32_t>(today));
    const std::string daysKey = Key(language, "Days");
    prefs->SetInt(daysKey, static_cast<int32_t>(Stored(*prefs, daysKey) + 1));
    prefs->Save();
}

void PlayerStatistics::DailyPuzzleCompleted() {
    engine::Preferences* prefs = Prefs();
    if (!prefs) return;
    const std::string language = StoredLanguage();
    const std::string dayKey = Key(language, "DailyDay"), streakKey = Key(language, "DailyStreak"),
                      bestKey = Key(language, "DailyBest");
    const int64_t day = DayNumber(kDailyReleaseHour);
    const bool known = prefs->HasKey(dayKey);
    const int64_t last = known ? prefs->GetInt(dayKey) : 0;
    if (known && last == day) return;
    // With a streak of 4 last extended on day 99, a puzzle on day 100 makes it 5, and one on day
    // 102 starts again at 1.
    const int64_t streak = known && last == day - 1 ? Stored(*prefs, streakKey) + 1 : 1;
    prefs->SetInt(dayKey, static_cast<int32_t>(day));
    prefs->SetInt(streakKey, static_cast<int32_t>(streak));
    if (streak > Stored(*prefs, bestKey)) prefs->SetInt(bestKey, static_cast<int32_t>(streak));
    prefs->Save();
}

StatisticsSummary PlayerStatistics::Summary(GameController& game, const std::string& languageCode) {
    StatisticsSummary summary;
    // The catalogue's levels by id, to count the records of this language's levels only.
    std::unordered_map<std::string, const LevelData*> levels;
    // Should two levels share an id, emplace keeps the first. The pointers lead into the catalogue
    // and are used only within this call.
    for (const PackInfo& pack : game.packInfos)
        for (const CategoryInfo& category : pack.categoryInfos)
            for (const LevelData& level : category.LevelDatas) levels.emplace(level.Id(), &level);
    for (const auto& [id, record] : game.levelSaveDatas.entries()) {
        const auto found = levels.find(id);
        if (found == levels.end() || !record) continue;
        const LevelData& level = *found->second;
        // A completed level counts all its words, whatever its found list holds. With 10 words and
        // 3 found again in a replay, the level adds 13.
        if (record->completed) {
            ++summary.levelsCompleted;
            summary.wordsFound += static_cast<int64_t>(level.Words().size());
        }
        // Words of an attempt still under way (a replay of a completed level too).
        for (const std::string& word : record->foundWords)
            if (level.GetLevelWordData(word)) ++summary.wordsFound;
    }
    engine::Preferences* prefs = Prefs();
    if (!prefs) return summary;
    summary.extraWordsFound = Stored(*prefs, Key(languageCode, "ExtraWords"));
    summary.hintsUsed = Stored(*prefs, Key(languageCode, "Hints"));
    summary.coinsEarned = Stored(*prefs, Key(languageCode, "CoinsEarned"));
    summary.coinsSpent = Stored(*prefs, Key(languageCode, "CoinsSpent"));
    summary.daysPlayed = Stored(*prefs, Key(languageCode, "Days"));
    summary.dailyBestStreak = Stored(*prefs, Key(languageCode, "DailyBest"));
    // A streak whose last puzzle is older than the day before is broken.
    const std::string dayKey = Key(languageCode, "DailyDay");
    // A streak that ended on day 99 is still shown on day 100; from day 101 the field keeps its
    // default of 0.
    if (prefs->HasKey(dayKey) && prefs->GetInt(dayKey) >= DayNumber(kDailyReleaseHour) - 1)
        summary.dailyStreak = Stored(*prefs, Key(languageCode, "DailyStreak"));
    return summary;
}

}  // namespace Lexilink
