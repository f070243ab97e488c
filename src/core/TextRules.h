// The language-dependent text operations the level content needs: the collation that orders a
// level's equal-length words and the upper-casing of accepted words
// (folded as the language's wheels write letters, see WordFolding.h). The game scene fills them
// from the platform's locale for its language; the defaults compare and upper-case code points.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Locale;
}

namespace Lexilink {

struct TextRules {
    // Negative, zero or positive, like strcmp.
    std::function<int(std::string_view, std::string_view)> compare;
    std::function<std::string(std::string_view)> toUpper;
    // Whether upper-casing may change text that holds no lower-case letter (Greek drops the
    // accents of capitals, French, Spanish and Portuguese fold accented capitals); otherwise such
    // text is known to be upper-case already.
    bool capitalsMayChange = false;

    // The rules of a platform locale, which must outlive them.
    static TextRules FromLocale(const engine::Locale& locale);

    int Compare(std::string_view a, std::string_view b) const;
    std::string ToUpper(std::string_view text) const;
};

// Helpers on UTF-8 text that the board positions rely on: a word's letters are its UTF-16 units,
// as the level file format counts them.
namespace Utf16 {
std::u16string FromUtf8(std::string_view text);
std::string ToUtf8(std::u16string_view text);
}  // namespace Utf16

}  // namespace Lexilink
