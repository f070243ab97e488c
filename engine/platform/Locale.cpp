/*
 * Maps the game's language codes to ICU locale names, keeps one shared Locale per code and gives
 * collation a strict final order. The code table drives both the lookup and the list of codes.
 */
#include "engine/platform/Locale.h"

#include <map>
#include <mutex>
#include <set>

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

// The set remembers codes already reported, so the second request for the same unknown code is
// silent. The empty result stands for the root locale.
std::string Locale::ResolvedIcuName(const std::string& languageCode) {
    if (auto name = IcuNameFor(languageCode)) return *name;
    static std::mutex warnedMutex;
    static std::set<std::string, std::less<>> warned;
    std::lock_guard lock(warnedMutex);
    if (warned.insert(languageCode).second)
        Log::Warning("[Locale] Unknown language code \"" + languageCode + "\"; using the root locale");
    return {};
}

const Locale& Locale::ForLanguage(std::string_view languageCode) {
    // A scene's locale may be made on a worker while the scene is built (building a collator takes a while).
    static std::mutex cacheMutex;
    static std::map<std::string, std::unique_ptr<Locale>, std::less<>> cache;
    // Held while the Locale is built, so a second thread asking for the same code waits instead of
    // building another. Entries are never removed, which keeps the returned references valid.
    std::lock_guard lock(cacheMutex);
    auto it = cache.find(languageCode);
    if (it == cache.end())
        it = cache.emplace(std::string(languageCode), std::make_unique<Locale>(languageCode)).first;
    return *it->second;
}

int Locale::Compare(std::string_view a, std::string_view b) const {
    // Collation decides first; bytes only break its ties.
    if (const int collated = Collate(a, b); collated != 0) return collated < 0 ? -1 : 1;
    const int bytes = a.compare(b);
    return bytes < 0 ? -1 : (bytes > 0 ? 1 : 0);
}

}  // namespace engine
