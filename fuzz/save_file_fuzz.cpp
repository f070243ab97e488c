// The save-file reader: any bytes as save.json (or save_DailyPuzzle.json), read the way the game
// reads it at start-up, each record checked against a real level as the game does before it
// resumes an attempt, and written again: what the game writes must read back the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "core/LevelData.h"
#include "core/LevelSaveData.h"
#include "core/SaveFileWriter.h"
#include "engine/platform/Json.h"

using namespace Lexilink;

namespace {

// A small crossword: two words crossing on the board.
const char* const kLevel = R"({"id":"fuzz","type":0,"letters":"TEA","words":[
  {"word":"TEA","vertical":false,"rowIndex":0,"colIndex":0,"coinIndices":[]},
  {"word":"ATE","vertical":true,"rowIndex":0,"colIndex":2,"coinIndices":[]}],"rowCount":3,"colCount":3})";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (fuzzing::QuietLog(), true);
    (void)quiet;
    static LevelData level{std::string(kLevel)};
    const auto root = engine::Json::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "save");
    if (!root || !root->is_object()) return 0;
    (void)engine::Json::GetInt(*root, "game_points");
    (void)engine::Json::GetInt(*root, "coins");
    (void)engine::Json::GetInt(*root, "num_levels_till_ad_shown");
    for (const auto& entry : engine::Json::GetArray(*root, "levels")) {
        (void)engine::Json::GetString(entry, "id");
        LevelSaveData record(engine::Json::GetObject(entry, "data"));
        if (!record.MatchesLevel(level)) record.Reset(level);
        // A resumed attempt reads its squares and hint flags.
        for (const WordData& word : level.Words()) {
            (void)record.IsFound(word.Word);
            if (const auto* flags = record.HintFlags(word.Word))
                if (static_cast<int32_t>(flags->size()) != word.Length()) fuzzing::Fail("hint flags of the wrong length");
            for (int32_t i = 0; i < word.Length(); ++i) (void)record.Square(word.RowOf(i), word.ColOf(i));
        }
        std::string text;
        SaveFileWriter::AppendRecord(text, record);
        const auto stored = engine::Json::Parse(text, "record");
        if (!stored) fuzzing::Fail("the stored form of a record does not parse");
        LevelSaveData reread(*stored);
        std::string again;
        SaveFileWriter::AppendRecord(again, reread);
        if (again != text) fuzzing::Fail("a record written, read and written again changed");
    }
    return 0;
}
