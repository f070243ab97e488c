// Checks all shipped content: validate CONTENT/languages [--lists TOOLS]. Exits 1 on any broken rule.
// With --lists, level words are held to the tools' block lists and word lists as well.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ContentValidator.h"

using namespace LexilinkTools;
namespace fs = std::filesystem;

// Gathers the language folder names, sorts them, then passes each to
// ContentValidator::CheckLanguage and prints one table row with its problems beneath. A bad
// language doesn't stop the run; the failure count decides the exit code at the end. Wrong usage
// returns 2.
int main(int argc, char** argv) {
    // The count is tested first, so argv[2] is read only when it exists.
    const bool withLists = argc == 4 && std::string(argv[2]) == "--lists";
    if (argc != 2 && !withLists) {
        std::fprintf(stderr, "usage: validate CONTENT/languages [--lists TOOLS]\n");
        return 2;
    }
    const std::string lists = withLists ? argv[3] : "";
    const std::string english = withLists ? (fs::path(argv[1]) / "en" / "words.txt").string() : "";
    std::vector<std::string> locales;
    std::error_code ec;
    // If the folder can't be opened, ec is set and the loop runs zero times, so the check below
    // handles it.
    for (const fs::directory_entry& entry : fs::directory_iterator(argv[1], ec))
        if (entry.is_directory()) locales.push_back(entry.path().filename().string());
    if (ec || locales.empty()) {
        std::fprintf(stderr, "validate: no language folders in %s\n", argv[1]);
        return 1;
    }
    // Directory order is unspecified; sorting keeps reports comparable between runs.
    std::sort(locales.begin(), locales.end());
    int failed = 0;
    std::printf("%-4s %7s %6s %8s %9s %6s\n", "lang", "levels", "daily", "density", "cross/wd", "loops");
    for (const std::string& locale : locales) {
        LanguageReport r = ContentValidator::CheckLanguage((fs::path(argv[1]) / locale).string(), locale, lists, english);
        std::printf("%-4s %7d %6d %8.3f %9.2f %5.0f%%\n", r.locale.c_str(), r.mainLevels, r.dailyLevels, r.medianDensity,
                    r.crossingsPerWord, r.loopShare * 100);
        // With 31 problems, 30 are printed, then a line giving the total, 31.
        for (size_t i = 0; i < r.problems.size() && i < 30; ++i) std::printf("  %s: %s\n", locale.c_str(), r.problems[i].c_str());
        if (r.problems.size() > 30) std::printf("  %s: ... %zu problems in all\n", locale.c_str(), r.problems.size());
        // Counts languages, not problems.
        if (!r.problems.empty()) ++failed;
    }
    std::printf("%zu passed, %d failed\n", locales.size() - size_t(failed), failed);
    return failed ? 1 : 0;
}
