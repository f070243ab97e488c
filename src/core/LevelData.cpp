/*
 * Turns the text of a level file into words, wheel letters and board size, and decides whether the
 * level can be played. The getters go through EnsureParsed, so the first read of any of them runs
 * ParseLevelFile and later reads use the stored result. Parsing refuses a file at the first fault
 * it meets; LimitFault then judges the complete level, and only when it finds nothing is the level
 * marked playable. The lookups return pointers into the stored words.
 */
#include "core/LevelData.h"

#include <algorithm>
#include <unordered_map>

#include "engine/platform/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/Locale.h"
#include "core/LevelLimits.h"

namespace Lexilink {

// Without rules, words of equal length are ordered by a default TextRules.
LevelData::LevelData(std::string levelFileContents)
    : levelFile_(TextAsset::FromText(std::move(levelFileContents))) {}

LevelData::LevelData(TextAsset levelFile, std::shared_ptr<const TextRules> rules)
    : levelFile_(std::move(levelFile)), rules_(std::move(rules)) {}

std::string LevelData::Origin() const {
    std::string where = "level file " + std::to_string(LevelIndex) + " of category \"" + CategoryName + "\"";
    if (!levelFile_.isNull() && !levelFile_.name().empty()) where += " (" + levelFile_.name() + ")";
    return where;
}

void LevelData::ParseLevelFile() {
    // Set before any early return, so a bad file is read and logged once, not again at every
    // getter.
    isLoaded_ = true;
    playable_ = false;
    // Parsing again invalidates the references from Words and the pointers from GetLevelWordData.
    words_.clear();
    const auto& text = levelFile_.text();
    if (!text) {
        engine::Log::Error("[LevelData] No text for " + Origin());
        return;
    }
    // Checked before parsing, so an oversized file costs no parse. Exactly 262144 bytes still
    // passes.
    if (text->size() > LevelLimits::kMaxLevelFileBytes) {
        engine::Log::Error("[LevelData] " + Origin() + " is " + std::to_string(text->size()) +
                           " bytes long, more than the " + std::to_string(LevelLimits::kMaxLevelFileBytes) +
                           " a level file may have");
        return;
    }
    auto root = engine::Json::Parse(*text, Origin());
    if (!root) {
        engine::Log::Error("[LevelData] " + Origin() + " cannot be parsed");
        return;
    }
    if (!root->is_object()) {
        engine::Log::Error("[LevelData] " + Origin() + " is not a JSON object");
        return;
    }
    id_ = engine::Json::GetString(*root, "id");
    levelType_ = static_cast<Type>(engine::Json::GetInt(*root, "type"));
    letters_ = engine::Json::GetString(*root, "letters");
    auto wordsIt = root->find("words");
    // Only a "words" of the wrong type is refused here; a level that ends up with no words is
    // refused by LimitFault.
    if (wordsIt != root->end() && !wordsIt->is_array()) {
        engine::Log::Error("[LevelData] " + Origin() + ": \"words\" is not an array");
        return;
    }
    const engine::JsonValue& wordList = engine::Json::GetArray(*root, "words");
    if (wordList.size() > static_cast<size_t>(LevelLimits::kMaxWords)) {
        engine::Log::Error("[LevelData] " + Origin() + " has " + std::to_string(wordList.size()) +
                           " words, more than the " + std::to_string(LevelLimits::kMaxWords) + " a level may have");
        return;
    }
    for (const auto& word : wordList) {
        // A word that cannot be spelled would leave the level unfinishable for good.
        if (!word.is_object() || !word.contains("word") || !word["word"].is_string() || word["word"].get<std::string>().empty()) {
            // Invalid UTF-8 is replaced because a strict dump would throw while the error is being
            // logged.
            engine::Log::Error("[LevelData] " + Origin() + ": a word entry without the word's text (" +
                               word.dump(-1, ' ', false, engine::JsonValue::error_handler_t::replace).substr(0, 80) + ")");
            // Drops the words already read, so a refused level does not show part of its list.
            words_.clear();
            return;
        }
        words_.emplace_back(word, levelType_);
    }

    static const TextRules kCodePointOrder;
    const TextRules& rules = rules_ ? *rules_ : kCodePointOrder;
    // Shorter words come first, and the rules order those of equal length. The lookups below
    // return the first match in this order. The sort is not stable, so words that compare equal
    // may land either way round.
    std::sort(words_.begin(), words_.end(), [&rules](const WordData& a, const WordData& b) {
        if (a.Length() != b.Length()) return a.Length() < b.Length();
        return rules.Compare(a.Word, b.Word) < 0;
    });
    if (levelType_ == Type::Grid) {
        boardRows_ = engine::Json::GetInt(*root, "rowCount");
        boardCols_ = engine::Json::GetInt(*root, "colCount");
    }
    // Runs last because it reads the letters, words and board size together. A level refused here
    // keeps its words, so a filled list does not mean it can be played; IsPlayable tells that.
    if (const std::string fault = LimitFault(); !fault.empty()) {
        engine::Log::Error("[LevelData] " + Origin() + " cannot be played: " + fault);
        return;
    }
    playable_ = true;
}

// Why the parsed level cannot be played, or empty when it can.
std::string LevelData::LimitFault() const {
    using namespace LevelLimits;
    if (words_.empty()) return "it has no words";
    // Converted to UTF-16 because the limits and the word lengths count those units, not UTF-8
    // bytes.
    const std::u16string wheel = Utf16::FromUtf8(letters_);
    if (wheel.size() > static_cast<size_t>(kMaxWheelLetters))
        return "its wheel has " + std::to_string(wheel.size()) + " letters, more than " + std::to_string(kMaxWheelLetters);
    if (levelType_ == Type::Grid && (boardRows_ < 0 || boardCols_ < 0 || boardRows_ > kMaxBoardSide || boardCols_ > kMaxBoardSide))
        return "its board of " + std::to_string(boardRows_) + " x " + std::to_string(boardCols_) +
               " is outside 0 ... " + std::to_string(kMaxBoardSide) + " a side";
    std::unordered_map<char16_t, int> onWheel;
    for (char16_t letter : wheel) ++onWheel[letter];
    for (const WordData& word : words_) {
        if (word.Length() > kMaxWordLength)
            return "the word \"" + word.Word.substr(0, 40) + "...\" has " + std::to_string(word.Length()) +
                   " letters, more than " + std::to_string(kMaxWordLength);
        // Each letter of the wheel is used at most once in a word: a word that needs a letter more
        // often than the wheel has it can never be spelled, and the level never finished.
        std::unordered_map<char16_t, int> needed;
        // With the wheel "TEA", the word "TEE" fails at its second E: needed rises to 2 while the
        // wheel has 1. A letter absent from the wheel is looked up as 0, so its first use fails.
        // Units are compared exactly, so "e" does not match "E".
        for (char16_t letter : word.Letters())
            if (++needed[letter] > onWheel[letter])
                return "the word \"" + word.Word + "\" needs the letter \"" + Utf16::ToUtf8(std::u16string(1, letter)) +
                       "\" more often than the wheel \"" + letters_ + "\" has it";
        // The remaining checks concern squares on a board, which only grid levels have.
        if (levelType_ != Type::Grid) continue;
        // Measured against the largest board, not this level's own size: 0 to 63 pass.
        const auto outside = [](int32_t index) { return index < 0 || index >= kMaxBoardSide; };
        if (outside(word.BoardRowStartIndex) || outside(word.BoardColStartIndex))
            return "the word \"" + word.Word + "\" starts at (" + std::to_string(word.BoardRowStartIndex) + ", " +
                   std::to_string(word.BoardColStartIndex) + "), beyond any board";
        if (word.CoinIndices && word.CoinIndices->size() > static_cast<size_t>(kMaxWordLength))
            return "the word \"" + word.Word + "\" lists " + std::to_string(word.CoinIndices->size()) + " coin squares";
    }
    return {};
}

bool LevelData::IsPlayable() const { EnsureParsed(); return playable_; }
const std::string& LevelData::Id() const { EnsureParsed(); return id_; }
LevelData::Type LevelData::LevelType() const { EnsureParsed(); return levelType_; }
const std::string& LevelData::Letters() const { EnsureParsed(); return letters_; }
const std::vector<WordData>& LevelData::Words() const { EnsureParsed(); return words_; }
int32_t LevelData::BoardRows() const { EnsureParsed(); return boardRows_; }
int32_t LevelData::BoardCols() const { EnsureParsed(); return boardCols_; }
int32_t LevelData::LetterCount() const { return static_cast<int32_t>(engine::Locale::Utf16Length(Letters())); }

const WordData* LevelData::GetLevelWordData(const std::string& word) const {
    // The comparison is exact, so the caller must pass the word in the same letter case as the
    // level holds it.
    for (const auto& w : Words())
        if (w.Word == word) return &w;
    return nullptr;
}

// Where two words cross, both cover the square, and the direction picks between them.
const WordData* LevelData::GetLevelWordData(bool isVertical, int32_t row, int32_t col) const {
    for (const auto& w : Words())
        if (w.IsVerticalOnBoard == isVertical && w.Covers(row, col)) return &w;
    return nullptr;
}

const WordData* LevelData::GetLevelWordData(int32_t row, int32_t col, int32_t& letterIndex) const {
    for (const auto& w : Words()) {
        if (w.Covers(row, col)) {
            // The offset along the word's own direction: a vertical word starting in row 2 has
            // letter 3 in row 5.
            letterIndex = w.IsVerticalOnBoard ? row - w.BoardRowStartIndex : col - w.BoardColStartIndex;
            return &w;
        }
    }
    // 0 is also a valid letter position, so only the null result tells that no word was found.
    letterIndex = 0;
    return nullptr;
}

}  // namespace Lexilink
