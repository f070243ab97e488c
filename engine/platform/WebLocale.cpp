// engine::Locale on the browser's Intl (Collator, Segmenter, toLocaleUpperCase), for the web
// build. The browsers' Intl is ICU inside, so the same settings give the desktop's results.
// Each JavaScript context (the page and every worker) keeps its own collators, made on first use.
#include "engine/platform/Locale.h"

#include <emscripten.h>

#include <atomic>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Unicode.h"

// The collator of a locale slot of this context. ICU's default strength is tertiary, which Intl
// calls "variant"; Intl would take "" for the browser's own language, so the root locale is
// asked as "en", which CLDR leaves untailored.
EM_JS(void, lexilinkLocaleSlot, (int slot, const char* name), {
    var slots = Module.lexilinkLocales || (Module.lexilinkLocales = []);
    var entry = slots[slot];
    if (!entry) {
        var tag = UTF8ToString(name);
        entry = slots[slot] = {
            tag: tag,
            collator: new Intl.Collator(tag || "en", {usage: "sort", sensitivity: "variant"}),
        };
    }
    return entry;
});
// The language the browser's collator really follows, for a warning when it has no data for ours.
EM_JS(int, lexilink_collator_language, (int slot, const char* name, char* out, int capacity), {
    var resolved = lexilinkLocaleSlot(slot, name).collator.resolvedOptions().locale;
    stringToUTF8(resolved, out, capacity);
    return 0;
});
EM_JS(int, lexilink_collate, (int slot, const char* name, const char16_t* a, int aLength, const char16_t* b, int bLength), {
    return lexilinkLocaleSlot(slot, name).collator.compare(lexilinkReadUtf16(a, aLength), lexilinkReadUtf16(b, bLength));
});
EM_JS(int, lexilink_change_case, (int slot, const char* name, int upper, const char16_t* text, int length, char16_t* out, int capacity), {
    var tag = lexilinkLocaleSlot(slot, name).tag;
    var s = lexilinkReadUtf16(text, length);
    if (tag) s = upper ? s.toLocaleUpperCase(tag) : s.toLocaleLowerCase(tag);
    else s = upper ? s.toUpperCase() : s.toLowerCase();
    return lexilinkWriteUtf16(s, out, capacity);
});
// Boundaries of user-perceived letters, in UTF-16 units, after the first: their count, or -1
// where the browser has no Segmenter.
EM_JS(int, lexilink_letter_ends, (const char16_t* text, int length, int32_t* ends), {
    if (typeof Intl.Segmenter !== "function") return -1;
    var segmenter = Module.lexilinkGraphemes ||
                    (Module.lexilinkGraphemes = new Intl.Segmenter("en", {granularity: "grapheme"}));
    var count = 0;
    for (var piece of segmenter.segment(lexilinkReadUtf16(text, length)))
        HEAP32[(ends >> 2) + count++] = piece.index + piece.segment.length;
    return count;
});

namespace engine {
namespace {

// Azerbaijani's letters in its alphabet's order, each with its small form. Chromium's collation
// data leaves Azerbaijani out and orders it by the root rules (Ç with C, X before Y, I with i);
// words made of these letters alone are then ordered here, as ICU's Azerbaijani collation
// orders them: by the alphabet, then small before capital at the first letter that differs.
struct AlphabetLetter {
    char16_t capital;
    char16_t small;
};
constexpr AlphabetLetter kAzerbaijaniAlphabet[] = {
    {u'A', u'a'}, {u'B', u'b'}, {u'C', u'c'}, {u'\u00C7', u'\u00E7'}, {u'D', u'd'}, {u'E', u'e'},
    {u'\u018F', u'\u0259'}, {u'F', u'f'}, {u'G', u'g'}, {u'\u011E', u'\u011F'}, {u'H', u'h'}, {u'X', u'x'},
    {u'I', u'\u0131'}, {u'\u0130', u'i'}, {u'J', u'j'}, {u'K', u'k'}, {u'Q', u'q'}, {u'L', u'l'},
    {u'M', u'm'}, {u'N', u'n'}, {u'O', u'o'}, {u'\u00D6', u'\u00F6'}, {u'P', u'p'}, {u'R', u'r'},
    {u'S', u's'}, {u'\u015E', u'\u015F'}, {u'T', u't'}, {u'U', u'u'}, {u'\u00DC', u'\u00FC'}, {u'V', u'v'},
    {u'W', u'w'}, {u'Y', u'y'}, {u'Z', u'z'},
};

// A letter's place in the alphabet, times two, plus one for a capital; -1 for anything else.
int AlphabetWeight(char16_t unit) {
    int place = 0;
    for (const AlphabetLetter& letter : kAzerbaijaniAlphabet) {
        if (unit == letter.small) return place * 2;
        if (unit == letter.capital) return place * 2 + 1;
        ++place;
    }
    return -1;
}

// The weights of text made of the alphabet's letters alone, or nothing.
std::optional<std::vector<int>> AlphabetWeights(const std::u16string& text) {
    std::vector<int> weights;
    weights.reserve(text.size());
    for (char16_t unit : text) {
        const int weight = AlphabetWeight(unit);
        if (weight < 0) return std::nullopt;
        weights.push_back(weight);
    }
    return weights;
}

int CompareByAlphabet(const std::vector<int>& a, const std::vector<int>& b) {
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] / 2 != b[i] / 2) return a[i] / 2 < b[i] / 2 ? -1 : 1;
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return 0;
}

}  // namespace

class Locale::Backend {
public:
    explicit Backend(const std::string& icuName) : slot(NextSlot()), name(icuName) {}

