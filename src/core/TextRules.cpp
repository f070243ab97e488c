#include "core/TextRules.h"

#include "core/WordFolding.h"
#include "engine/platform/Locale.h"

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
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
    const std::string& name = locale.icuName();
    if (name == "ru") rules.wheelAccents = WheelAccents::DiaeresisDropped;
    else if (name == "el") rules.wheelAccents = WheelAccents::TonosDropped;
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

std::vector<std::string> TextRules::WheelFormsOf(std::string_view typed) const {
    std::vector<std::string> forms;
    if (typed.empty()) return forms;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) {
        forms.push_back(ToUpper(typed));
        return forms;
    }
    // Wheel letters are composed; upper-casing may leave a capital and its accent apart.
    std::string capital;
    nfc->normalize(icu::UnicodeString::fromUTF8(ToUpper(typed)), status).toUTF8String(capital);
    forms.push_back(capital);
    if (wheelAccents == WheelAccents::Kept || U_FAILURE(status)) return forms;
    const icu::UnicodeString decomposed = nfd->normalize(icu::UnicodeString::fromUTF8(capital), status);
    if (U_FAILURE(status)) return forms;
    icu::UnicodeString bare;
    for (int32_t i = 0; i < decomposed.length();) {
        const UChar32 c = decomposed.char32At(i);
        i += U16_LENGTH(c);
        const bool mark = u_charType(c) == U_NON_SPACING_MARK;
        constexpr UChar32 kDiaeresis = 0x0308, kAcute = 0x0301;
        const bool dropped = mark && ((wheelAccents == WheelAccents::DiaeresisDropped && c == kDiaeresis) ||
                                      (wheelAccents == WheelAccents::TonosDropped && c == kAcute));
        if (!dropped) bare.append(c);
    }
    std::string folded;
    nfc->normalize(bare, status).toUTF8String(folded);
    if (U_SUCCESS(status) && !folded.empty() && folded != capital) forms.push_back(folded);
    return forms;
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
