/*
 * Checks the JSON writer character by character, together with the clock, easing and rotation
 * helpers. Values are built as JsonValue trees and compared with literal text, since key order,
 * spacing and number format are all part of the result. Fractional numbers are also compared with
 * the standard library's shortest round-trip text over a repeatable set of generated values.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "board/Utilities.h"
#include "board/Vector2Extension.h"
#include "engine/core/Log.h"

using namespace Lexilink;

namespace {
JsonValue Example() {
    JsonValue data = JsonValue::MakeMap();
    data.Set("a", 1);
    JsonValue list = JsonValue::MakeList();
    list.Append("x");
    list.Append(true);
    data.Set("b", list);
    return data;
}
}  // namespace

TEST(ConvertToJsonString, WritesMapsListsAndScalarsWithoutSpaces) {
    EXPECT_EQ(Utilities::ConvertToJsonString(Example()), R"({"a":1,"b":["x",true]})");
    // The second argument escapes the finished text once more, so it can be placed inside another
    // JSON string.
    EXPECT_EQ(Utilities::ConvertToJsonString(Example(), true), R"({\"a\":1,\"b\":[\"x\",true]})");
}

TEST(ConvertToJsonString, KeepsInsertionOrderAndReplacesKeysInPlace) {
    // A default JsonValue becomes a map with the first Set. Setting zeta again changes its value
    // but keeps its place at the front.
    JsonValue data;
    data.Set("zeta", 1);
    data.Set("alpha", false);
    data.Set("mid", JsonValue::MakeMap());
    data.Set("zeta", "again");
    data.Set("empty", JsonValue::MakeList());
    EXPECT_EQ(Utilities::ConvertToJsonString(data), R"({"zeta":"again","alpha":false,"mid":{},"empty":[]})");
}

TEST(ConvertToJsonString, Numbers) {
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so this case fails if integers
    // pass through floating point on the way. A double without a fraction is written without a
    // decimal point.
    struct Case { JsonValue value; const char* text; } cases[] = {
        {0, "0"}, {-42, "-42"}, {std::int64_t{9007199254740993}, "9007199254740993"},
        {1.5, "1.5"}, {0.1, "0.1"}, {-2.0, "-2"}, {1e21, "1e+21"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utilities::ConvertToJsonString(c.value), c.text);
}

// The writer keeps std::to_chars's shortest round-trip text without calling it (not every
// standard library has it for floating point): compared here on the boundaries between fixed and
// scientific notation, the extremes of double and a spread of arbitrary bit patterns.
TEST(ConvertToJsonString, FractionalNumbersMatchTheShortestRoundTripText) {
    std::vector<double> values = {-0.0, 0.3, 100, 1e5, 123456, 1234567, 1e15, 1e16, 1.5e16, 1e22, 1e-4, 1e-5,
                                  0.000123, 1.2345e-7, 2.5e-300, 5e-324, std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::min(), -1.0 / 3, 9007199254740993.0, 0.1 + 0.2};
    // The generator is a xorshift: its state must not be zero, or it would stay zero. The fixed
    // start gives the same values in every run, so a failure can be repeated.
    std::uint64_t bits = 0x9E3779B97F4A7C15u;
    for (int i = 0; i < 2000; ++i) {
        bits ^= bits << 13, bits ^= bits >> 7, bits ^= bits << 17;
        const double value = std::bit_cast<double>(bits);
        // Arbitrary bits can also form a NaN or an infinity. The writer turns those into 0, which
        // would not match to_chars.
        if (std::isfinite(value)) values.push_back(value);
        // Values of ordinary size, where fixed and scientific notation compete.
        values.push_back(static_cast<double>(bits % 100000000) / std::pow(10.0, static_cast<double>(bits % 23)));
    }
    for (const double value : values) {
        // The shortest text of a double has at most 24 characters, so the buffer is large enough.
        // to_chars adds no terminating null, so the string is built from its end pointer.
        char expected[64];
        const auto end = std::to_chars(expected, expected + sizeof expected, value).ptr;
        ASSERT_EQ(Utilities::ConvertToJsonString(JsonValue(value)), std::string(expected, end)) << "bits of " << value;
    }
}

TEST(ConvertToJsonString, NumbersJsonCannotHoldAreWrittenAsZeroWithAWarning) {
    engine::LogCapture capture;
    JsonValue data;
    data.Set("t", std::numeric_limits<double>::quiet_NaN());
    data.Set("u", std::numeric_limits<double>::infinity());
    EXPECT_EQ(Utilities::ConvertToJsonString(data), R"({"t":0,"u":0})");
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 2u);
}

TEST(ConvertToJsonString, EscapesQuotesBackslashesAndControlCharacters) {
    // The quoted column is the plain one escaped again: a quote inside the text is first written
    // as \" and then as \\\", while the surrounding quotes gain one backslash.
    struct Case { const char* text; const char* plain; const char* quoted; } cases[] = {
        {"say \"hi\"", R"("say \"hi\"")", R"(\"say \\\"hi\\\"\")"},
        {"C:\\levels", R"("C:\\levels")", R"(\"C:\\\\levels\")"},
        {"a\nb\tc", R"("a\nb\tc")", R"(\"a\\nb\\tc\")"},
        {"\x01", R"("\u0001")", R"(\"\\u0001\")"},
        // Letters outside ASCII are UTF-8 bytes written as they are.
        {"İSTANBUL straße", "\"İSTANBUL straße\"", "\\\"İSTANBUL straße\\\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utilities::ConvertToJsonString(JsonValue(c.text)), c.plain) << c.text;
        EXPECT_EQ(Utilities::ConvertToJsonString(JsonValue(c.text), true), c.quoted) << c.text;
    }
    JsonValue keyed;
    keyed.Set("level\"1", 2);
    EXPECT_EQ(Utilities::ConvertToJsonString(keyed), R"({"level\"1":2})");
}

TEST(Utilities, SystemTimeIsMillisecondsSinceTheEpoch) {
    // This reading keeps fractions of a millisecond, so a result cut to whole milliseconds could
    // fall below it.
    const double before =
        std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count();
    const double now = Utilities::SystemTimeInMilliseconds();
    EXPECT_GE(now, before);
    EXPECT_LT(now - before, 1000.0);
    EXPECT_GT(now, 1.6e12);  // after September 2020: milliseconds, not seconds
}

TEST(Utilities, EaseCurves) {
    // The expected values are t³ and 1 - (1 - t)³. For t = 0.2 that is 0.008 and 1 - 0.512 =
    // 0.488.
    struct Case { float t, in, out; } cases[] = {{0, 0, 0}, {0.5f, 0.125f, 0.875f}, {1, 1, 1}, {0.2f, 0.008f, 0.488f}};
    for (const auto& c : cases) {
        EXPECT_NEAR(Utilities::EaseIn(c.t), c.in, 1e-6f) << c.t;
        EXPECT_NEAR(Utilities::EaseOut(c.t), c.out, 1e-6f) << c.t;
    }
}

TEST(Vector2Extension, RotatesCounterClockwise) {
    // Positive degrees turn x towards y. The vector (1, 1) already points at 45 degrees, so 45
    // more put its whole length √2 on the y axis. Sine and cosine of converted degrees are rarely
    // exact, hence the tolerance.
    struct Case { engine::Vec2 v; float degrees; engine::Vec2 expected; } cases[] = {
        {{0, 1}, 90, {-1, 0}}, {{1, 0}, 90, {0, 1}}, {{1, 0}, -90, {0, -1}},
        {{2, 0}, 180, {-2, 0}}, {{1, 1}, 45, {0, std::sqrt(2.0f)}}, {{3, 4}, 0, {3, 4}},
    };
    for (const auto& c : cases) {
        const engine::Vec2 r = Vector2Extension::Rotate(c.v, c.degrees);
        EXPECT_NEAR(r.x, c.expected.x, 1e-5f) << c.degrees;
        EXPECT_NEAR(r.y, c.expected.y, 1e-5f) << c.degrees;
    }
}
