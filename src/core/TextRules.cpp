#include "core/TextRules.h"

#include "core/WordFolding.h"
#include "engine/platform/Locale.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace Lexilink {

TextRules TextRules::FromLocale(const engine::Locale& locale) {
    TextRules rules;
    rules.compare = [&locale](std::string_view a, std::string_view b) { return locale.Compare(a, b); };
    if (FoldsAcceptedWords(locale.icuName())) {
        rules.toUpper = [&locale](std::string_view text) {
            return FoldForWordGame(locale.ToUpper(text), locale.icuName());
        };
    } else {
        rules.toUpper = [&locale](std::string_view text) { return locale.ToUpper(text); };
    }
    rules.capitalsMayChange = locale.icuName() == "el" || FoldsAcceptedWords(locale.icuName());
    return rules;
}

int TextRules::Compare(std::string_view a, std::string_view b) const {
    if (compare) return compare(a, b);
    return a.compare(b);
}

std::string TextRules::ToUpper(std::string_view text) const {
    if (toUpper) return toUpper(text);
    std::string out;
    icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())))
        .toUpper(icu::Locale::getRoot())
        .toUTF8String(out);
    return out;
}

namespace Utf16 {

std::u16string FromUtf8(std::string_view text) {
    icu::UnicodeString u = icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    return std::u16string(u.getBuffer(), static_cast<size_t>(u.length()));
}

std::string ToUtf8(std::u16string_view text) {
    std::string out;
    icu::UnicodeString(text.data(), static_cast<int32_t>(text.size())).toUTF8String(out);
    return out;
}

}  // namespace Utf16
}  // namespace Lexilink
