// Language-aware text services: collation and case mapping for the game's language codes, and
// splitting words into the letters a player sees. The desktop build does them with ICU
// (IcuLocale.cpp), the web build with the browser's Intl (WebLocale.cpp); both give ICU's results.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Locale {
public:
    // A locale for one of the game's language codes ("TR", "EN", ..., "Lİ", ...). An unknown
    // code falls back to the root locale, with one warning per code for the whole run.
    explicit Locale(std::string_view languageCode);
    ~Locale();
    Locale(const Locale&) = delete;
    Locale& operator=(const Locale&) = delete;

    // The shared instance for a code, built once (from any thread), so its collator is built once.
    static const Locale& ForLanguage(std::string_view languageCode);
    // The ICU locale name of a language code ("Lİ" → "lt"), or nothing for an unknown code.
    static std::optional<std::string> IcuNameFor(std::string_view languageCode);
    // The fourteen language codes in their fixed order.
    static const std::vector<std::string>& LanguageCodes();

    const std::string& languageCode() const { return languageCode_; }
    // "" for the root locale.
    const std::string& icuName() const { return icuName_; }

    // Alphabetical order of the language with default collation strength. Texts that the
    // collator ranks equal but that differ in their bytes are ordered by their bytes, so
    // only identical texts compare equal. Negative, zero or positive.
    int Compare(std::string_view a, std::string_view b) const;
    bool Less(std::string_view a, std::string_view b) const { return Compare(a, b) < 0; }

    // Full case mapping of the language; the result may be longer ("straße" → "STRASSE").
    std::string ToUpper(std::string_view text) const;
    std::string ToLower(std::string_view text) const;

    // User-perceived letters (extended grapheme clusters) of UTF-8 text, each as UTF-8.
    static std::vector<std::string> SplitLetters(std::string_view text);
    // Number of 16-bit code units of the text, the length measure of level words.
    static std::size_t Utf16Length(std::string_view text);

private:
    // The platform's collator and case mapping for one locale.
    class Backend;

    // The ICU locale name of a code, "" (root) with a warning for an unknown one.
    static std::string ResolvedIcuName(const std::string& languageCode);
    // The collator's order alone: zero also where there is no collator.
    int Collate(std::string_view a, std::string_view b) const;

    std::string languageCode_;
    std::string icuName_;
    std::unique_ptr<Backend> backend_;
};

}  // namespace engine
