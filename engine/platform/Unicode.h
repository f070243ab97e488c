// Locale-independent Unicode operations that the game's text rules build on: canonical
// decomposition and composition, the general category of a code point, root upper-casing,
// UTF-8 ↔ UTF-16. Language-dependent rules (collation, a language's case mapping) are
// engine::Locale's. The desktop does them with ICU (IcuUnicode.cpp), the web build with the
// browser's own (WebUnicode.cpp), to the same results.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::Unicode {

// The code points of UTF-8 text after canonical decomposition (NFD); ill-formed bytes read as
// U+FFFD. Nothing when ICU has no normalization data.
std::optional<std::u32string> Decomposed(std::string_view utf8);
// UTF-8 of text after canonical composition (NFC); nothing when ICU has no normalization data.
std::optional<std::string> Composed(std::string_view utf8);
std::optional<std::string> Composed(std::u32string_view codePoints);
// UTF-8 of code points as they stand, uncomposed.
std::string ToUtf8(std::u32string_view codePoints);

// A combining mark that takes no space of its own (general category Mn: accents, tilde, tonos).
bool IsNonSpacingMark(char32_t c);
// Whether upper-casing with the root rules may change the text: it holds a lower-case letter,
// a letter with an upper-case form of its own, or bytes that are no UTF-8.
bool ChangesWhenUpperCased(std::string_view utf8);
// Full case mapping with the root rules, for text of no particular language.
std::string ToUpperRoot(std::string_view utf8);

// The code points of UTF-8 text, each as its bytes, told apart by their lead bytes alone: a byte
// that leads no sequence stands alone, and a sequence the text cuts off keeps what is left.
std::vector<std::string> SplitCodePoints(std::string_view utf8);

std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

}  // namespace engine::Unicode
