/*
 * Parses JSON text and reads values out of it, falling back to a default where the type does not
 * fit. Parse counts the nesting first and then builds the value, with failures answered as none
 * instead of exceptions. The keyed readers fetch through Member and hand the result to the
 * single-value reader, so a missing key, an explicit null and a parent that is no object convert
 * alike.
 */
#include "core/JsonRead.h"

#include <charconv>
#include <climits>

#include "engine/core/Log.h"

namespace Lexilink::JsonRead {
namespace {

const nlohmann::json& Member(const nlohmann::json& object, std::string_view key) {
    // Static, because callers get a reference that must outlive this call.
    static const nlohmann::json kNull;
    if (!object.is_object()) return kNull;
    auto it = object.find(key);
    return it == object.end() ? kNull : *it;
}

bool DeeperThan(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string and let its brackets be counted.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > maxDepth) return true;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return false;
}

std::optional<int> PlainDecimal(std::string_view text) {
    if (text.empty()) return std::nullopt;
    long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops quietly at the first character it cannot use: "12x" is refused by the end
    // check, "+5" and " 5" by the error.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < INT_MIN || value > INT_MAX) return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace

std::optional<nlohmann::json> Parse(std::string_view text, std::string_view context, int maxDepth) {
    if (DeeperThan(text, maxDepth)) {
        engine::Log::Error(std::string(context) + ": JSON nested deeper than " + std::to_string(maxDepth));
        return std::nullopt;
    }
    nlohmann::json value = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) {
        engine::Log::Error(std::string(context) + ": not valid JSON");
        return std::nullopt;
    }
    return value;
}

std::string Text(const nlohmann::json& value) {
    if (value.is_null()) return {};
    if (value.is_string()) return value.get<std::string>();
    // Invalid UTF-8 is replaced, where the default handler would throw.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

int Int(const nlohmann::json& value) {
    if (value.is_number_integer()) {
        // Unsigned values count as integers too, and a huge one would turn negative if read as
        // signed. 4294967297 gives 0 here instead of narrowing to 1.
        if (value.is_number_unsigned()) {
            auto v = value.get<unsigned long long>();
            return v > static_cast<unsigned long long>(INT_MAX) ? 0 : static_cast<int>(v);
        }
        auto v = value.get<long long>();
        return (v < INT_MIN || v > INT_MAX) ? 0 : static_cast<int>(v);
    }
    if (value.is_string()) return PlainDecimal(value.get_ref<const std::string&>()).value_or(0);
    return 0;
}

bool Bool(const nlohmann::json& value) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_null()) return false;
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        if (s.empty()) return false;
        std::string lower;
        for (char c : s) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        return lower != "false";
    }
    // Numbers, arrays and objects end here, so even the number 0 reads as true.
    return true;
}

std::string Text(const nlohmann::json& object, std::string_view key) { return Text(Member(object, key)); }
int Int(const nlohmann::json& object, std::string_view key) { return Int(Member(object, key)); }
bool Bool(const nlohmann::json& object, std::string_view key) { return Bool(Member(object, key)); }

const nlohmann::json& Array(const nlohmann::json& object, std::string_view key) {
    static const nlohmann::json kEmpty = nlohmann::json::array();
    const nlohmann::json& value = Member(object, key);
    return value.is_array() ? value : kEmpty;
}

}  // namespace Lexilink::JsonRead
