/*
 * Gathers the problems of one language's content folder as text lines in a LanguageReport,
 * carrying on past many faults so that one run shows them together. CheckLanguage finds the
 * language, reads the optional word lists into WordRules and hands both to a Checker. The Checker
 * loads the word file first, since the levels are tested against it, then walks the main and the
 * daily catalogue through the same code. Ids, wheel letters and crossword figures build up in its
 * members across both catalogues, and Summarise turns the figures into the report's averages at
 * the end.
 */
#include "ContentValidator.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "CatalogueShape.h"
#include "Languages.h"
#include "LevelChecks.h"
#include "WordAdmission.h"
#include "WordText.h"

namespace LexilinkTools {
namespace fs = std::filesystem;
namespace {

// Reads in binary so that carriage returns reach the checks on any platform. Nothing is returned
// only when the file cannot be opened; an empty file gives an empty string, which lets callers
// tell missing from empty.
std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Stores each entry upper-cased and then in wheel spelling, the form level words are held to, so
// that a plain set lookup finds them. Trailing spaces and carriage returns are cut first, so a
// list with Windows line ends reads the same.
std::optional<std::unordered_set<std::string>> ReadWordSet(const fs::path& path, const WordText& text) {
    std::optional<std::string> contents = ReadFile(path);
    if (!contents) return std::nullopt;
    std::unordered_set<std::string> set;
    std::istringstream lines(*contents);
    for (std::string line; std::getline(lines, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (!line.empty() && line[0] != '#') set.insert(text.WheelSpelling(text.Upper(line)));
    }
    return set;
}

// What the level words are held to beyond the word file: decency, names, English words.
struct WordRules {
    Blocklist offensive;
    std::unordered_set<std::string> names, spelled, notLevel, english;
    // True only when spelled came from the -spelled list. The -common list fills the same set but
    // leaves this false, which switches off the English check while still excusing names.
    bool haveSpelling = false;
};

// Checks one language in a single Run. It keeps references to the language and the report and a
// bare pointer to the rules, so all three must outlive it; null rules turn off every check that
// needs a word list.
class Checker {
public:
    Checker(const fs::path& folder, const Language& language, LanguageReport& report, const WordRules* rules)
        : folder_(folder), language_(language), report_(report), text_(language.locale), rules_(rules) {}

    void Run() {
        if (!LoadWords()) return;
        CheckCatalogue(folder_ / "catalogue.json", false);
        CheckCatalogue(folder_ / "daily" / "catalogue.json", true);
        Summarise();
    }

private:
    void Problem(const std::string& where, const std::string& what) {
        report_.problems.push_back(where + ": " + what);
    }

    // Reports bad lines but still adds them to words_, so only a missing or empty file stops the
    // run.
    bool LoadWords() {
        std::optional<std::string> text = ReadFile(folder_ / "words.txt");
        if (!text) {
            Problem("words.txt", "missing");
            return false;
        }
        if (text->find('\r') != std::string::npos) Problem("words.txt", "has carriage returns");
        if (!text->empty() && text->back() != '\n') Problem("words.txt", "last line lacks its line feed");
        std::istringstream lines(*text);
        std::string previous;
        int lineNumber = 0;
        for (std::string line; std::getline(lines, line);) {
            ++lineNumber;
            const std::string where = "words.txt:" + std::to_string(lineNumber);
            // Lines must rise strictly in byte order, not in the language's alphabet order, so an
            // equal neighbour is a repeat. Once the report holds 50 problems, malformed words are
            // no longer listed, while order faults and slurs still are.
            if (!text_.IsGameWord(line, 3, 8)) {
                if (report_.problems.size() < 50) Problem(where, "\"" + line + "\" is not an upper-cased word of 3 to 8 letters");
            } else if (!previous.empty() && line <= previous) {
                Problem(where, "\"" + line + "\" is out of order or repeated");
            }
            previous = line;
            words_.insert(line);
            if (rules_ && rules_->offensive.IsSlur(line, text_)) Problem(where, "\"" + line + "\" is a slur");
        }
        if (words_.empty()) Problem("words.txt", "empty");
        return !words_.empty();
    }

    void CheckCatalogue(const fs::path& path, bool daily) {
        const std::string name = fs::relative(path, folder_).string();
        std::optional<std::string> text = ReadFile(path);
        if (!text) {
            Problem(name, "missing");
            return;
        }
        nlohmann::json root = nlohmann::json::parse(*text, nullptr, false);
        if (root.is_discarded() || !root.is_object() || !root.value("packs", nlohmann::json()).is_array()) {
            Problem(name, "not a catalogue object with a packs array");
            return;
        }
        if (root.value("language", "") != language_.code) Problem(name, "language is not \"" + language_.code + "\"");
        const std::string wordFile = root.value("wordFile", "");
        // The path is relative to the catalogue's own folder, hence one step up from daily.
        if (wordFile != (daily ? "../words.txt" : "words.txt")) Problem(name, "wordFile is \"" + wordFile + "\"");

        const nlohmann::json& packs = root["packs"];
        std::vector<int> ends;
        // Runs on through all packs and categories without restarting, so it is the level's
        // expected id number and, after each category, that category's end: categories of 10 and
        // 20 levels give ends of 10 and 30.
        int number = 0;
        for (size_t p = 0; p < packs.size(); ++p) {
            const nlohmann::json& pack = packs[p];
            const std::string packName = pack.value("packName", "");
            // The daily catalogue borrows the first theme for its pack. The range test below must
            // come before the packNames lookup, as a catalogue with too many packs would otherwise
            // index beyond the themes.
            const size_t theme = daily ? 0 : p;
            if (theme >= size_t(kThemeCount) || packName != language_.packNames[theme])
                Problem(name, "pack " + std::to_string(p + 1) + " is named \"" + packName + "\"");
            const nlohmann::json categories = pack.value("categories", nlohmann::json::array());
            if (categories.empty()) Problem(name, "pack \"" + packName + "\" has no category");
            for (size_t c = 0; c < categories.size(); ++c) {
                const nlohmann::json& category = categories[c];
                const std::string displayName = category.value("displayName", "");
                if (theme < size_t(kThemeCount)) {
                    // Category numbers restart in each pack: the third category, c = 2, must end
                    // in _LEVEL3 and needs a theme with at least 3 pictures.
                    const std::string expected = language_.stems[theme] + "_LEVEL" + std::to_string(c + 1);
                    if (displayName != expected || int(c) >= Themes()[theme].pictures)
                        Problem(name, "category \"" + displayName + "\" should be \"" + expected + "\" within " +
                                          std::to_string(Themes()[theme].pictures) + " pictures");
                }
                if (category.value("coinsAwarded", 0) <= 0) Problem(name, "category \"" + displayName + "\" awards no coins");
                // An entry that is not a string is passed on as an empty name, so it gets
                // reported, and it still takes a number, which keeps the ids of later levels in
                // step.
                for (const nlohmann::json& file : category.value("levelFiles", nlohmann::json::array())) {
                    ++number;
                    CheckLevelFile(path.parent_path(), file.is_string() ? file.get<std::string>() : "", daily, number);
                }
                ends.push_back(number);
            }
        }
        if (daily) {
            report_.dailyLevels = number;
            if (packs.size() != 1 || ends.size() != 1) Problem(name, "must hold one pack with one category");
            if (number < kMinDailyLevels) Problem(name, "has " + std::to_string(number) + " levels, fewer than 365");
            return;
        }
        report_.mainLevels = number;
        if (packs.size() != size_t(kThemeCount)) Problem(name, "has " + std::to_string(packs.size()) + " packs, not 14");
        std::vector<int> expected;
        // The expected ends come from the same function the writer uses, so a change to
        // ShapeCatalogue can make catalogues already on disk fail here until they are written
        // again.
        for (const CategoryShape& c : ShapeCatalogue(number)) expected.push_back(c.last);
        if (expected.empty()) Problem(name, "has " + std::to_string(number) + " levels, not 1020 to 2200");
        else if (ends != expected) Problem(name, "categories do not end at the category reward levels");
    }

    void CheckLevelFile(const fs::path& base, const std::string& file, bool daily, int number) {
        const std::string where = (daily ? "daily/" : "") + file;
        if (file.empty()) {
            Problem(where, "empty level file entry");
            return;
        }
        std::optional<std::string> text = ReadFile(base / file);
        if (!text) {
            Problem(where, "missing");
            return;
        }
        std::string error;
        std::optional<LevelFile> level = LevelFile::Parse(*text, error);
        if (!level) {
            Problem(where, error);
            return;
        }
        // For locale en, level 12 is en-0012 in the main catalogue and en-d-012 in the daily one.
        char id[32];
        if (daily) std::snprintf(id, sizeof id, "%s-d-%03d", language_.locale.c_str(), number);
        else std::snprintf(id, sizeof id, "%s-%04d", language_.locale.c_str(), number);
        if (level->id != id) Problem(where, "id \"" + level->id + "\" should be \"" + id + "\"");
        if (!ids_.insert(level->id).second) Problem(where, "id \"" + level->id + "\" is used twice");
        // Sorting the code points makes the key independent of letter order: TAR and RAT both give
        // ART, so the second is reported. The set is shared by both catalogues, so a daily wheel
        // may not repeat a main one either.
        std::u32string key = WordText::ToCodePoints(level->letters);
        std::sort(key.begin(), key.end());
        if (!letterSets_.insert(key).second) Problem(where, "wheel letters repeat an earlier level's");
        if (key.size() > 8) Problem(where, "wheel has more than 8 letters");
        GridMetrics metrics;
        for (const std::string& p : LevelChecks::Check(*level, &words_, &metrics)) Problem(where, p);
        CheckWords(where, *level, key.size());
        // Only grid levels with at least one placed word enter the figures, so other level types
        // do not distort the median.
        if (level->type == LevelFile::kGrid && metrics.words > 0) {
            densities_.push_back(metrics.Density());
            crossings_ += metrics.crossings;
            placedWords_ += metrics.words;
            loops_ += metrics.HasLoop() ? 1 : 0;
        }
    }

    // The wheel and the level words are written as the language's word games write them, a long
    // wheel has a word that uses all its letters, and no level word is offensive, a name, marked
    // as no level word, or English where the language's dictionary does not know it.
    void CheckWords(const std::string& where, const LevelFile& level, size_t wheelLetters) {
        if (text_.WheelSpelling(level.letters) != level.letters) Problem(where, "wheel \"" + level.letters + "\" is not folded");
        bool fullLength = false;
        for (const LevelWord& w : level.words) {
            const std::string quoted = "\"" + w.word + "\"";
            // Lengths are compared in code points, as an accented letter takes more than one byte
            // in UTF-8.
            fullLength = fullLength || WordText::ToCodePoints(w.word).size() == wheelLetters;
            if (text_.WheelSpelling(w.word) != w.word) Problem(where, quoted + " is not folded");
            if (!rules_) continue;
            const bool known = rules_->spelled.count(w.word) != 0;
            const bool spelled = rules_->haveSpelling && known;
            if (rules_->offensive.Matches(w.word, text_)) Problem(where, quoted + " is offensive");
            if (rules_->notLevel.count(w.word)) Problem(where, quoted + " is marked as no level word");
            // A name passes when the language also knows it as an ordinary word, from either the
            // spelled or the common list.
            if (rules_->names.count(w.word) && !known)
                Problem(where, quoted + " is a name");
            if (language_.locale != "en" && rules_->haveSpelling && rules_->english.count(w.word) && !spelled)
                Problem(where, quoted + " is English and not in the language's dictionary");
        }
        if (wheelLetters >= 7 && !fullLength) Problem(where, "no level word uses all " + std::to_string(wheelLetters) + " letters");
    }

    void Summarise() {
        report_.crosswordLevels = int(densities_.size());
        if (densities_.empty()) return;
        std::sort(densities_.begin(), densities_.end());
        const size_t n = densities_.size();
        // The middle value, or the mean of the middle two: 0.4, 0.5, 0.7 and 0.8 give 0.6. This
        // relies on the sort just above.
        report_.medianDensity = n % 2 ? densities_[n / 2] : (densities_[n / 2 - 1] + densities_[n / 2]) / 2;
        // Pooled over all levels, so a level with many words weighs more than a small one.
        report_.crossingsPerWord = placedWords_ ? double(crossings_) / double(placedWords_) : 0;
        report_.loopShare = double(loops_) / double(n);
    }

    fs::path folder_;
    const Language& language_;
    LanguageReport& report_;
    WordText text_;
    const WordRules* rules_;
    std::unordered_set<std::string> words_;
    std::set<std::string> ids_;
    std::set<std::u32string> letterSets_;
    std::vector<double> densities_;
    long crossings_ = 0, placedWords_ = 0, loops_ = 0;
};

}  // namespace

LanguageReport ContentValidator::CheckLanguage(const std::string& folder, const std::string& locale,
                                               const std::string& listsFolder, const std::string& englishWords) {
    LanguageReport report;
    report.locale = locale;
    const Language* language = FindLanguage(locale);
    if (!language) {
        report.problems.push_back(locale + ": not one of the fourteen content languages");
        return report;
    }
    // Declared outside the block that fills it, because the Checker takes a pointer to it further
    // down. Without listsFolder it stays unset and englishWords is not read.
    std::optional<WordRules> rules;
    if (!listsFolder.empty()) {
        const WordText text(locale);
        const fs::path lists(listsFolder);
        rules.emplace();
        // A missing block list is reported and then treated as empty, so the remaining checks
        // still run.
        std::optional<std::string> blocklist = ReadFile(lists / "blocklists" / (locale + ".txt"));
        if (!blocklist) report.problems.push_back("blocklists/" + locale + ".txt: missing");
        std::vector<std::string> lines;
        std::istringstream in(blocklist.value_or(""));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        for (const std::string& bad : rules->offensive.Add(lines, text))
            report.problems.push_back("blocklists/" + locale + ".txt: not an entry: " + bad);
        if (auto names = ReadWordSet(lists / "wordlists" / "names.txt", text)) rules->names = std::move(*names);
        else report.problems.push_back("wordlists/names.txt: missing");
        if (auto spelled = ReadWordSet(lists / "wordlists" / (locale + "-spelled.txt"), text)) {
            rules->spelled = std::move(*spelled);
            rules->haveSpelling = true;
        } else if (auto common = ReadWordSet(lists / "wordlists" / (locale + "-common.txt"), text)) {
            // A language without a spelling dictionary has the project's list of its everyday words.
            rules->spelled = std::move(*common);
        }
        // This list is optional, so its absence is not reported.
        if (auto notLevel = ReadWordSet(lists / "wordlists" / (locale + "-not-level.txt"), text)) rules->notLevel = std::move(*notLevel);
        if (!englishWords.empty()) {
            if (auto english = ReadWordSet(englishWords, text)) rules->english = std::move(*english);
            else report.problems.push_back(englishWords + ": missing");
        }
    }
    Checker(fs::path(folder), *language, report, rules ? &*rules : nullptr).Run();
    return report;
}

}  // namespace LexilinkTools
