// One level: the text of its level file, parsed on first use into identifier, kind, wheel
// letters, words (sorted) and board size, plus the positions and numbers the catalogue gives it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/LevelKind.h"
#include "core/TextAsset.h"
#include "core/TextRules.h"
#include "core/WordData.h"

namespace Lexilink {

class LevelData {
public:
    using Type = LevelKind;

    explicit LevelData(std::string levelFileContents);
    // A level file read on first use; rules give the collation of equal-length words.
    explicit LevelData(TextAsset levelFile, std::shared_ptr<const TextRules> rules = nullptr);
    const std::shared_ptr<const TextRules>& textRules() const { return rules_; }

    void ParseLevelFile();
    bool isLoaded() const { return isLoaded_; }
    // False when the file is missing, unreadable, not a JSON object, its "words" is not an array,
    // it has no words, a word needs a letter the wheel does not offer, or it is beyond the limits
    // of LevelLimits.h: such a level keeps its place in the catalogue but cannot be started.
    bool IsPlayable() const;

    const std::string& Id() const;
    Type LevelType() const;
    const std::string& Letters() const;
    const std::vector<WordData>& Words() const;
    int32_t BoardRows() const;
    int32_t BoardCols() const;

    // Positions and numbers set by the catalogue; reading them never parses.
    int32_t PackIndex = 0;
    int32_t CategoryIndex = 0;
    int32_t LevelIndex = 0;
    int32_t GameLevelNumber = 0;
    int32_t PackLevelNumber = 0;
    int32_t CategoryLevelNumber = 0;
    // Name of the category the level belongs to, for log lines.
    std::string CategoryName;

    // The first word (in sorted order) spelled exactly so.
    const WordData* GetLevelWordData(const std::string& word) const;
    // The first word of that direction whose squares contain (row, col).
    const WordData* GetLevelWordData(bool isVertical, int32_t row, int32_t col) const;
    // The first word of either direction whose squares contain (row, col), and the letter there.
    const WordData* GetLevelWordData(int32_t row, int32_t col, int32_t& letterIndex) const;

    // Number of letters on the wheel (UTF-16 units).
    int32_t LetterCount() const;

private:
    void EnsureParsed() const { if (!isLoaded_) const_cast<LevelData*>(this)->ParseLevelFile(); }
    std::string Origin() const;
    std::string LimitFault() const;

    TextAsset levelFile_;
    std::shared_ptr<const TextRules> rules_;
    bool isLoaded_ = false;
    bool playable_ = false;
    std::string id_;
    Type levelType_ = Type::Grid;
    std::string letters_;
    std::vector<WordData> words_;
    int32_t boardRows_ = 0;
    int32_t boardCols_ = 0;
};

}  // namespace Lexilink
