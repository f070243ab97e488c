#include "engine/platform/Locale.h"

#include <map>
#include <mutex>
#include <set>

#include <unicode/brkiter.h>
#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct LanguageEntry {
    const char* code;
    const char* icuName;
};

// "Lİ" is L followed by U+0130, written out in UTF-8.
constexpr LanguageEntry kLanguages[] = {
    {"TR", "tr"}, {"EN", "en"}, {"AZ", "az"}, {"RU", "ru"},          {"ES", "es"},
    {"PT", "pt"}, {"YU", "el"}, {"BU", "bg"}, {"L\xC4\xB0", "lt"}, {"MA", "hu"},
    {"AL", "de"}, {"FR", "fr"}, {"HL", "nl"}, {"UK", "uk"},
};

icu::UnicodeString FromUtf8(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string ToUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

}  // namespace

std::optional<std::string> Locale::IcuNameFor(std::string_view languageCode) {
    for (const LanguageEntry& entry : kLanguages)
        if (languageCode == entry.code) return std::string(entry.icuName);
    return std::nullopt;
}

const std::vector<std::string>& Locale::LanguageCodes() {
    static const std::vector<std::string> codes = [] {
        std::vector<std::string> list;
        for (const LanguageEntry& entry : kLanguages) list.emplace_back(entry.code);
        return list;
    }();
    return codes;
}

Locale::Locale(std::string_view languageCode) : languageCode_(languageCode) {
    if (auto name = IcuNameFor(languageCode)) {
        icuName_ = *name;
    } else {
        static std::mutex warnedMutex;
        static std::set<std::string, std::less<>> warned;
        std::lock_guard lock(warnedMutex);
        if (warned.insert(languageCode_).second)
            Log::Warning("[Locale] Unknown language code \"" + languageCode_ + "\"; using the root locale");
    }
    icuLocale_ = icuName_.empty() ? std::make_unique<icu::Locale>(icu::Locale::getRoot())
                                  : std::make_unique<icu::Locale>(icuName_.c_str());

    UErrorCode status = U_ZERO_ERROR;
    collator_.reset(icu::Collator::createInstance(*icuLocale_, status));
    if (U_FAILURE(status)) {
        collator_.reset();
        Log::Error("[Locale] No collator for \"" + languageCode_ + "\" (" + u_errorName(status) +
                   "); comparing by bytes");
    }
}

Locale::~Locale() = default;

const Locale& Locale::ForLanguage(std::string_view languageCode) {
    // A scene's locale may be made on a worker while the scene is built (it takes ICU a while).
    static std::mutex cacheMutex;
    static std::map<std::string, std::unique_ptr<Locale>, std::less<>> cache;
    std::lock_guard lock(cacheMutex);
    auto it = cache.find(languageCode);
    if (it == cache.end())
        it = cache.emplace(std::string(languageCode), std::make_unique<Locale>(languageCode)).first;
    return *it->second;
}

int Locale::Compare(std::string_view a, std::string_view b) const {
    if (collator_) {
        UErrorCode status = U_ZERO_ERROR;
        const UCollationResult result = collator_->compareUTF8(
            icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
            icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
        if (U_SUCCESS(status) && result != UCOL_EQUAL) return result == UCOL_LESS ? -1 : 1;
    }
    const int bytes = a.compare(b);
    return bytes < 0 ? -1 : (bytes > 0 ? 1 : 0);
}

std::string Locale::ToUpper(std::string_view text) const {
    icu::UnicodeString s = FromUtf8(text);
    s.toUpper(*icuLocale_);
    return ToUtf8(s);
}

std::string Locale::ToLower(std::string_view text) const {
    icu::UnicodeString s = FromUtf8(text);
    s.toLower(*icuLocale_);
    return ToUtf8(s);
}

std::vector<std::string> Locale::SplitLetters(std::string_view text) {
    std::vector<std::string> letters;
    if (text.empty()) return letters;
    const icu::UnicodeString s = FromUtf8(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !it) {
        // Without break data, code points are the best letters available.
        for (int32_t i = 0; i < s.length();) {
            const int32_t next = s.moveIndex32(i, 1);
            letters.push_back(ToUtf8(icu::UnicodeString(s, i, next - i)));
            i = next;
        }
        return letters;
    }
    it->setText(s);
    int32_t start = it->first();
    for (int32_t end = it->next(); end != icu::BreakIterator::DONE; start = end, end = it->next())
        letters.push_back(ToUtf8(icu::UnicodeString(s, start, end - start)));
    return letters;
}

std::size_t Locale::Utf16Length(std::string_view text) { return static_cast<std::size_t>(FromUtf8(text).length()); }

}  // namespace engine
