/*
 * Rewrites upper-case text as the language's boards spell it, choosing the method by locale.
 * French, Spanish and Portuguese text is decomposed, stripped of marks and recomposed; Russian has
 * one letter replaced.
 */
#include "core/WordFolding.h"

#include "engine/platform/Unicode.h"

namespace Lexilink {
namespace {

constexpr char32_t kCombiningTilde = 0x0303;

// Every mark goes in French and Portuguese; Spanish keeps the tilde of Ñ.
bool DropsMark(char32_t mark, std::string_view locale) {
    if (locale == "es") return mark != kCombiningTilde;
    return true;
}

std::string FoldMarks(std::string_view text, std::string_view locale) {
    const std::optional<std::u32string> decomposed = engine::Unicode::Decomposed(text);
    if (!decomposed) return std::string(text);
    std::u32string kept;
    for (const char32_t c : *decomposed) {
        // É arrives as E and U+0301, and the mark is skipped; a Spanish Ñ keeps its U+0303.
        if (engine::Unicode::IsNonSpacingMark(c) && DropsMark(c, locale)) continue;
        // Ligatures are two letters on a crossword board.
        if (c == 0x0152) kept.append(U"OE");
        else if (c == 0x00C6) kept.append(U"AE");
        else if (c == 0x0153) kept.append(U"oe");
        else if (c == 0x00E6) kept.append(U"ae");
        else kept.push_back(c);
    }
    // Recomposing joins a kept N and U+0303 into the single letter Ñ again; if that fails, the
    // decomposed letters are returned.
    return engine::Unicode::Composed(kept).value_or(engine::Unicode::ToUtf8(kept));
}

std::string ReplaceYo(std::string_view text) {
    static constexpr std::string_view kYo = "\u0401", kYe = "\u0415";
    std::string out(text);
    // The search resumes behind the inserted letter, so the scan moves forward through the text.
    for (size_t at = out.find(kYo); at != std::string::npos; at = out.find(kYo, at + kYe.size()))
        out.replace(at, kYo.size(), kYe);
    return out;
}

}  // namespace

// Russian is absent although FoldForWordGame changes it: TextRules therefore leaves Ё in
// upper-cased words and offers Е as an extra wheel form.
bool FoldsAcceptedWords(std::string_view locale) { return locale == "fr" || locale == "es" || locale == "pt"; }

std::string FoldForWordGame(std::string_view upperText, std::string_view locale) {
    if (FoldsAcceptedWords(locale)) {
        // ASCII text has neither marks nor ligatures, so it skips the costlier decomposition.
        bool ascii = true;
        for (char c : upperText) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        return ascii ? std::string(upperText) : FoldMarks(upperText, locale);
    }
    if (locale == "ru") return ReplaceYo(upperText);
    return std::string(upperText);
}

}  // namespace Lexilink
