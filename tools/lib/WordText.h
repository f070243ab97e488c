#pragma once
// Turns raw dictionary entries into the game's word form: NFC, upper-cased with one locale's rules.
#include <optional>
#include <string>
#include <string_view>

namespace LexilinkTools {

class WordText {
public:
    explicit WordText(std::string locale);

    const std::string& Locale() const { return locale_; }

    // The entry upper-cased when it is a plain word of minLetters..maxLetters letters; nothing
    // for entries with digits, marks, punctuation or inner capitals (abbreviations), and for
    // capitalised entries (proper nouns) unless keepCapitalised is set. Letters are counted after
    // folding, in the languages whose accepted words are folded.
    std::optional<std::string> Normalise(std::string_view raw, bool keepCapitalised, int minLetters,
                                         int maxLetters) const;

    // True for a word already in the game's form: letters only, upper-cased, minLetters..maxLetters long.
    bool IsGameWord(std::string_view utf8, int minLetters, int maxLetters) const;

    // Upper-cased NFC form with the locale's rules, whatever the entry holds.
    std::string Upper(std::string_view utf8) const;

    // An upper-cased word as the language's wheels and boards write it (French CAFÉ as CAFE,
    // Russian ЁЖ as ЕЖ); unchanged in languages that keep their letters.
    std::string WheelSpelling(std::string_view upper) const;

    // Whether the language's accepted words are kept in their folded form as well.
    bool FoldsAcceptedWords() const;

    static std::u32string ToCodePoints(std::string_view utf8);
    static std::string ToUtf8(std::u32string_view codePoints);

private:
    std::string locale_;
};

}  // namespace LexilinkTools
