#pragma once
// Checks one language folder of content/languages: word file, main and daily catalogues, every level.
#include <string>
#include <vector>

namespace LexilinkTools {

struct LanguageReport {
    std::string locale;
    int mainLevels = 0;
    int dailyLevels = 0;
    int crosswordLevels = 0;
    double medianDensity = 0;
    double crossingsPerWord = 0;
    double loopShare = 0;
    std::vector<std::string> problems;
};

class ContentValidator {
public:
    // listsFolder, when given, is the tools folder: its block lists (blocklists/<locale>.txt) and
    // word lists (wordlists/names.txt, wordlists/<locale>-spelled.txt or, without a spelling dictionary,
    // wordlists/<locale>-common.txt, and wordlists/<locale>-not-level.txt)
    // are checked against the level words, with englishWords (the English word file) for words
    // taken from English.
    static LanguageReport CheckLanguage(const std::string& folder, const std::string& locale,
                                        const std::string& listsFolder = "", const std::string& englishWords = "");
};

}  // namespace LexilinkTools
