/*
 * Turns untrusted JSON text into a tree and reads values from it without throwing on missing or
 * mistyped members. Parse first measures nesting with a flat scan, and only text within the limit
 * reaches the library. The readers then go through Member, which answers with a shared null when
 * there is nothing to find, and the As functions turn that null into a default. Because lookups
 * return references, either into the caller's tree or to static values, the tree must outlive what
 * was read from it by reference.
 */
#include "engine/platform/Json.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

#include "engine/core/Log.h"

namespace engine {

// Counts brackets without checking that they match or that the text is valid; that is left to the
// parser. For {"a":[1,"["]} the result is 2, as the bracket inside the string is skipped.
int Json::NestingDepth(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '[':
            case '{': deepest = std::max(deepest, ++depth); break;
            case ']':
            // Held at 0 so that surplus closing brackets cannot offset later opening ones: "]][["
            // measures 2, where a negative count would have ended at 0.
            case '}': depth = std::max(0, depth - 1); break;
            default: break;
        }
    }
    return deepest;
}

bool Json::DepthAllowed(std::string_view text, std::string_view what, int maxDepth) {
    // The library parses iteratively but copies, compares and destroys recursively, so a
    // hostile document is refused by a flat scan before any tree exists.
    const int depth = NestingDepth(text);
    // The limit itself is allowed: with 64, a depth of 64 passes and 65 is refused.
    if (depth <= maxDepth) return true;
    Log::Warning("[Json] " + std::string(what) + " nests " + std::to_string(depth) + " levels deep (limit " +
                 std::to_string(maxDepth) + "); not read");
    return false;
}

void Json::WarnInvalid(std::string_view what, const std::string& reason) {
    Log::Warning("[Json] " + std::string(what) + " is not valid JSON: " + reason);
}

std::optional<JsonValue> Json::Parse(std::string_view text, std::string_view what, int maxDepth) {
    if (!DepthAllowed(text, what, maxDepth)) return std::nullopt;
    try {
        return JsonValue::parse(text.begin(), text.end());
    } catch (const JsonValue::exception& e) {
        WarnInvalid(what, e.what());
        return std::nullopt;
    }
}

// The static lives until the program ends, so the getters can return a reference to it as a
// fallback.
const JsonValue& Json::EmptyArray() {
    static const JsonValue empty = JsonValue::array();
    return empty;
}

const JsonValue& Json::EmptyObject() {
    static const JsonValue empty = JsonValue::object();
    return empty;
}

const JsonValue& Json::Null() {
    static const JsonValue null;
    return null;
}

// The null returned for a missing key looks the same as a stored null; Has tells them apart.
// ordered_json searches its members one after another, so repeated lookups in a large object add
// up.
const JsonValue& Json::Member(const JsonValue& object, std::string_view key) {
    if (!object.is_object()) return Null();
    auto it = object.find(key);
    return it == object.end() ? Null() : *it;
}

bool Json::Has(const JsonValue& object, std::string_view key) {
    return object.is_object() && object.find(key) != object.end();
}

std::string Json::GetString(const JsonValue& object, std::string_view key) { return AsString(Member(object, key)); }
std::int32_t Json::GetInt(const JsonValue& object, std::string_view key) { return AsInt(Member(object, key)); }
bool Json::GetBool(const JsonValue& object, std::string_view key) { return AsBool(Member(object, key)); }

const JsonValue& Json::GetArray(const JsonValue& object, std::string_view key) {
    const JsonValue& member = Member(object, key);
    return member.is_array() ? member : EmptyArray();
}

const JsonValue& Json::GetObject(const JsonValue& object, std::string_view key) {
    const JsonValue& member = Member(object, key);
    return member.is_object() ? member : EmptyObject();
}

std::string Json::AsString(const JsonValue& value) {
    if (value.is_string()) return value.get<std::string>();
    // The text is the library's own rendering, not the source spelling: 1.50 reads as "1.5".
    if (value.is_number() || value.is_boolean()) return value.dump();
    return {};
}

std::int32_t Json::AsInt(const JsonValue& value) {
    if (value.is_number_integer()) {
        if (value.is_number_unsigned()) {
            // Read as unsigned before the range test: as a signed 64-bit value,
            // 18446744073709551615 would become -1 and pass as in range. 3000000000 is above
            // 2147483647 and gives 0 instead of wrapping.
            const auto v = value.get<std::uint64_t>();
            return v <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
                       ? static_cast<std::int32_t>(v)
                       : 0;
        }
        const auto v = value.get<std::int64_t>();
        return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max()
                   ? static_cast<std::int32_t>(v)
                   : 0;
    }
    // Floating-point values fall past this to 0, even 2.0, and the text "2.0" gives 0 too.
    if (value.is_string()) return ParseDecimalInt(value.get_ref<const std::string&>()).value_or(0);
    return 0;
}

// The number 0 is true, because its text "0" is neither empty nor "false". Arrays and objects have
// no text here and are false.
bool Json::AsBool(const JsonValue& value) {
    if (value.is_boolean()) return value.get<bool>();
    const std::string text = AsString(value);
    if (text.empty()) return false;
    std::string lower(text.size(), '\0');
    std::transform(text.begin(), text.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "true") return true;
    if (lower == "false") return false;
    return true;
}

std::optional<std::int32_t> Json::ParseDecimalInt(std::string_view text) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    // from_chars accepts a minus but not a plus, so the plus is removed by hand. The check after
    // it refuses "+-5", which would otherwise read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    std::int32_t result = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, result);
    // Both tests are needed: "2147483648" sets ec as out of range, while "12a" parses 12 without
    // an error but stops before the end.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return result;
}

std::string Json::Write(const JsonValue& value, int indent) {
    return value.dump(indent, ' ', false, JsonValue::error_handler_t::replace);
}

}  // namespace engine
