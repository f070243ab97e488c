/*
 * Builds the level captions from a language's "level" texts, adding the number where the caption
 * has one. Each caption function gets its words through Word and returns nothing when one is
 * missing, so the caller can leave its label as designed. The results are strings of their own and
 * survive a change of texts.
 */
#include "ui/LevelCaptions.h"

#include "core/GameTexts.h"

namespace Lexilink::LevelCaptions {

namespace {

// A level caption of a language: none for a code outside the fourteen or a word it leaves out.
std::optional<std::string> Word(std::string_view code, std::string_view key) {
    const std::optional<std::string_view> word = GameTexts::Current().Text(code, "level", key);
    if (!word) return std::nullopt;
    return std::string(*word);
}

// Joins with one space, the number last: "LEVEL" and 12 give "LEVEL 12".
std::string WithNumber(std::string_view word, int number) {
    return std::string(word) + " " + std::to_string(number);
}

}  // namespace

std::optional<std::string> PlayButton(std::string_view code, int gameLevelNumber) {
    const auto word = Word(code, "word");
    if (!word) return std::nullopt;
    return WithNumber(*word, gameLevelNumber);
}

std::optional<std::string> TopBarPrefix(std::string_view code) {
    const auto word = Word(code, "word");
    if (!word) return std::nullopt;
    return *word + " ";
}

std::optional<std::string> LevelRow(std::string_view code, int gameLevelNumber) {
    const auto word = Word(code, "row");
    if (!word) return std::nullopt;
    return WithNumber(*word, gameLevelNumber);
}

std::optional<std::string> CompletedLine(std::string_view code, int gameLevelNumber) {
    const auto word = Word(code, "word");
    const auto completed = Word(code, "completed");
    // Both words are required, so a half-translated line is not returned.
    if (!word || !completed) return std::nullopt;
    return WithNumber(*word, gameLevelNumber) + " " + *completed;
}

std::optional<std::string> NextButton(std::string_view code, int nextGameLevelNumber, bool lastLevel) {
    // After the last level the key changes to "home" and the number is ignored.
    const auto word = Word(code, lastLevel ? "home" : "word");
    if (!word) return std::nullopt;
    if (lastLevel) return *word;
    return WithNumber(*word, nextGameLevelNumber);
}

}  // namespace Lexilink::LevelCaptions
