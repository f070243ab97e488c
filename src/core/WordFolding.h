// How each language's word games write their letters: French, Spanish and Portuguese crosswords
// write letters without their accents (Spanish keeps Ñ), Russian ones write Ё as Е. The game's
// word file and the content tools share these rules, so a word typed on the wheel and the words
// the tools wrote agree letter for letter.
#pragma once

#include <string>
#include <string_view>

namespace Lexilink {

// Whether the accepted words of the language (ICU name: "fr", "es", ...) are folded too, so that
// the player's word, spelled from folded wheel letters, is found among them.
bool FoldsAcceptedWords(std::string_view locale);

// The upper-case text as the language's wheels and boards write it; text of other languages is
// returned unchanged.
std::string FoldForWordGame(std::string_view upperText, std::string_view locale);

}  // namespace Lexilink
