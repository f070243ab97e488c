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

    // Reads outside input event by event into `handler` (an nlohmann SAX handler for JsonValue)
    // without building a tree: for large files of which a reader keeps a little. The same checks
    // and warnings as Parse; false when the text is refused, is not valid JSON or the handler
    // stopped.
    template <typename Handler>
    static bool ParseEvents(std::string_view text, Handler& handler, std::string_view what = "JSON",
                            int maxDepth = kMaxDepth) {
        if (!DepthAllowed(text, what, maxDepth)) return false;
        ErrorCatcher<Handler> catcher{handler, what};
        return JsonValue::sax_parse(text.begin(), text.end(), &catcher) && !catcher.failed;
    }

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

private:
    static bool DepthAllowed(std::string_view text, std::string_view what, int maxDepth);
    static void WarnInvalid(std::string_view what, const std::string& reason);

    // Passes every event on, and turns a syntax error into the warning Parse gives.
    template <typename Handler>
    struct ErrorCatcher {
        Handler& handler;
        std::string_view what;
        bool failed = false;
        using number_integer_t = JsonValue::number_integer_t;
        using number_unsigned_t = JsonValue::number_unsigned_t;
        using number_float_t = JsonValue::number_float_t;
        using string_t = JsonValue::string_t;
        using binary_t = JsonValue::binary_t;
        bool null() { return handler.null(); }
        bool boolean(bool v) { return handler.boolean(v); }
        bool number_integer(number_integer_t v) { return handler.number_integer(v); }
        bool number_unsigned(number_unsigned_t v) { return handler.number_unsigned(v); }
        bool number_float(number_float_t v, const string_t& text) { return handler.number_float(v, text); }
        bool string(string_t& v) { return handler.string(v); }
        bool binary(binary_t&) { return false; }
        bool start_object(std::size_t n) { return handler.start_object(n); }
        bool key(string_t& k) { return handler.key(k); }
        bool end_object() { return handler.end_object(); }
        bool start_array(std::size_t n) { return handler.start_array(n); }
        bool end_array() { return handler.end_array(); }
        bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
            failed = true;
            WarnInvalid(what, e.what());
            return false;
        }
    };
};

}  // namespace engine
