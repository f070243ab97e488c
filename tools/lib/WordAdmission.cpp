/*
 * Tests a word against a fixed sequence of lists and gives back the first rule that refuses it.
 * Check does the lookups and changes nothing, while Refuse calls it and keeps the tallies that
 * Report prints. A word passed to Refuse twice is therefore counted twice.
 */
#include "WordAdmission.h"

namespace LexilinkTools {

std::optional<AdmissionRule> WordAdmission::Check(const std::string& word) const {
    const AdmissionLists& l = lists_;
    // Once haveKnown is set, the known list alone decides knownWord: a name that is spelled but
    // not known is still refused as a name. Without that list, being spelled is enough to excuse
    // it.
    const bool spelled = l.spelled.count(word) != 0;
    // A dictionary that accepts the lower-case form knows the word as a common word as well.
    const bool knownWord = l.haveKnown ? l.known.count(word) != 0 : l.haveSpelling && spelled;
    // The order decides which rule a word is counted under. This test and the next come first and
    // ignore knownWord, so a dictionary entry cannot excuse a word here.
    if (l.offensive.Matches(word, text_)) return AdmissionRule::Offensive;
    if (l.reviewed.count(word)) return AdmissionRule::Reviewed;
    if (l.names.count(word) && !knownWord) return AdmissionRule::Name;
    if (l.abbreviations.count(word) && !knownWord) return AdmissionRule::Abbreviation;
    if (l.clipped.count(word) && !knownWord) return AdmissionRule::Clipped;
    if (l.fragments.count(word) && !knownWord) return AdmissionRule::Fragment;
    // Being spelled excuses a word here even when a known list exists and lacks it, unlike in the
    // four rules above.
    if (!l.isEnglish && l.english.count(word) && !knownWord && !(l.haveSpelling && spelled))
        return AdmissionRule::Foreign;
    if (l.neighbour.count(word)) return AdmissionRule::Neighbour;
    if (l.haveSpelling && !spelled) return AdmissionRule::Unspelled;
    return std::nullopt;
}

std::optional<AdmissionRule> WordAdmission::Refuse(const std::string& word) {
    std::optional<AdmissionRule> rule = Check(word);
    if (rule) {
        // The enum value is the array index, so kAdmissionRuleCount must grow with the enum.
        const size_t index = size_t(*rule);
        ++refused_[index];
        if (examples_[index].size() < 12) examples_[index].push_back(word);
    }
    return rule;
}

const char* WordAdmission::RuleName(AdmissionRule rule) {
    switch (rule) {
        case AdmissionRule::Offensive: return "offensive";
        case AdmissionRule::Reviewed: return "marked in review";
        case AdmissionRule::Name: return "name";
        case AdmissionRule::Abbreviation: return "abbreviation";
        case AdmissionRule::Clipped: return "clipped form";
        case AdmissionRule::Fragment: return "suffix or fragment";
        case AdmissionRule::Foreign: return "English, not in the language's dictionary";
        case AdmissionRule::Neighbour: return "form of the neighbouring language";
        case AdmissionRule::Unspelled: return "not in the language's dictionary";
    }
    return "?";
}

std::vector<std::string> WordAdmission::Report() const {
    std::vector<std::string> lines;
    for (size_t i = 0; i < kAdmissionRuleCount; ++i) {
        std::string line = std::string(RuleName(AdmissionRule(i))) + ": " + std::to_string(refused_[i]);
        for (size_t k = 0; k < examples_[i].size(); ++k) line += (k ? " " : " (") + examples_[i][k];
        // With 15 refusals and 12 kept examples the list ends in an ellipsis; with 12 or fewer it
        // just closes.
        if (!examples_[i].empty()) line += refused_[i] > examples_[i].size() ? " ...)" : ")";
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace LexilinkTools
