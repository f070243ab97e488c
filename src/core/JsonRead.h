// Reading values out of parsed level and save files with the game's defaults and conversions:
// a missing key reads as empty text, 0, false or an empty array.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Lexilink::JsonRead {

// Parses outside input; refuses text nested deeper than maxDepth before the parser recurses.
// Errors are logged with the given context and answer none.
std::optional<nlohmann::json> Parse(std::string_view text, std::string_view context, int maxDepth = 64);

// The text of a string value; other scalars give their JSON text; missing gives "".
std::string Text(const nlohmann::json& object, std::string_view key);
std::string Text(const nlohmann::json& value);
// An integer value; a string holding a plain decimal integer gives that integer; anything else 0.
int Int(const nlohmann::json& object, std::string_view key);
int Int(const nlohmann::json& value);
// true for the literal true or the text "true" in any letter case; false for false, "false",
// empty text or a missing key; true for any other value.
bool Bool(const nlohmann::json& object, std::string_view key);
bool Bool(const nlohmann::json& value);
// The array under key, or an empty array when it is missing or not an array.
const nlohmann::json& Array(const nlohmann::json& object, std::string_view key);

}  // namespace Lexilink::JsonRead
