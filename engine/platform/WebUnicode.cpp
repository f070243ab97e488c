// engine::Unicode on the browser's own Unicode support (String.prototype.normalize, toUpperCase,
// property escapes), for the web build. Text crosses into JavaScript as UTF-16, converted here
// exactly as ICU converts it, so ill-formed bytes read as U+FFFD the same way on both builds.
#include "engine/platform/Unicode.h"

#include <emscripten.h>

#include <bitset>
#include <cstdint>

// JavaScript strings are UTF-16: text is read from and written to the wasm heap as 16-bit units.
// Reading in slices keeps the argument count of String.fromCharCode far below any engine's limit.
EM_JS(int, lexilink_normalize, (int form, const char16_t* text, int length, char16_t* out, int capacity), {
    var s = lexilinkReadUtf16(text, length).normalize(form ? "NFD" : "NFC");
    return lexilinkWriteUtf16(s, out, capacity);
});
EM_JS(int, lexilink_to_upper_root, (const char16_t* text, int length, char16_t* out, int capacity), {
    return lexilinkWriteUtf16(lexilinkReadUtf16(text, length).toUpperCase(), out, capacity);
});
// Code points below `count` for which the test holds, one byte each: 1 where it does.
EM_JS(void, lexilink_fill_table, (int which, uint8_t* table, int count), {
    for (var c = 0; c < count; ++c) HEAPU8[table + c] = lexilinkCodePointTest(which, c) ? 1 : 0;
});
EM_JS(int, lexilink_code_point_test, (int which, int c), { return lexilinkCodePointTest(which, c) ? 1 : 0; });
EM_JS(int, lexilinkCodePointTest, (int which, int c), {
    // Surrogates are no text of their own; String.fromCodePoint would make a lone one.
    if (c >= 0xD800 && c <= 0xDFFF) return which == 1;
    var ch = String.fromCodePoint(c);
    // The property escapes are spelt with a backslash made here: one written in this block
    // does not survive its way into the page's script.
    var backslash = String.fromCharCode(92);
    var tests = Module.lexilinkCategories || (Module.lexilinkCategories = {
        mark: new RegExp("^" + backslash + "p{Mn}$", "u"),
        lower: new RegExp("^" + backslash + "p{Ll}$", "u"),
    });
    if (which == 0) return tests.mark.test(ch);
    // A lower-case letter, or one with a capital of its own. Intl has no simple case mapping;
    // a full one of a single code point is the simple one, and the capitals that upper-casing
    // spells with two letters (ᾼ → ΑΙ) have none, as ICU answers.
    var upper = ch.toUpperCase();
    return tests.lower.test(ch) || (upper !== ch && Array.from(upper).length == 1);
});
EM_JS(const char*, lexilinkReadUtf16, (const char16_t* text, int length), {
    var s = "";
    var first = text >> 1;
    for (var i = 0; i < length; i += 8192)
        s += String.fromCharCode.apply(null, HEAPU16.subarray(first + i, first + Math.min(length, i + 8192)));
    return s;
});
// Writes the text when it fits and answers its length in units either way.
EM_JS(int, lexilinkWriteUtf16, (const char* s, char16_t* out, int capacity), {
    var n = s.length;
    if (n <= capacity) {
        var first = out >> 1;
        for (var i = 0; i < n; ++i) HEAPU16[first + i] = s.charCodeAt(i);
    }
    return n;
});