    // Slots are numbered for the whole program so every JavaScript context agrees on them.
    static int NextSlot() {
        static std::atomic<int> next{0};
        return next++;
    }

    std::string Changed(std::string_view text, bool upper) const {
        if (upper && KeptByUpperCasing(text)) return std::string(text);
        const std::u16string units = Unicode::Utf8ToUtf16(text);
        // Case mapping grows a unit into at most three ("ΐ" → "Ϊ́"); the retry is for safety alone.
        std::u16string out(units.size() * 3 + 8, u'\0');
        const auto run = [&] {
            return lexilink_change_case(slot, name.c_str(), upper ? 1 : 0, units.data(), static_cast<int>(units.size()),
                                        out.data(), static_cast<int>(out.size()));
        };
        int length = run();
        if (length > static_cast<int>(out.size())) {
            out.resize(static_cast<size_t>(length));
            length = run();
        }
        out.resize(static_cast<size_t>(length));
        return Unicode::Utf16ToUtf8(out);
    }

    const int slot;
    const std::string name;
    // Set where the browser's collator lacks the language's own order (Azerbaijani in Chromium).
    bool ordersByAlphabet = false;

private:
    // Whether upper-casing surely gives the text back, answered without the browser: the word
    // files are capitals already, and a trip into JavaScript for each of their words made loading
    // a Greek file take a third of a second. Text holding no letter that changes, no combining
    // mark (Lithuanian drops a dot above after i), nothing of Greek Extended (whose capitals with
    // iota are written with two letters, ᾼ → ΑΙ) and, in Greek, no accented capital (Greek drops
    // the accents) is given back by every language's rules.
    bool KeptByUpperCasing(std::string_view text) const {
        if (Unicode::ChangesWhenUpperCased(text)) return false;
        const bool greek = name == "el";
        for (char16_t unit : Unicode::Utf8ToUtf16(text)) {
            if (unit < 0x80) continue;
            if (unit >= 0xD800 && unit <= 0xDFFF) return false;
            if (unit >= 0x1F00 && unit < 0x2000) return false;
            if (Unicode::IsNonSpacingMark(unit)) return false;
            if (greek && unit >= 0x370 && unit < 0x400 && !(unit >= 0x391 && unit <= 0x3A9)) return false;
        }
        return true;
    }
};

Locale::Locale(std::string_view languageCode)
    : languageCode_(languageCode),
      icuName_(ResolvedIcuName(languageCode_)),
      backend_(std::make_unique<Backend>(icuName_)) {
    if (icuName_.empty()) return;
    char resolved[64] = {};
    lexilink_collator_language(backend_->slot, icuName_.c_str(), resolved, sizeof resolved);
    const std::string_view language = std::string_view(resolved).substr(0, std::string_view(resolved).find('-'));
    if (language != icuName_)
        Log::Warning("[Locale] The browser has no collation for \"" + icuName_ + "\" (it gives \"" +
                     std::string(resolved) + "\"); words are ordered by its rules");
    if (icuName_ == "az") {
        // Azerbaijani's Ç is a letter of its own after C: "ÇA" follows "CB" where the order is known.
        const std::u16string cedilla = u"\u00C7A", plain = u"CB";
        if (lexilink_collate(backend_->slot, icuName_.c_str(), cedilla.data(), 2, plain.data(), 2) <= 0) {
            backend_->ordersByAlphabet = true;
            Log::Warning("[Locale] The browser's collator has no Azerbaijani order; Azerbaijani words are "
                         "ordered by the alphabet");
        }
    }
}

Locale::~Locale() = default;

int Locale::Collate(std::string_view a, std::string_view b) const {
    const std::u16string first = Unicode::Utf8ToUtf16(a), second = Unicode::Utf8ToUtf16(b);
    if (backend_->ordersByAlphabet) {
        // Words of the alphabet come before any other text, which keeps the order total where a
        // level mixes the two.
        const std::optional<std::vector<int>> firstWeights = AlphabetWeights(first), secondWeights = AlphabetWeights(second);
        if (firstWeights && secondWeights) return CompareByAlphabet(*firstWeights, *secondWeights);
        if (firstWeights || secondWeights) return firstWeights ? -1 : 1;
    }
    return lexilink_collate(backend_->slot, backend_->name.c_str(), first.data(), static_cast<int>(first.size()),
                            second.data(), static_cast<int>(second.size()));
}

std::string Locale::ToUpper(std::string_view text) const { return backend_->Changed(text, true); }

std::string Locale::ToLower(std::string_view text) const { return backend_->Changed(text, false); }

std::vector<std::string> Locale::SplitLetters(std::string_view text) {
    std::vector<std::string> letters;
    if (text.empty()) return letters;
    const std::u16string units = Unicode::Utf8ToUtf16(text);
    std::vector<int32_t> ends(units.size());
    const int count = lexilink_letter_ends(units.data(), static_cast<int>(units.size()), ends.data());
    if (count < 0) {
        // Without a Segmenter, code points are the best letters available, as on the desktop
        // without break data.
        return Unicode::SplitCodePoints(Unicode::Utf16ToUtf8(units));
    }
    size_t start = 0;
    for (int k = 0; k < count; ++k) {
        const auto end = static_cast<size_t>(ends[static_cast<size_t>(k)]);
        letters.push_back(Unicode::Utf16ToUtf8(std::u16string_view(units).substr(start, end - start)));
        start = end;
    }
    return letters;
}

std::size_t Locale::Utf16Length(std::string_view text) { return Unicode::Utf8ToUtf16(text).size(); }

}  // namespace engine
