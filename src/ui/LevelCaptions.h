// The level-number captions of the fourteen languages: the play button, the top bar, the level
// rows and the level-complete popup's lines, from the "level" texts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Lexilink::LevelCaptions {

// "LEVEL 12" on the main menu's play button; none for a code outside the fourteen or a word
// the language leaves out.
std::optional<std::string> PlayButton(std::string_view code, int gameLevelNumber);
// "LEVEL " before the number in the top bar.
std::optional<std::string> TopBarPrefix(std::string_view code);
// The caption of a level row; AL, FR, HL and UK leave it out, so their rows keep their text.
std::optional<std::string> LevelRow(std::string_view code, int gameLevelNumber);
// "LEVEL 12 COMPLETED".
std::optional<std::string> CompletedLine(std::string_view code, int gameLevelNumber);
// The next-level button: the number of the next level, or the word for home after the last.
std::optional<std::string> NextButton(std::string_view code, int nextGameLevelNumber, bool lastLevel);

}  // namespace Lexilink::LevelCaptions