namespace engine::Unicode {
namespace {

enum class Form { Composed = 0, Decomposed = 1 };
enum class CodePointTest { NonSpacingMark = 0, ChangesWhenUpperCased = 1 };

constexpr char16_t kReplacement = 0xFFFD;

// Runs a JavaScript text operation that writes its UTF-16 result, growing the result when the
// first guess is short.
template <typename Operation>
std::u16string Transformed(const std::u16string& text, Operation operation) {
    std::u16string out(text.size() * 3 + 8, u'\0');
    int length = operation(text.data(), static_cast<int>(text.size()), out.data(), static_cast<int>(out.size()));
    if (length > static_cast<int>(out.size())) {
        out.resize(static_cast<size_t>(length));
        length = operation(text.data(), static_cast<int>(text.size()), out.data(), static_cast<int>(out.size()));
    }
    out.resize(static_cast<size_t>(length));
    return out;
}

std::u16string Normalized(const std::u16string& text, Form form) {
    return Transformed(text, [form](const char16_t* in, int length, char16_t* out, int capacity) {
        return lexilink_normalize(static_cast<int>(form), in, length, out, capacity);
    });
}

void AppendCodePoint(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out.push_back(static_cast<char16_t>(c));
    } else if (c <= 0x10FFFF) {
        out.push_back(static_cast<char16_t>(0xD7C0 + (c >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 | (c & 0x3FF)));
    }
    // Beyond U+10FFFF there is no code point: ICU appends nothing either.
}

std::u16string FromCodePoints(std::u32string_view codePoints) {
    std::u16string text;
    text.reserve(codePoints.size());
    for (char32_t c : codePoints) AppendCodePoint(text, c);
    return text;
}

// The code points of UTF-16 text; a lone surrogate stands as itself.
std::u32string ToCodePoints(std::u16string_view text) {
    std::u32string codePoints;
    codePoints.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            codePoints.push_back(0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else {
            codePoints.push_back(unit);
        }
    }
    return codePoints;
}

// One well-formed UTF-8 sequence at `i`, or nothing with `i` past its longest well-formed
// start (its maximal subpart), which then reads as one U+FFFD as in ICU and the browsers.
std::optional<char32_t> NextCodePoint(std::string_view utf8, size_t& i) {
    const auto byte = [&](size_t at) { return static_cast<uint8_t>(utf8[at]); };
    const uint8_t lead = byte(i++);
    if (lead < 0x80) return lead;
    size_t trail;
    uint8_t low = 0x80, high = 0xBF;
    char32_t c;
    if (lead >= 0xC2 && lead <= 0xDF) {
        trail = 1;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        trail = 2;
        c = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        trail = 3;
        c = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing beyond U+10FFFF
    } else {
        return std::nullopt;
    }
    for (size_t k = 0; k < trail; ++k) {
        if (i >= utf8.size() || byte(i) < low || byte(i) > high) return std::nullopt;
        c = (c << 6) | (byte(i++) & 0x3F);
        low = 0x80;
        high = 0xBF;
    }
    return c;
}

const std::bitset<0x10000>& CodePointTable(CodePointTest test) {
    static const auto build = [](CodePointTest which) {
        std::basic_string<uint8_t> bytes(0x10000, 0);
        lexilink_fill_table(static_cast<int>(which), bytes.data(), static_cast<int>(bytes.size()));
        std::bitset<0x10000> table;
        for (size_t c = 0; c < bytes.size(); ++c) table[c] = bytes[c] != 0;
        return table;
    };
    // Asked letter by letter, the browser would be crossed into for every letter of a word file.
    static const std::bitset<0x10000> marks = build(CodePointTest::NonSpacingMark);
    static const std::bitset<0x10000> changing = build(CodePointTest::ChangesWhenUpperCased);
    return test == CodePointTest::NonSpacingMark ? marks : changing;
}

bool Holds(CodePointTest test, char32_t c) {
    if (c < 0x10000) return CodePointTable(test)[c];
    return lexilink_code_point_test(static_cast<int>(test), static_cast<int>(c)) != 0;
}

}  // namespace

std::optional<std::u32string> Decomposed(std::string_view utf8) {
    return ToCodePoints(Normalized(Utf8ToUtf16(utf8), Form::Decomposed));
}

std::optional<std::string> Composed(std::string_view utf8) {
    return Utf16ToUtf8(Normalized(Utf8ToUtf16(utf8), Form::Composed));
}

std::optional<std::string> Composed(std::u32string_view codePoints) {
    return Utf16ToUtf8(Normalized(FromCodePoints(codePoints), Form::Composed));
}

std::string ToUtf8(std::u32string_view codePoints) { return Utf16ToUtf8(FromCodePoints(codePoints)); }

bool IsNonSpacingMark(char32_t c) { return Holds(CodePointTest::NonSpacingMark, c); }

bool ChangesWhenUpperCased(std::string_view utf8) {
    const std::bitset<0x10000>& changing = CodePointTable(CodePointTest::ChangesWhenUpperCased);
    for (size_t i = 0; i < utf8.size();) {
        const std::optional<char32_t> c = NextCodePoint(utf8, i);
        if (!c) return true;
        if (*c < 0x10000 ? changing[*c] : Holds(CodePointTest::ChangesWhenUpperCased, *c)) return true;
    }
    return false;
}

std::string ToUpperRoot(std::string_view utf8) {
    return Utf16ToUtf8(Transformed(Utf8ToUtf16(utf8), lexilink_to_upper_root));
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const std::optional<char32_t> c = NextCodePoint(utf8, i);
        if (c) AppendCodePoint(out, *c);
        else out.push_back(kReplacement);
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (char32_t c : ToCodePoints(utf16)) {
        if (c >= 0xD800 && c <= 0xDFFF) c = kReplacement;  // a lone surrogate
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

}  // namespace engine::Unicode
