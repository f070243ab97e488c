/*
 * Turns a tree of JsonValue nodes into compact JSON text, and also offers a clock and a conversion
 * between two elements' coordinates. Set and Append build the tree in place and hand back the
 * stored node, so nested maps and lists can be filled directly. ConvertToJsonString walks it with
 * Write, which recurses through maps and lists, sends keys and strings through AppendEscaped and
 * floating-point numbers through AppendNumber, all appending to one string. The clock and the
 * conversion share no state with the writer.
 */
#include "board/Utilities.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/core/Element.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"

namespace Lexilink {

// The returned reference points into the map's vector: adding another new key to the same map may
// reallocate it, so finish filling a nested value before adding its next sibling.
JsonValue& JsonValue::Set(std::string key, JsonValue value) {
    if (!isMap()) value_ = Map{};
    auto& map = std::get<Map>(value_);
    // A linear search keeps keys unique without disturbing insertion order; a Map handed whole to
    // the constructor is not checked for duplicates.
    for (auto& entry : map)
        if (entry.first == key) {
            entry.second = std::move(value);
            return entry.second;
        }
    map.emplace_back(std::move(key), std::move(value));
    return map.back().second;
}

// As with Set, the returned reference lasts only until the next Append to the same list.
JsonValue& JsonValue::Append(JsonValue value) {
    if (!isList()) value_ = List{};
    auto& list = std::get<List>(value_);
    list.push_back(std::move(value));
    return list.back();
}

namespace {

void AppendEscaped(std::string& out, std::string_view text) {
    out += '"';
    for (char ch : text) {
        // char may be signed, and then a UTF-8 byte such as 0xC3 would be negative and pass the <
        // 0x20 test; the unsigned copy keeps it out of the control-character branch.
        const auto byte = static_cast<unsigned char>(ch);
        switch (ch) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (byte < 0x20) {
                    char code[8];
                    std::snprintf(code, sizeof code, "\\u%04x", byte);
                    out += code;
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

// The shortest text that reads back as exactly `number`, in fixed or scientific notation, whichever
// is shorter (fixed on a tie): the text std::to_chars gives, which not every standard library
// offers for floating point. The digits are printf's correctly rounded ones at the fewest
// significant digits that read back to the same double; a whole number in fixed notation is
// written with all its digits, as to_chars does (16103276411517024256, not …024000).
std::string ShortestNumberText(double number) {
    // -0.0 compares equal to 0.0, so only the sign bit can tell that the minus must be kept.
    if (number == 0) return std::signbit(number) ? "-0" : "0";
    char buffer[40];
    int precision = 0;
    // precision counts the digits after the point, so the last try, 16, gives 17 significant
    // digits, enough to restore any double. 0.1 stops at 0 with "1e-01", 1234.5 at 4 with
    // "1.2345e+03".
    for (; precision < 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision, number);
        if (std::strtod(buffer, nullptr) == number) break;
    }
    // buffer holds "[-]d[.ddd]e±XX": split it into its sign, digits and decimal exponent.
    const std::string_view text(buffer);
    const bool negative = text.front() == '-';
    const auto e = text.find('e');
    std::string digits;
    for (char c : text.substr(negative ? 1 : 0, e - (negative ? 1 : 0)))
        if (c != '.') digits += c;
    const int exponent = std::atoi(buffer + e + 1);
    const int count = static_cast<int>(digits.size());

    std::string scientific = digits.substr(0, 1);
    if (count > 1) scientific += "." + digits.substr(1);
    scientific += exponent < 0 ? "e-" : "e+";
    const int magnitude = exponent < 0 ? -exponent : exponent;
    // At least two exponent digits are written, and they count in the comparison below: 100000
    // becomes "1e+05", five characters against six in fixed notation.
    if (magnitude < 10) scientific += '0';
    scientific += std::to_string(magnitude);

    const bool whole = exponent >= 0 && count <= exponent + 1;
    // Both lengths leave out the sign, which would add one to each. 0.001 has count 1 and exponent
    // -3, so 1 + 1 + 3 = 5, a tie with "1e-03" that fixed notation wins; 0.0001 needs 6 against 5
    // and becomes "1e-04".
    const int fixedLength = exponent < 0 ? count + 1 - exponent : whole ? exponent + 1 : count + 1;
    std::string chosen;
    if (fixedLength > static_cast<int>(scientific.size())) {
        chosen = scientific;
    } else if (exponent < 0) {
        chosen = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    } else if (whole) {
        // No more than a scientific text's length, so it fits.
        std::snprintf(buffer, sizeof buffer, "%.0f", std::fabs(number));
        chosen = buffer;
    } else {
        // For 1234.5 the digits are "12345" and the exponent is 3, so the point goes in after four
        // digits.
        chosen = digits.substr(0, static_cast<size_t>(exponent + 1)) + "." + digits.substr(static_cast<size_t>(exponent + 1));
    }
    return (negative ? "-" : "") + chosen;
}

void AppendNumber(std::string& out, double number) {
    if (!std::isfinite(number)) {
        // JSON has no text for these; a bare NaN would make the whole save unreadable.
        engine::Log::Warning("[Utilities] ConvertToJsonString: a number that is not finite is written as 0");
        out += '0';
        return;
    }
    out += ShortestNumberText(number);
}

void Write(std::string& out, const JsonValue& data) {
    std::visit(
        [&out](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, JsonValue::Map>) {
                out += '{';
                bool first = true;
                for (const auto& [key, value] : v) {
                    // The comma goes before each entry but the first, so an empty map gives {} and
                    // nothing trails the last entry.
                    if (!first) out += ',';
                    first = false;
                    AppendEscaped(out, key);
                    out += ':';
                    Write(out, value);
                }
                out += '}';
            } else if constexpr (std::is_same_v<V, JsonValue::List>) {
                out += '[';
                bool first = true;
                for (const auto& value : v) {
                    if (!first) out += ',';
                    first = false;
                    Write(out, value);
                }
                out += ']';
            } else if constexpr (std::is_same_v<V, std::string>) {
                AppendEscaped(out, v);
            } else if constexpr (std::is_same_v<V, bool>) {
                out += v ? "true" : "false";
            } else if constexpr (std::is_same_v<V, std::int64_t>) {
                out += std::to_string(v);
            } else {
                // Double is the one alternative left; a new type in Variant would land here unless
                // it gets its own branch.
                AppendNumber(out, v);
            }
        },
        data.value());
}

}  // namespace

std::string Utilities::ConvertToJsonString(const JsonValue& data, bool addQuoteEscapes) {
    std::string plain;
    Write(plain, data);
    if (!addQuoteEscapes) return plain;
    std::string escaped;
    escaped.reserve(plain.size() + plain.size() / 4);
    for (char ch : plain) {
        // Write has already replaced control characters, so only quotes and backslashes need the
        // second pass: {"a":1} becomes {\"a\":1}. The surrounding quotes are left to the caller.
        if (ch == '"' || ch == '\\') escaped += '\\';
        escaped += ch;
    }
    return escaped;
}

// This is the wall clock, which can be set forward or back, so the difference of two readings may
// jump or be negative.
double Utilities::SystemTimeInMilliseconds() {
    using namespace std::chrono;
    const auto sinceEpoch = system_clock::now().time_since_epoch();
    return duration<double, std::milli>(sinceEpoch).count();
}

engine::Vec2 Utilities::SwitchToRectTransform(const engine::Element& from, const engine::Element& to) {
    const engine::Rect fromRect = from.rect();
    // Width times pivot plus xMin: a width of 100, a pivot of 0.5 and an xMin of -50 give 0, while
    // an xMin of 0 gives 50.
    const engine::Vec2 fromCentreOffset{fromRect.width * from.pivot().x + fromRect.xMin(),
                                        fromRect.height * from.pivot().y + fromRect.yMin()};
    const engine::Vec2 worldCentre = from.worldPosition() + fromCentreOffset;

    // Gives local a value for the case where `to` has no canvas; with a canvas, the trip through
    // screen coordinates follows.
    engine::Vec2 local = to.InverseTransformPoint(worldCentre);
    if (const engine::Canvas* canvas = engine::Canvas::Of(to)) {
        const engine::Vec2 screen = canvas->WorldToScreen(worldCentre);
        canvas->ScreenPointToLocalPointInRectangle(to, screen, local);
    }
    const engine::Rect toRect = to.rect();
    const engine::Vec2 toCentreOffset{toRect.width * to.pivot().x + toRect.xMin(),
                                      toRect.height * to.pivot().y + toRect.yMin()};
    return local - toCentreOffset;
}

}  // namespace Lexilink
