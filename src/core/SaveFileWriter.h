// Writes save-file text straight into a string, in the compact form of the JSON writer (no white
// space, insertion order, escaped strings), without building a JSON tree first: a save of
// thousands of records is written in a few milliseconds.
#pragma once

#include <string>
#include <string_view>

namespace Lexilink {

class LevelSaveData;

class SaveFileWriter {
public:
    // A JSON string: quotes, backslashes and control characters escaped; invalid UTF-8 replaced.
    static void AppendString(std::string& out, std::string_view text);
    // A progress record in its stored form.
    static void AppendRecord(std::string& out, const LevelSaveData& record);
};

}  // namespace Lexilink
