/*
 * Binds the text rules to a locale and supplies plain Unicode behaviour where a function is unset.
 * Wheel forms are built on the same upper-casing, so a language whose capitals are folded there
 * needs no further accent handling.
 */
#include "core/TextRules.h"

#include "core/WordFolding.h"
#include "engine/platform/Locale.h"
#include "engine/platform/Unicode.h"

#include <optional>

namespace Lexilink {

TextRules TextRules::FromLocale(const engine::Locale& locale) {
    TextRules rules;
    rules.compare = [&locale](std::string_view a, std::string_view b) { return locale.Compare(a, b); };
    if (FoldsAcceptedWords(locale.icuName())) {
        rules.toUpper = [&locale](std::string_view text) {
            // Upper-casing runs first, then folding: in French, é becomes É and then E.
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
    // This compares unsigned bytes, which for UTF-8 is code point order: É (C3 89) comes after Z
    // (5A).
    return a.compare(b);
}

std::string TextRules::ToUpper(std::string_view text) const {
    if (toUpper) return toUpper(text);
    return engine::Unicode::ToUpperRoot(text);
}

std::vector<std::string> TextRules::WheelFormsOf(std::string_view typed) const {
    std::vector<std::string> forms;
    if (typed.empty()) return forms;
    // Wheel letters are composed; upper-casing may leave a capital and its accent apart.
    const std::string upper = ToUpper(typed);
    const std::optional<std::string> capital = engine::Unicode::Composed(upper);
    // Without a composed form, the upper-cased text itself is the only candidate.
    if (!capital) {
        forms.push_back(upper);
        return forms;
    }
    forms.push_back(*capital);
    if (wheelAccents == WheelAccents::Kept) return forms;
    const std::optional<std::u32string> decomposed = engine::Unicode::Decomposed(*capital);
    if (!decomposed) return forms;
    std::u32string bare;
    for (const char32_t c : *decomposed) {
        constexpr char32_t kDiaeresis = 0x0308, kAcute = 0x0301;
        // On a Russian wheel ё gives Ё, which decomposes into Е and U+0308; dropping that mark
        // yields Е as the second form. Й also carries a mark, U+0306, but keeps it because only
        // the listed accent is removed.
        const bool dropped = engine::Unicode::IsNonSpacingMark(c) &&
                             ((wheelAccents == WheelAccents::DiaeresisDropped && c == kDiaeresis) ||
                              (wheelAccents == WheelAccents::TonosDropped && c == kAcute));
        if (!dropped) bare.push_back(c);
    }
    const std::optional<std::string> folded = engine::Unicode::Composed(bare);
    // A letter without the dropped accent folds to itself and is not listed twice; a lone accent
    // folds to nothing and adds no form.
    if (folded && !folded->empty() && *folded != *capital) forms.push_back(*folded);
    return forms;
}

namespace Utf16 {

std::u16string FromUtf8(std::string_view text) { return engine::Unicode::Utf8ToUtf16(text); }

std::string ToUtf8(std::u16string_view text) { return engine::Unicode::Utf16ToUtf8(text); }

}  // namespace Utf16
}  // namespace Lexilink
