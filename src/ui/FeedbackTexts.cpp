#include "ui/FeedbackTexts.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <utility>

#include "core/GameTexts.h"

namespace Lexilink {

namespace {

// Each field with its key in the "feedback" texts.
constexpr std::pair<const char* FeedbackTexts::*, std::string_view> kFields[] = {
    {&FeedbackTexts::alreadyFound, "alreadyFound"},
    {&FeedbackTexts::extraCounted, "extraCounted"},
    {&FeedbackTexts::extraAlreadyCounted, "extraAlreadyCounted"},
    {&FeedbackTexts::notInWordList, "notInWordList"},
    {&FeedbackTexts::tooShort, "tooShort"},
    {&FeedbackTexts::reviewButton, "reviewButton"},
    {&FeedbackTexts::reviewTitle, "reviewTitle"},
    {&FeedbackTexts::levelWords, "levelWords"},
    {&FeedbackTexts::extraWordsFound, "extraWordsFound"},
    {&FeedbackTexts::noExtraWords, "noExtraWords"},
    {&FeedbackTexts::moreWords, "moreWords"},
    {&FeedbackTexts::showMoreWords, "showMoreWords"},
    {&FeedbackTexts::close, "close"},
    {&FeedbackTexts::statisticsButton, "statisticsButton"},
    {&FeedbackTexts::statisticsTitle, "statisticsTitle"},
    {&FeedbackTexts::levelsCompleted, "levelsCompleted"},
    {&FeedbackTexts::wordsFound, "wordsFound"},
    {&FeedbackTexts::extraWords, "extraWords"},
    {&FeedbackTexts::hintsUsed, "hintsUsed"},
    {&FeedbackTexts::coinsEarned, "coinsEarned"},
    {&FeedbackTexts::coinsSpent, "coinsSpent"},
    {&FeedbackTexts::daysPlayed, "daysPlayed"},
    {&FeedbackTexts::dailyStreak, "dailyStreak"},
    {&FeedbackTexts::dailyBestStreak, "dailyBestStreak"},
};
static_assert(std::size(kFields) * sizeof(const char*) == sizeof(FeedbackTexts), "every field has its key");

// The texts of the languages with texts of their own, and under "" the designed ones, as taken
// from the texts in use; taken again once other texts are installed.
struct Taken {
    std::uint64_t generation = 0;
    std::map<std::string, FeedbackTexts, std::less<>> byCode;
};

FeedbackTexts Take(const GameTexts& texts, std::string_view code) {
    FeedbackTexts taken{};
    // Every feedback key has a designed text, and each view ends a whole text held as a
    // std::string or a literal, so its data() is a terminated C string.
    for (const auto& [field, key] : kFields) taken.*field = texts.Text(code, "feedback", key).value_or("").data();
    return taken;
}

}  // namespace

const FeedbackTexts& FeedbackTextsFor(const std::string& languageCode) {
    static std::mutex mutex;
    static Taken taken;
    std::lock_guard lock(mutex);
    const GameTexts& texts = GameTexts::Current();
    if (taken.generation != GameTexts::Generation()) {
        taken.byCode.clear();
        taken.generation = GameTexts::Generation();
    }
    const std::string_view code = texts.Language(languageCode) ? std::string_view(languageCode) : std::string_view();
    auto found = taken.byCode.find(code);
    if (found == taken.byCode.end()) found = taken.byCode.emplace(std::string(code), Take(texts, code)).first;
    return found->second;
}

std::string FormatCount(const char* format, long long number) {
    std::string text = format;
    const size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(number));
    return text;
}

}  // namespace Lexilink
