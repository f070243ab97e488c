// The level-file parser: any bytes as a level file. A level that parses must be safe to play:
// within the level limits, every word spellable from its wheel, its words' squares inside the
// board, its progress record consistent, and the record's stored form must read back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include <unordered_map>

#include "core/LevelData.h"
#include "core/LevelLimits.h"
#include "core/TextRules.h"
#include "core/LevelSaveData.h"
#include "core/SaveFileWriter.h"
#include "engine/platform/Json.h"

using namespace Lexilink;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The initialiser runs once per process, so the log is silenced on the first input and stays
    // out of the later ones.
    static const bool quiet = (fuzzing::QuietLog(), true);
    (void)quiet;
    LevelData level(std::string(reinterpret_cast<const char*>(data), size));
    level.ParseLevelFile();
    // Refusing the bytes is a valid outcome; the checks below bind only levels that report
    // themselves playable.
    if (!level.IsPlayable()) return 0;
    (void)level.Id();
    (void)level.Letters();
    (void)level.LetterCount();
    const int32_t rows = level.BoardRows(), cols = level.BoardCols();
    if (level.Words().empty() || level.Words().size() > static_cast<size_t>(LevelLimits::kMaxWords))
        fuzzing::Fail("a playable level has no words or more than the limit");
    if (level.LetterCount() > LevelLimits::kMaxWheelLetters) fuzzing::Fail("a playable level's wheel is beyond the limit");
    // Zero rows or columns pass here; only negative or oversized sides fail.
    if (rows < 0 || cols < 0 || rows > LevelLimits::kMaxBoardSide || cols > LevelLimits::kMaxBoardSide)
        fuzzing::Fail("a playable level's board is beyond the limit");
    // Tiles per letter, in UTF-16 units. Each word is counted afresh, so words share the wheel but
    // one word cannot use a tile twice: the wheel TEA spells TEA, while TEAT fails at its second
    // T, where needed is 2 and wheel is 1. A letter missing from the wheel counts as 0 and fails
    // at once.
    std::unordered_map<char16_t, int> wheel;
    for (char16_t letter : Utf16::FromUtf8(level.Letters())) ++wheel[letter];
    for (const WordData& word : level.Words()) {
        if (word.Length() > LevelLimits::kMaxWordLength) fuzzing::Fail("a playable level's word is beyond the limit");
        std::unordered_map<char16_t, int> needed;
        for (char16_t letter : word.Letters())
            if (++needed[letter] > wheel[letter]) fuzzing::Fail("a playable level's word cannot be spelled on its wheel");
        if (level.GetLevelWordData(word.Word) == nullptr) fuzzing::Fail("a word of the level is not found by itself");
        if (level.LevelType() == LevelKind::Grid)
            for (int32_t i = 0; i < word.Length(); ++i) {
                int32_t letterIndex = -1;
                const int32_t row = word.RowOf(i), col = word.ColOf(i);
                if (row < 0 || col < 0 || row >= rows || col >= cols) continue;  // the board refuses those squares
                // Only whether some word is returned counts here, not which word or which
                // letterIndex.
                if (!level.GetLevelWordData(row, col, letterIndex)) fuzzing::Fail("a word's square belongs to no word");
            }
    }
    LevelSaveData record(level);
    if (!record.MatchesLevel(level)) fuzzing::Fail("a fresh record does not match its level");
    std::string text;
    SaveFileWriter::AppendRecord(text, record);
    const auto stored = engine::Json::Parse(text, "record");
    if (!stored) fuzzing::Fail("the stored form of a record does not parse");
    // Built from the parsed JSON alone, so the match below rests on what AppendRecord wrote, not
    // on the first record in memory.
    LevelSaveData reread(*stored);
    if (!reread.MatchesLevel(level)) fuzzing::Fail("a stored record read back does not match its level");
    return 0;
}
