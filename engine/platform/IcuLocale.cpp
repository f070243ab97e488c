// engine::Locale on ICU, for the desktop.
#include "engine/platform/Locale.h"

#include <unicode/brkiter.h>
#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Ill-formed UTF-8 does not fail: ICU puts U+FFFD in its place.
icu::UnicodeString FromUtf8(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string ToUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

}  // namespace

class Locale::Backend {
public:
    // An empty ICU name selects the root locale. Without a collator the object still serves
    // ToUpper and ToLower, which need only the locale.
    Backend(const std::string& languageCode, const std::string& icuName)
        : locale(icuName.empty() ? icu::Locale::getRoot() : icu::Locale(icuName.c_str())) {
        UErrorCode status = U_ZERO_ERROR;
        collator.reset(icu::Collator::createInstance(locale, status));
        if (U_FAILURE(status)) {
            collator.reset();
            Log::Error("[Locale] No collator for \"" + languageCode + "\" (" + u_errorName(status) +
                       "); comparing by bytes");
        }
    }

    icu::Locale locale;
    std::unique_ptr<icu::Collator> collator;  // null when ICU could not build one
};

// Each initialiser reads members set before it, so the class must declare languageCode_, icuName_
// and backend_ in that order.
Locale::Locale(std::string_view languageCode)
    : languageCode_(languageCode),
      icuName_(ResolvedIcuName(languageCode_)),
      backend_(std::make_unique<Backend>(languageCode_, icuName_)) {}

// Defined after Backend because releasing backend_ needs the complete type.
Locale::~Locale() = default;

// Returns -1, 0 or 1. Zero also stands for a missing collator or an ICU error, and texts with
// different bytes can collate as equal, so 0 does not prove that they are identical.
int Locale::Collate(std::string_view a, std::string_view b) const {
    if (!backend_->collator) return 0;
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result =
        backend_->collator->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                                        icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
    if (U_FAILURE(status) || result == UCOL_EQUAL) return 0;
    return result == UCOL_LESS ? -1 : 1;
}

// The mapping follows the language and may change the length: Turkish turns "i" into "İ", and "ß"
// becomes "SS".
std::string Locale::ToUpper(std::string_view text) const {
    icu::UnicodeString s = FromUtf8(text);
    s.toUpper(backend_->locale);
    return ToUtf8(s);
}

std::string Locale::ToLower(std::string_view text) const {
    icu::UnicodeString s = FromUtf8(text);
    s.toLower(backend_->locale);
    return ToUtf8(s);
}

// A letter is what a reader sees as one character: "e" followed by U+0301 gives one entry, not
// two. The root locale makes the result independent of any Locale object.
std::vector<std::string> Locale::SplitLetters(std::string_view text) {
    std::vector<std::string> letters;
    if (text.empty()) return letters;
    const icu::UnicodeString s = FromUtf8(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !it) {
        // Without break data, code points are the best letters available.
        for (int32_t i = 0; i < s.length();) {
            // Steps over a surrogate pair as a unit, so next - i is 1 or 2 and no pair is cut in
            // half.
            const int32_t next = s.moveIndex32(i, 1);
            letters.push_back(ToUtf8(icu::UnicodeString(s, i, next - i)));
            i = next;
        }
        return letters;
    }
    it->setText(s);
    int32_t start = it->first();
    // Each boundary ends one letter and starts the next: "ab" has boundaries 0, 1 and 2, giving
    // [0,1) and [1,2). start must take the old end before end advances.
    for (int32_t end = it->next(); end != icu::BreakIterator::DONE; start = end, end = it->next())
        letters.push_back(ToUtf8(icu::UnicodeString(s, start, end - start)));
    return letters;
}

// Counts code units, not letters: "é" as U+00E9 is 1, while a character above U+FFFF is 2.
std::size_t Locale::Utf16Length(std::string_view text) { return static_cast<std::size_t>(FromUtf8(text).length()); }

}  // namespace engine
