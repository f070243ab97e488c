#pragma once
// Which words may be level words: the words a player must find have to be decent, real words of
// the language, never names, abbreviations, clipped forms or bare suffixes, never English words
// that the language's own dictionary does not know. Each refusal is counted by its rule, so a
// run reports what every rule took out.
#include <array>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "Blocklist.h"
#include "WordText.h"

namespace LexilinkTools {

enum class AdmissionRule { Offensive, Reviewed, Name, Abbreviation, Clipped, Fragment, Foreign, Neighbour, Unspelled };
constexpr size_t kAdmissionRuleCount = 9;

// Every list holds words in the wheels' spelling (upper-cased, folded); an empty list is no
// signal, except that without a spelling list nothing is checked against one.
struct AdmissionLists {
    Blocklist offensive;
    std::unordered_set<std::string> reviewed;       // not-words that a reader of the language marked
    std::unordered_set<std::string> names;          // given names and proper nouns
    std::unordered_set<std::string> abbreviations;  // dictionary entries written with a dot or in capitals
    std::unordered_set<std::string> clipped;        // what is left of an apostrophe form (AIN of AIN'T)
    std::unordered_set<std::string> fragments;      // suffixes of the language's affix rules that are no entry
    std::unordered_set<std::string> english;        // English words
    // Forms of a neighbouring language that the ranking took in (Russian in Ukrainian subtitles);
    // refused even where the language's dictionary has the same spelling.
    std::unordered_set<std::string> neighbour;
    std::unordered_set<std::string> spelled;        // words the language's spelling dictionary accepts
    bool haveSpelling = false;
    // Words the dictionary accepts written in lower case, where that differs from the spelled
    // ones (German nouns are capitalised), or the project's own list of everyday words where no
    // spelling dictionary exists (Azerbaijani): a name, abbreviation, fragment or English word
    // that it knows is a word of the language as well.
    std::unordered_set<std::string> known;
    bool haveKnown = false;
    bool isEnglish = false;
};

class WordAdmission {
public:
    WordAdmission(AdmissionLists lists, WordText text) : lists_(std::move(lists)), text_(std::move(text)) {}

    // The first rule that refuses the word, counted; nothing when the word may be a level word.
    std::optional<AdmissionRule> Refuse(const std::string& word);
    // Refuse without counting.
    std::optional<AdmissionRule> Check(const std::string& word) const;

    static const char* RuleName(AdmissionRule rule);
    // One line per rule: its name, how many words it refused and a few of them.
    std::vector<std::string> Report() const;

private:
    AdmissionLists lists_;
    WordText text_;
    std::array<size_t, kAdmissionRuleCount> refused_{};
    std::array<std::vector<std::string>, kAdmissionRuleCount> examples_;
};

}  // namespace LexilinkTools
