#include "core/WordFolding.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace Lexilink {
namespace {

constexpr UChar32 kCombiningTilde = 0x0303;

// Every mark goes in French and Portuguese; Spanish keeps the tilde of Ñ.
bool DropsMark(UChar32 mark, std::string_view locale) {
    if (locale == "es") return mark != kCombiningTilde;
    return true;
}

std::string FoldMarks(std::string_view text, std::string_view locale) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) return std::string(text);
    icu::UnicodeString decomposed =
        nfd->normalize(icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size()))), status);
    if (U_FAILURE(status)) return std::string(text);
    icu::UnicodeString kept;
    for (int32_t i = 0; i < decomposed.length();) {
        const UChar32 c = decomposed.char32At(i);
        i += U16_LENGTH(c);
        if (u_charType(c) == U_NON_SPACING_MARK && DropsMark(c, locale)) continue;
        // Ligatures are two letters on a crossword board.
        if (c == 0x0152) kept.append(u"OE");
        else if (c == 0x00C6) kept.append(u"AE");
        else if (c == 0x0153) kept.append(u"oe");
        else if (c == 0x00E6) kept.append(u"ae");
        else kept.append(c);
    }
    icu::UnicodeString composed = nfc->normalize(kept, status);
    std::string out;
    (U_FAILURE(status) ? kept : composed).toUTF8String(out);
    return out;
}

std::string ReplaceYo(std::string_view text) {
    static constexpr std::string_view kYo = "\u0401", kYe = "\u0415";
    std::string out(text);
    for (size_t at = out.find(kYo); at != std::string::npos; at = out.find(kYo, at + kYe.size()))
        out.replace(at, kYo.size(), kYe);
    return out;
}

}  // namespace

bool FoldsAcceptedWords(std::string_view locale) { return locale == "fr" || locale == "es" || locale == "pt"; }

std::string FoldForWordGame(std::string_view upperText, std::string_view locale) {
    if (FoldsAcceptedWords(locale)) {
        bool ascii = true;
        for (char c : upperText) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        return ascii ? std::string(upperText) : FoldMarks(upperText, locale);
    }
    if (locale == "ru") return ReplaceYo(upperText);
    return std::string(upperText);
}

}  // namespace Lexilink
