/*
 * Pins down how the Json helpers parse, read and write. Parsing gives an empty optional and a
 * warning for bad text, while the readers turn a missing or mistyped value into a default instead
 * of failing. The conversion tests are tables of JSON text and expected value, fed through
 * ParseOrFail, so a new rule is one more row.
 */
#include "engine/platform/Json.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Marks the test as failed but still returns a default value, so the remaining rows of a table are
// checked too.
JsonValue ParseOrFail(std::string_view text) {
    auto value = Json::Parse(text);
    EXPECT_TRUE(value.has_value()) << text;
    return value.value_or(JsonValue());
}

TEST(JsonParse, RefusesNestingBeyondTheLimitWithAWarning) {
    LogCapture log;
    // The warning must give the full depth of 100000, so the count does not stop at the limit.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_FALSE(Json::Parse(deep, "answer").has_value());
    EXPECT_TRUE(log.Contains("answer nests 100000 levels", LogLevel::Warning));

    // Pins the exact boundary: 64 levels are accepted, and one more pair around the same text
    // makes 65 and is refused.
    const std::string atLimit = std::string(64, '[') + std::string(64, ']');
    EXPECT_TRUE(Json::Parse(atLimit).has_value());
    EXPECT_FALSE(Json::Parse("[" + atLimit + "]").has_value());
}

TEST(JsonParse, BracketsInsideStringsDoNotCountAsNesting) {
    // The string holds 200 brackets, an escaped quote and three braces. If the escaped quote were
    // taken as the end of the string, the braces would count and the depth would exceed the 1 of
    // the outer object.
    const std::string text = R"({"a":")" + std::string(200, '[') + R"(\"{{{"})";
    EXPECT_EQ(Json::NestingDepth(text), 1);
    const JsonValue value = ParseOrFail(text);
    EXPECT_EQ(Json::GetString(value, "a"), std::string(200, '[') + "\"{{{");
}

TEST(JsonParse, BrokenTextLogsAndGivesNothing) {
    LogCapture log;
    // Seven texts, one warning each. The last is well-formed JSON, but 1e400 is beyond the range
    // of a double.
    for (const char* text : {"", "{", "{\"a\":}", "[1,2", "nul", "{\"a\":1}}", "1e400"}) {
        EXPECT_FALSE(Json::Parse(text, "level.json").has_value()) << text;
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 7u);
    EXPECT_TRUE(log.Contains("level.json is not valid JSON", LogLevel::Warning));
}

TEST(JsonParse, AcceptsAByteOrderMark) {
    EXPECT_EQ(Json::GetInt(ParseOrFail("\xEF\xBB\xBF{\"id\":3}"), "id"), 3);
}

TEST(JsonRead, MissingOrMistypedMembersReadAsDefaults) {
    const JsonValue object = ParseOrFail(R"({"n":null,"arr":5,"obj":[1]})");
    const JsonValue notAnObject = ParseOrFail("[1,2]");
    // The same reads run on an object that lacks the member and on an array that cannot have
    // members.
    for (const JsonValue* source : {&object, &notAnObject}) {
        EXPECT_EQ(Json::GetString(*source, "missing"), "");
        EXPECT_EQ(Json::GetInt(*source, "missing"), 0);
        EXPECT_FALSE(Json::GetBool(*source, "missing"));
        EXPECT_TRUE(Json::GetArray(*source, "missing").is_array());
        EXPECT_TRUE(Json::GetArray(*source, "missing").empty());
    }
    EXPECT_EQ(Json::GetString(object, "n"), "");
    EXPECT_FALSE(Json::GetBool(object, "n"));
    EXPECT_TRUE(Json::GetArray(object, "arr").empty());
    EXPECT_TRUE(Json::GetObject(object, "obj").is_object());
    // Has reports presence, so a null member counts even though reading it gives the default.
    EXPECT_TRUE(Json::Has(object, "n"));
    EXPECT_FALSE(Json::Has(notAnObject, "n"));
}

// A string converts only if all of it is an integer, with an optional sign and surrounding spaces.
// Fractions are not truncated and overflow is not clamped: 3.5 and 2147483648 both give 0.
TEST(JsonRead, IntegerConversions) {
    struct Case {
        const char* json;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"7", 7},           {"-12", -12},         {"\"42\"", 42},         {"\" 42 \"", 42},
        {"\"+5\"", 5},      {"\"4x\"", 0},        {"\"3.5\"", 0},         {"3.5", 0},
        {"\"\"", 0},        {"true", 0},          {"\"true\"", 0},        {"[1]", 0},
        {"2147483647", 2147483647},               {"2147483648", 0},      {"-2147483648", -2147483648},
        {"\"99999999999\"", 0}, {"\"+-1\"", 0},   {"\"-\"", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Json::AsInt(ParseOrFail(c.json)), c.expected) << c.json;
    }
}

// Only false, null, the empty string, an array and "false" in either letter case read as false
// here. The number 0 and the text "0" therefore read as true.
TEST(JsonRead, BooleanConversions) {
    struct Case {
        const char* json;
        bool expected;
    };
    const Case cases[] = {
        {"true", true},     {"false", false},     {"\"true\"", true},  {"\"TrUe\"", true},
        {"\"FALSE\"", false}, {"\"\"", false},    {"null", false},     {"\"yes\"", true},
        {"\"0\"", true},    {"0", true},          {"1", true},         {"[]", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Json::AsBool(ParseOrFail(c.json)), c.expected) << c.json;
    }
}

TEST(JsonRead, TextConversions) {
    EXPECT_EQ(Json::AsString(ParseOrFail("\"kedi\"")), "kedi");
    EXPECT_EQ(Json::AsString(ParseOrFail("17")), "17");
    EXPECT_EQ(Json::AsString(ParseOrFail("false")), "false");
    // An object gives empty text rather than its JSON form.
    EXPECT_EQ(Json::AsString(ParseOrFail("{\"a\":1}")), "");
}

TEST(JsonWrite, KeepsInsertionOrderAndWritesCompactly) {
    JsonValue value = JsonValue::object();
    value["zeta"] = 1;
    value["alpha"] = JsonValue::array({true, "x"});
    // The letter must come out as plain UTF-8, while the quote needs its backslash.
    value["mid"] = "ş\"";
    EXPECT_EQ(Json::Write(value), R"({"zeta":1,"alpha":[true,"x"],"mid":"ş\""})");
    // Read back, the order is the file's.
    EXPECT_EQ(Json::Write(ParseOrFail(R"({"b":1,"a":2})")), R"({"b":1,"a":2})");
}

TEST(JsonWrite, InvalidUtf8IsReplacedNotThrown) {
    JsonValue value = JsonValue::object();
    // The byte 0xFF cannot occur in UTF-8 and is written as U+FFFD, the bytes EF BF BD. The
    // literal is split because b is a hex digit and would otherwise become part of the escape.
    value["bad"] = std::string("a\xFF" "b");
    EXPECT_EQ(Json::Write(value), "{\"bad\":\"a\xEF\xBF\xBD" "b\"}");
}

}  // namespace
}  // namespace engine
