// JSON for outside input: a depth-limited parser, readers with defaults and lenient
// conversions, and a compact writer that keeps insertion order.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Objects keep their members in the order they were read or inserted.
using JsonValue = nlohmann::ordered_json;

class Json {
public:
    // Deep enough for every file the game reads; deeper text is refused before the
    // library builds (and later recursively copies or destroys) the tree.
    static constexpr int kMaxDepth = 64;

    // Parses outside input. On bad text, or nesting deeper than maxDepth, logs one warning
    // naming `what` (a file name, an answer) and returns nothing.
    static std::optional<JsonValue> Parse(std::string_view text, std::string_view what = "JSON",
                                          int maxDepth = kMaxDepth);

    // Deepest nesting of arrays and objects in the text (strings are skipped); 0 for a scalar.
    static int NestingDepth(std::string_view text);

    // Members of an object. A missing member, a member of something that is not an object,
    // and a null all read as the default: empty text, 0, false, an empty array or object.
    static const JsonValue& Member(const JsonValue& object, std::string_view key);
    static bool Has(const JsonValue& object, std::string_view key);
    static std::string GetString(const JsonValue& object, std::string_view key);
    static std::int32_t GetInt(const JsonValue& object, std::string_view key);
    static bool GetBool(const JsonValue& object, std::string_view key);
    // The member when it is an array (object), else an empty array (object).
    static const JsonValue& GetArray(const JsonValue& object, std::string_view key);
    static const JsonValue& GetObject(const JsonValue& object, std::string_view key);

    // Conversions of one value, the same as the member readers use.
    // Text: a string as it stands, a number or boolean as its JSON text, anything else "".
    static std::string AsString(const JsonValue& value);
    // Integer: the value of a JSON integer or of text holding a plain decimal integer
    // (ParseDecimalInt); anything else, including fractions and out-of-range numbers, is 0.
    static std::int32_t AsInt(const JsonValue& value);
    // Boolean: true for true or the text "true" in any letter case; false for false, "false",
    // null and empty text; true for any other value whose text is not empty.
    static bool AsBool(const JsonValue& value);

    // Strict decimal integer: optional surrounding white space, an optional sign, digits,
    // within 32 bits. Anything else gives nothing.
    static std::optional<std::int32_t> ParseDecimalInt(std::string_view text);

    // Compact text (no white space), or indented when indent >= 0. Invalid UTF-8 in strings
    // is replaced rather than thrown on.
    static std::string Write(const JsonValue& value, int indent = -1);

    static const JsonValue& EmptyArray();
    static const JsonValue& EmptyObject();
    static const JsonValue& Null();
};

}  // namespace engine
