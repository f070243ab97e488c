/*
 * Converts between raw UTF-8 entries and the upper-case spelling used for words, doing the letter
 * work on ICU's UTF-16 strings. Normalise builds that spelling from an entry or rejects it, and
 * IsGameWord tests whether a word already has it. Both rely on the same letter test and the same
 * folding, so a change to one has to be matched in the other. The object holds only its locale,
 * which selects the case rules and the folding.
 */
#include "WordText.h"

#include "core/WordFolding.h"

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace LexilinkTools {
namespace {

// If ICU reports an error the text comes back as it was, so callers need no error path.
icu::UnicodeString Nfc(const icu::UnicodeString& text) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) return text;
    icu::UnicodeString out = nfc->normalize(text, status);
    return U_FAILURE(status) ? text : out;
}

// Letters only: a wheel cannot offer combining marks, apostrophes or hyphens, and every
// letter must be one 16-bit unit so that word lengths agree with the game's.
bool IsPlainLetters(const icu::UnicodeString& text) {
    for (int32_t i = 0; i < text.length(); ++i) {
        UChar unit = text.charAt(i);
        // A letter outside the 16-bit range takes two units and is refused here, which lets
        // length() stand for the number of letters.
        if (U16_IS_SURROGATE(unit)) return false;
        if (!u_isalpha(unit) || u_charType(unit) == U_NON_SPACING_MARK) return false;
    }
    return true;
}

}  // namespace

WordText::WordText(std::string locale) : locale_(std::move(locale)) {}

std::optional<std::string> WordText::Normalise(std::string_view raw, bool keepCapitalised, int minLetters,
                                               int maxLetters) const {
    while (!raw.empty() && (raw.back() == '\r' || raw.back() == '\n' || raw.back() == ' ' || raw.back() == '\t'))
        raw.remove_suffix(1);
    while (!raw.empty() && (raw.front() == ' ' || raw.front() == '\t')) raw.remove_prefix(1);
    if (raw.empty()) return std::nullopt;

    // Composing first turns e plus a combining acute into the single letter é; otherwise the mark
    // would fail the letter test.
    icu::UnicodeString text = Nfc(icu::UnicodeString::fromUTF8(icu::StringPiece(raw.data(), int32_t(raw.size()))));
    if (!IsPlainLetters(text)) return std::nullopt;
    for (int32_t i = 0; i < text.length(); ++i) {
        bool capital = u_isupper(text.charAt(i)) || u_istitle(text.charAt(i));
        if (!capital) continue;
        // A capital after the first letter is refused whatever the flag says: with keepCapitalised
        // set, Paris passes but NATO stops at its A.
        if (i > 0) return std::nullopt;
        if (!keepCapitalised) return std::nullopt;
    }

    // Upper-casing can change the length, as straße with 6 letters becomes STRASSE with 7, so the
    // limits are applied further down. It can also split a letter into base and mark, hence the
    // second composition.
    icu::UnicodeString upper = Nfc(text.toUpper(icu::Locale(locale_.c_str())));
    if (FoldsAcceptedWords()) {
        std::string utf8;
        upper.toUTF8String(utf8);
        utf8 = Lexilink::FoldForWordGame(utf8, locale_);
        upper = icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), int32_t(utf8.size())));
    }
    // Some capitals have no composed form: ǰ becomes J plus a combining caron, which only this
    // second test catches.
    if (!IsPlainLetters(upper)) return std::nullopt;
    if (upper.length() < minLetters || upper.length() > maxLetters) return std::nullopt;
    std::string out;
    upper.toUTF8String(out);
    return out;
}

bool WordText::IsGameWord(std::string_view utf8, int minLetters, int maxLetters) const {
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), int32_t(utf8.size())));
    if (!IsPlainLetters(text) || text.length() < minLetters || text.length() > maxLetters) return false;
    // The word must be its own upper-case form, byte for byte; nothing is converted for the
    // caller.
    if (Upper(utf8) != utf8) return false;
    return !FoldsAcceptedWords() || WheelSpelling(utf8) == utf8;
}

std::string WordText::Upper(std::string_view utf8) const {
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), int32_t(utf8.size())));
    std::string out;
    Nfc(text.toUpper(icu::Locale(locale_.c_str()))).toUTF8String(out);
    return out;
}

std::string WordText::WheelSpelling(std::string_view upper) const { return Lexilink::FoldForWordGame(upper, locale_); }

bool WordText::FoldsAcceptedWords() const { return Lexilink::FoldsAcceptedWords(locale_); }

std::u32string WordText::ToCodePoints(std::string_view utf8) {
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), int32_t(utf8.size())));
    std::u32string out;
    for (int32_t i = 0; i < text.length();) {
        UChar32 c = text.char32At(i);
        out.push_back(char32_t(c));
        // Steps by two units after a surrogate pair, so the pair yields one code point.
        i += U16_LENGTH(c);
    }
    return out;
}

std::string WordText::ToUtf8(std::u32string_view codePoints) {
    icu::UnicodeString text;
    for (char32_t c : codePoints) text.append(UChar32(c));
    std::string out;
    text.toUTF8String(out);
    return out;
}

}  // namespace LexilinkTools
