/*
 * Builds, stores and checks one level's progress: found words, hint flags and a grid of UTF-16
 * squares. A record starts either from a level, which supplies blank flags and hidden squares, or
 * from JSON, which LoadSave measures with LimitFault before it copies a list. Save writes the keys
 * that LoadSave reads, so a field added to one needs adding to the other. Loading does not compare
 * the record with a level; MatchesLevel does that, and Reset rebuilds the record from the level.
 */
#include "core/LevelSaveData.h"

#include <algorithm>

#include "engine/platform/Json.h"
#include "core/LevelData.h"
#include "core/LevelLimits.h"
#include "engine/core/Log.h"

namespace Lexilink {

LevelSaveData::LevelSaveData(const LevelData& levelData) { Initialize(levelData); }

LevelSaveData::LevelSaveData(const engine::JsonValue& json) { LoadSave(json); }

// Adds to what the record holds instead of replacing it, so the hint list has to be empty
// beforehand if old flags are to go. For other level types the grid is left untouched.
void LevelSaveData::Initialize(const LevelData& levelData) {
    InitializeHintIndices(levelData);
    if (levelData.LevelType() == LevelData::Type::Grid) InitializeCharacterGrid(levelData);
}

void LevelSaveData::InitializeHintIndices(const LevelData& levelData) {
    for (const auto& word : levelData.Words()) {
        if (HintFlags(word.Word)) continue;  // words of a level are distinct; keep the first
        // One flag for each letter, all unrevealed; MatchesLevel later compares this size with the
        // word's length.
        hintIndicesUsed.emplace_back(word.Word, std::vector<bool>(static_cast<size_t>(word.Length()), false));
    }
}

void LevelSaveData::InitializeCharacterGrid(const LevelData& levelData) {
    // A negative size would turn into a huge count when cast to size_t, so it is raised to 0 and
    // gives an empty grid.
    const int32_t rows = std::max(0, levelData.BoardRows());
    const int32_t cols = std::max(0, levelData.BoardCols());
    // Starts with no word anywhere; the loop then marks the covered squares as hidden. A square
    // where two words cross is set twice to the same value.
    characterGrid.assign(static_cast<size_t>(rows), std::u16string(static_cast<size_t>(cols), u'\0'));
    for (const auto& word : levelData.Words()) {
        // Collected over the whole word, so that it gives one warning however many letters fall
        // outside. Its letters inside the board are still marked.
        bool outside = false;
        for (int32_t i = 0; i < word.Length(); ++i)
            if (!SetSquare(word.RowOf(i), word.ColOf(i), u' ')) outside = true;
        if (outside)
            engine::Log::Warning("[LevelSaveData] Word \"" + word.Word + "\" of level \"" + levelData.Id() +
                                 "\" lies partly outside its " + std::to_string(rows) + " x " +
                                 std::to_string(cols) + " board");
    }
}

// The lists are emptied before Initialize because InitializeHintIndices skips a word that already
// has an entry, and its used flags would otherwise survive.
void LevelSaveData::Reset(const LevelData& levelData) {
    foundWords.clear();
    hintIndicesUsed.clear();
    characterGrid.clear();
    extraWords = 0;
    Initialize(levelData);
}

bool LevelSaveData::MatchesLevel(const LevelData& levelData) const {
    for (const auto& word : levelData.Words()) {
        // A found word needs no flags any more, so a missing or wrong-sized entry for it does not
        // reject the record.
        if (IsFound(word.Word)) continue;
        const auto* flags = HintFlags(word.Word);
        if (!flags || static_cast<int32_t>(flags->size()) != word.Length()) return false;
    }
    if (levelData.LevelType() == LevelData::Type::Grid) {
        // Raised to 0 as in InitializeCharacterGrid, so a level with a negative size still matches
        // its own empty grid.
        if (static_cast<int32_t>(characterGrid.size()) != std::max(0, levelData.BoardRows())) return false;
        for (const auto& row : characterGrid)
            if (static_cast<int32_t>(row.size()) != std::max(0, levelData.BoardCols())) return false;
        // Every square a word covers must be a word square (hidden or revealed).
        for (const auto& word : levelData.Words())
            for (int32_t i = 0; i < word.Length(); ++i) {
                int32_t r = word.RowOf(i), c = word.ColOf(i);
                // Squares off the board are skipped because InitializeCharacterGrid could not mark
                // them either. On a board of 5 columns, a word covering columns 3 to 6 is checked
                // at 3 and 4 only; without this a fresh record of such a level would never match.
                bool inside = r >= 0 && c >= 0 && r < levelData.BoardRows() && c < levelData.BoardCols();
                if (inside && Square(r, c) == u'\0') return false;
            }
    }
    return true;
}

bool LevelSaveData::IsFound(const std::string& word) const {
    return std::find(foundWords.begin(), foundWords.end(), word) != foundWords.end();
}

// The pointer leads into hintIndicesUsed, so do not keep it while entries are added or cleared.
std::vector<bool>* LevelSaveData::HintFlags(const std::string& word) {
    for (auto& entry : hintIndicesUsed)
        if (entry.first == word) return &entry.second;
    return nullptr;
}

const std::vector<bool>* LevelSaveData::HintFlags(const std::string& word) const {
    // Casting const away is sound here because the other overload only searches, and the result
    // becomes const again on return.
    return const_cast<LevelSaveData*>(this)->HintFlags(word);
}

char16_t LevelSaveData::Square(int32_t row, int32_t col) const {
    if (row < 0 || col < 0 || row >= static_cast<int32_t>(characterGrid.size())) return u'\0';
    // The column is checked against this row's own length, since rows loaded from a file may
    // differ in length.
    const auto& line = characterGrid[static_cast<size_t>(row)];
    if (col >= static_cast<int32_t>(line.size())) return u'\0';
    return line[static_cast<size_t>(col)];
}

bool LevelSaveData::SetSquare(int32_t row, int32_t col, char16_t value) {
    if (row < 0 || col < 0 || row >= static_cast<int32_t>(characterGrid.size())) return false;
    auto& line = characterGrid[static_cast<size_t>(row)];
    if (col >= static_cast<int32_t>(line.size())) return false;
    line[static_cast<size_t>(col)] = value;
    return true;
}

engine::JsonValue LevelSaveData::Save() const {
    engine::JsonValue json = engine::JsonValue::object();
    json["found_words"] = foundWords;
    json["hint_indices"] = SaveHintIndices();
    json["character_grid"] = SaveCharacterGrid();
    json["completed"] = completed;
    json["extra_words"] = extraWords;
    return json;
}

engine::JsonValue LevelSaveData::SaveHintIndices() const {
    engine::JsonValue list = engine::JsonValue::array();
    for (const auto& [word, flags] : hintIndicesUsed) {
        // An array of key and value objects keeps the words in insertion order.
        engine::JsonValue entry = engine::JsonValue::object();
        entry["key"] = word;
        engine::JsonValue values = engine::JsonValue::array();
        for (bool flag : flags) values.push_back(flag);
        entry["value"] = std::move(values);
        list.push_back(std::move(entry));
    }
    return list;
}

engine::JsonValue LevelSaveData::SaveCharacterGrid() const {
    engine::JsonValue rows = engine::JsonValue::array();
    for (const auto& line : characterGrid) {
        engine::JsonValue row = engine::JsonValue::array();
        // Each square is stored as the number of its code unit: 'A' as 65, a hidden square as 32,
        // no word as 0. LoadSavedCharacterGrid casts it back.
        for (char16_t c : line) row.push_back(static_cast<int>(c));
        rows.push_back(std::move(row));
    }
    return rows;
}

// Reports the first fault it meets and only measures sizes; a flag list or board row that is not
// an array counts as 0 here.
std::string LevelSaveData::LimitFault(const engine::JsonValue& json) {
    using namespace LevelLimits;
    const auto count = [](const engine::JsonValue& array) { return array.is_array() ? array.size() : size_t{0}; };
    const auto tooLong = [](const engine::JsonValue& word) {
        // size() counts bytes and a UTF-8 letter takes up to 4. Were the limit 10 letters, 40
        // bytes would pass and 41 would not, so a plain ASCII word of 40 letters would pass too.
        return word.is_string() && word.get_ref<const std::string&>().size() > 4u * kMaxWordLength;
    };
    const engine::JsonValue& found = engine::Json::GetArray(json, "found_words");
    if (found.size() > kMaxFoundWords) return std::to_string(found.size()) + " found words";
    for (const auto& word : found)
        if (tooLong(word)) return "a found word longer than " + std::to_string(kMaxWordLength) + " letters";
    const engine::JsonValue& hints = engine::Json::GetArray(json, "hint_indices");
    if (hints.size() > static_cast<size_t>(kMaxWords)) return std::to_string(hints.size()) + " hint entries";
    for (const auto& entry : hints) {
        if (!entry.is_object()) continue;
        if (const auto key = entry.find("key"); key != entry.end() && tooLong(*key))
            return "a hint entry for a word longer than " + std::to_string(kMaxWordLength) + " letters";
        if (const auto flags = entry.find("value"); flags != entry.end() && count(*flags) > static_cast<size_t>(kMaxWordLength))
            return "a hint entry of " + std::to_string(count(*flags)) + " letters";
    }
    const engine::JsonValue& grid = engine::Json::GetArray(json, "character_grid");
    if (grid.size() > static_cast<size_t>(kMaxBoardSide)) return "a board of " + std::to_string(grid.size()) + " rows";
    for (const auto& row : grid)
        if (count(row) > static_cast<size_t>(kMaxBoardSide)) return "a board row of " + std::to_string(count(row)) + " squares";
    return {};
}

void LevelSaveData::LoadSave(const engine::JsonValue& json) {
    if (const std::string fault = LimitFault(json); !fault.empty()) {
        engine::Log::Warning("[LevelSaveData] A saved record holds " + fault + ", beyond any level: only whether the level "
                             "was completed is kept");
        // LoadSave can be called on a record already in use, so its old progress is cleared as
        // well. The emptied record then fails MatchesLevel for any level that has words.
        foundWords.clear();
        hintIndicesUsed.clear();
        characterGrid.clear();
        completed = engine::Json::GetBool(json, "completed");
        extraWords = 0;
        return;
    }
    LoadSavedFoundWords(engine::Json::GetArray(json, "found_words"));
    LoadSavedHintIndices(engine::Json::GetArray(json, "hint_indices"));
    LoadSavedCharacterGrid(engine::Json::GetArray(json, "character_grid"));
    completed = engine::Json::GetBool(json, "completed");
    extraWords = engine::Json::GetInt(json, "extra_words");
}

void LevelSaveData::LoadSavedFoundWords(const engine::JsonValue& array) {
    foundWords.clear();
    for (const auto& word : array) foundWords.push_back(engine::Json::AsString(word));
}

void LevelSaveData::LoadSavedHintIndices(const engine::JsonValue& array) {
    hintIndicesUsed.clear();
    for (const auto& entry : array) {
        std::string key = engine::Json::GetString(entry, "key");
        std::vector<bool> flags;
        for (const auto& flag : engine::Json::GetArray(entry, "value")) flags.push_back(engine::Json::AsBool(flag));
        // HintFlags returns the first entry with a key, so a second one would never be seen.
        // Overwriting in place keeps one entry a word, at its first position.
        if (auto* existing = HintFlags(key)) {
            // A repeated key is a format error; the later entry wins rather than aborting the load.
            engine::Log::Warning("[LevelSaveData] Duplicate hint entry for \"" + key + "\"");
            *existing = std::move(flags);
            continue;
        }
        hintIndicesUsed.emplace_back(std::move(key), std::move(flags));
    }
}

void LevelSaveData::LoadSavedCharacterGrid(const engine::JsonValue& array) {
    characterGrid.clear();
    for (const auto& row : array) {
        std::u16string line;
        // A row that is not an array becomes an empty line instead of being dropped, so the rows
        // after it keep their index.
        if (row.is_array())
            for (const auto& code : row) line.push_back(static_cast<char16_t>(engine::Json::AsInt(code)));
        characterGrid.push_back(std::move(line));
    }
}

}  // namespace Lexilink
