// The language-dependent text operations the level content needs: the collation that orders a
// level's equal-length words and the upper-casing of accepted words
// (folded as the language's wheels write letters, see WordFolding.h). The game scene fills them
// from the platform's locale for its language; the defaults compare and upper-case code points.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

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
    // Accents the language's wheels leave off that upper-casing keeps: Russian wheels write Ё
    // as Е, and Greek capitals carry no tonos (upper-casing keeps it on the lone word ή). French,
    // Spanish and Portuguese capitals are folded by toUpper already. Elsewhere an accented
    // letter is a letter of its own (Turkish Ç is no C).
    enum class WheelAccents { Kept, DiaeresisDropped, TonosDropped };
    WheelAccents wheelAccents = WheelAccents::Kept;

    // The rules of a platform locale, which must outlive them.
    static TextRules FromLocale(const engine::Locale& locale);

    int Compare(std::string_view a, std::string_view b) const;
    std::string ToUpper(std::string_view text) const;
    // The wheel letters a typed character may stand for, best first: its capital, then the
    // capital as the language's wheels write it (ё typed on a Russian wheel of Е).
    std::vector<std::string> WheelFormsOf(std::string_view typed) const;
};

// Helpers on UTF-8 text that the board positions rely on: a word's letters are its UTF-16 units,
// as the level file format counts them.
namespace Utf16 {
std::u16string FromUtf8(std::string_view text);
std::string ToUtf8(std::u16string_view text);
}  // namespace Utf16

}  // namespace Lexilink
