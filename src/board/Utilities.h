// Shared helpers: the JSON text writer of the save files, a millisecond clock, easing curves
// and moving a point from one element's coordinates into another's.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Element;
}

namespace Lexilink {

// A value a save writer builds for ConvertToJsonString: a map (kept in insertion order), a
// list, a string, a boolean, an integer or a floating-point number. There is no null.
class JsonValue {
public:
    using Map = std::vector<std::pair<std::string, JsonValue>>;
    using List = std::vector<JsonValue>;
    using Variant = std::variant<Map, List, std::string, bool, std::int64_t, double>;

    JsonValue() : value_(Map{}) {}  // an empty map
    JsonValue(Map map) : value_(std::move(map)) {}
    JsonValue(List list) : value_(std::move(list)) {}
    JsonValue(std::string text) : value_(std::move(text)) {}
    JsonValue(std::string_view text) : value_(std::string(text)) {}
    JsonValue(const char* text) : value_(std::string(text)) {}
    JsonValue(bool flag) : value_(flag) {}
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    JsonValue(T number) : value_(static_cast<std::int64_t>(number)) {}
    JsonValue(double number) : value_(number) {}
    JsonValue(float number) : value_(static_cast<double>(number)) {}

    static JsonValue MakeMap() { return JsonValue(Map{}); }
    static JsonValue MakeList() { return JsonValue(List{}); }

    // Sets a key of a map: an existing key keeps its place, a new one goes last.
    // Turns a value that is not a map into an empty map first.
    JsonValue& Set(std::string key, JsonValue value);
    // Appends to a list; turns a value that is not a list into an empty list first.
    JsonValue& Append(JsonValue value);

    bool isMap() const { return std::holds_alternative<Map>(value_); }
    bool isList() const { return std::holds_alternative<List>(value_); }
    const Variant& value() const { return value_; }

private:
    Variant value_;
};

class Utilities {
public:
    // Writes the value as JSON text without spaces or line breaks. Strings are escaped (quote,
    // backslash, control characters); other bytes are written as they are. With
    // addQuoteEscapes the whole text is escaped once more so it can sit inside a JSON string:
    // every structural quote becomes backslash-quote.
    static std::string ConvertToJsonString(const JsonValue& data, bool addQuoteEscapes = false);

    // Milliseconds since 1970-01-01 00:00:00 UTC, with fractions.
    static double SystemTimeInMilliseconds();

    static float EaseIn(float t) { return t * t * t; }
    static float EaseOut(float t) {
        const float u = 1 - t;
        return 1 - u * u * u;
    }

    // The anchored position that puts a child of `to` (anchored at its centre) on top of the
    // centre of `from`, going through screen coordinates of the canvas they are drawn on.
    static engine::Vec2 SwitchToRectTransform(const engine::Element& from, const engine::Element& to);
};

}  // namespace Lexilink
