// engine::Unicode on ICU, for the desktop.
#include "engine/platform/Unicode.h"

#include <bitset>
#include <cstdint>

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

namespace engine::Unicode {
namespace {

icu::UnicodeString FromUtf8(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

// Appending as UChar32 writes a surrogate pair for code points above U+FFFF, which a single UTF-16
// unit could not hold.
icu::UnicodeString FromCodePoints(std::u32string_view codePoints) {
    icu::UnicodeString text;
    for (char32_t c : codePoints) text.append(static_cast<UChar32>(c));
    return text;
}

std::string ToUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// Nothing is returned only when ICU itself reports an error. Ill-formed UTF-8 from the caller has
// already become U+FFFD and composes normally.
std::optional<std::string> ComposedText(const icu::UnicodeString& text) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) return std::nullopt;
    const icu::UnicodeString composed = nfc->normalize(text, status);
    if (U_FAILURE(status)) return std::nullopt;
    return ToUtf8(composed);
}

// Both tests are needed. "ß" has no single-character capital, so u_toupper returns it unchanged,
// but u_islower catches it; the titlecase "ǅ" is not lower case, but u_toupper changes it.
bool CodePointChangesWhenUpperCased(UChar32 c) { return u_islower(c) || u_toupper(c) != c; }

// Which code points of one or two UTF-8 bytes (below U+0800: Latin, Greek, Cyrillic, ...) change
// when upper-cased, from ICU's tables once: asking ICU letter by letter was a third of loading a
// Cyrillic word file.
const std::bitset<0x800>& ChangedByUpperCasing() {
    // A function-local static is filled on the first call, and the language makes that
    // initialisation thread-safe.
    static const std::bitset<0x800> table = [] {
        std::bitset<0x800> changed;
        for (UChar32 c = 0; c < 0x800; ++c) changed[static_cast<size_t>(c)] = CodePointChangesWhenUpperCased(c);
        return changed;
    }();
    return table;
}

}  // namespace

// Splits letters from their marks: U+00E9 comes back as U+0065 followed by U+0301.
std::optional<std::u32string> Decomposed(std::string_view utf8) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    if (U_FAILURE(status)) return std::nullopt;
    const icu::UnicodeString decomposed = nfd->normalize(FromUtf8(utf8), status);
    if (U_FAILURE(status)) return std::nullopt;
    std::u32string codePoints;
    // UTF-16 length is an upper bound, as a code point takes one or two units.
    codePoints.reserve(static_cast<size_t>(decomposed.length()));
    for (int32_t i = 0; i < decomposed.length();) {
        const UChar32 c = decomposed.char32At(i);
        // Advances by 2 past a surrogate pair, so its second half is not read as a code point of
        // its own.
        i += U16_LENGTH(c);
        codePoints.push_back(static_cast<char32_t>(c));
    }
    return codePoints;
}

std::optional<std::string> Composed(std::string_view utf8) { return ComposedText(FromUtf8(utf8)); }

std::optional<std::string> Composed(std::u32string_view codePoints) { return ComposedText(FromCodePoints(codePoints)); }

std::string ToUtf8(std::u32string_view codePoints) { return ToUtf8(FromCodePoints(codePoints)); }

// Covers combining marks such as U+0301, but not spacing or enclosing marks, which have other
// categories.
bool IsNonSpacingMark(char32_t c) { return u_charType(static_cast<UChar32>(c)) == U_NON_SPACING_MARK; }

// Stops at the first code point that would change. Ill-formed text also answers true, and empty
// text answers false. One- and two-byte forms use the table; the rest goes through ICU.
bool ChangesWhenUpperCased(std::string_view utf8) {
    const std::bitset<0x800>& changed = ChangedByUpperCasing();
    const auto* bytes = reinterpret_cast<const uint8_t*>(utf8.data());
    const auto length = static_cast<int32_t>(utf8.size());
    for (int32_t i = 0; i < length;) {
        const uint8_t lead = bytes[i];
        if (lead < 0x80) {
            if (changed[lead]) return true;
            ++i;
            continue;
        }
        if ((lead & 0xE0) == 0xC0 && i + 1 < length && (bytes[i + 1] & 0xC0) == 0x80) {
            // For "д", bytes D0 B4, this is (0x10 << 6) | 0x34 = 0x434. Five plus six bits reach
            // at most 0x7FF, the table's last index.
            const auto c = static_cast<size_t>(((lead & 0x1F) << 6) | (bytes[i + 1] & 0x3F));
            if (c < 0x80 || changed[c]) return true;  // an overlong form is no valid text either
            i += 2;
            continue;
        }
        UChar32 c;
        // Advances i itself and makes c negative for ill-formed input. Stray continuation bytes
        // and a two-byte form cut off at the end also arrive here.
        U8_NEXT(bytes, i, length, c);
        if (c < 0 || CodePointChangesWhenUpperCased(c)) return true;
    }
    return false;
}

// The root locale gives "i" the capital "I" whatever the player's language. toUpper changes the
// temporary in place, and it lives until ToUtf8 has copied it.
std::string ToUpperRoot(std::string_view utf8) { return ToUtf8(FromUtf8(utf8).toUpper(icu::Locale::getRoot())); }

std::u16string Utf8ToUtf16(std::string_view utf8) {
    const icu::UnicodeString text = FromUtf8(utf8);
    // The length is passed because ICU's buffer need not end in a NUL.
    return std::u16string(text.getBuffer(), static_cast<size_t>(text.length()));
}

// An unpaired surrogate has no UTF-8 form and comes out as U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16) {
    return ToUtf8(icu::UnicodeString(utf16.data(), static_cast<int32_t>(utf16.size())));
}

}  // namespace engine::Unicode
