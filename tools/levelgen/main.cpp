// Makes one language's levels and catalogues:
// levelgen --locale L --words WORDS.txt --common RANKED.txt [--block LIST.txt]... --out DIR
//          [--reviewed F] [--names F] [--abbreviations F] [--clipped F] [--fragments F]
//          [--english F] [--neighbour F] [--spelled F] [--known F] [--report F]
//          [--levels N] [--daily N] [--seed S] [--tries T]
#include <fstream>
#include <optional>
#include <unordered_set>
#include <iostream>
#include <string>
#include <vector>

#include "ContentWriter.h"
#include "LevelGenerator.h"
#include "WordAdmission.h"
#include "WordText.h"

using namespace LexilinkTools;

namespace {

// Appends to `lines` without clearing it and drops lines that are empty once trailing blanks are
// cut; leading blanks stay. False means the file could not be opened, so an empty file is a
// success with no lines.
bool ReadLines(const std::string& path, std::vector<std::string>& lines) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
        if (!line.empty()) lines.push_back(line);
    }
    return true;
}

// A word list in the wheels' spelling.
bool ReadSet(const std::string& path, const WordText& text, std::unordered_set<std::string>& set) {
    std::vector<std::string> lines;
    if (!ReadLines(path, lines)) return false;
    // ReadLines hands on no empty line, so looking at the first character is in bounds. A '#'
    // starts a comment only there, not later in the line.
    for (const std::string& line : lines)
        if (line[0] != '#') set.insert(text.WheelSpelling(text.Upper(line)));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string locale, wordsPath, commonPath, out, reportPath;
    std::vector<std::string> blockPaths;
    // Only remembered for now: reading these files needs the spelling rules of the locale, and
    // --locale may come later on the command line.
    std::vector<std::pair<std::string, std::string>> setPaths;  // option, file
    GeneratorInput input;
    for (int i = 1; i < argc; i += 2) {
        const std::string key = argv[i];
        // Each option takes a value, which is why the loop moves two arguments at a time.
        if (i + 1 >= argc) {
            std::cerr << "levelgen: " << key << " needs a value\n";
            return 2;
        }
        const std::string value = argv[i + 1];
        if (key == "--locale") locale = value;
        else if (key == "--reviewed" || key == "--names" || key == "--abbreviations" || key == "--clipped" ||
                 key == "--fragments" || key == "--english" || key == "--neighbour" || key == "--spelled" ||
                 key == "--known")
            setPaths.emplace_back(key, value);
        else if (key == "--report") reportPath = value;
        else if (key == "--words") wordsPath = value;
        else if (key == "--common") commonPath = value;
        else if (key == "--block") blockPaths.push_back(value);
        else if (key == "--out") out = value;
        else if (key == "--levels") input.maxLevels = std::stoi(value);
        else if (key == "--daily") input.dailyLevels = std::stoi(value);
        else if (key == "--seed") input.seed = std::stoull(value);
        else if (key == "--tries") input.tries = std::stoi(value);
        else {
            std::cerr << "levelgen: unknown option " << key << "\n";
            return 2;
        }
    }
    input.language = FindLanguage(locale);
    // A locale that FindLanguage does not know ends here like a missing path, so the code below
    // can use input.language without another check.
    if (!input.language || wordsPath.empty() || commonPath.empty() || out.empty()) {
        std::cerr << "usage: levelgen --locale L --words WORDS.txt --common RANKED.txt [--block LIST.txt]... --out DIR\n";
        return 2;
    }
    const WordText text(locale);
    std::vector<std::string> wordFile;
    if (!ReadLines(wordsPath, wordFile)) {
        std::cerr << "levelgen: cannot read " << wordsPath << "\n";
        return 1;
    }
    // Level words are spelled as the wheels write them; other spellings (Russian Ё) stay accepted
    // extra words through the word file.
    for (const std::string& word : wordFile)
        if (text.WheelSpelling(word) == word) input.accepted.push_back(word);
    // For quick lookups; input.accepted keeps the file's order. The word file is compared as it
    // stands, without the upper-casing ReadSet does, so its words must already be in the form the
    // wheels use.
    const std::unordered_set<std::string> accepted(input.accepted.begin(), input.accepted.end());

    AdmissionLists lists;
    for (const std::string& path : blockPaths) {
        std::vector<std::string> lines;
        if (!ReadLines(path, lines)) {
            std::cerr << "levelgen: cannot read " << path << "\n";
            return 1;
        }
        // Lines that Add turns down are reported and the run goes on, while a list that cannot be
        // read stops it. Entries of several --block files add up.
        for (const std::string& bad : lists.offensive.Add(lines, text))
            std::cerr << "levelgen " << locale << ": " << path << ": not an entry: " << bad << "\n";
    }
    for (const auto& [option, path] : setPaths) {
        // The last branch takes whatever the others did not name, which works because the option
        // loop lets just these nine options into setPaths. A new list must be added in both
        // places, or its words land in `spelled`. Giving an option twice merges the files.
        std::unordered_set<std::string>& set = option == "--reviewed"        ? lists.reviewed
                                               : option == "--names"         ? lists.names
                                               : option == "--abbreviations" ? lists.abbreviations
                                               : option == "--clipped"       ? lists.clipped
                                               : option == "--fragments"     ? lists.fragments
                                               : option == "--english"       ? lists.english
                                               : option == "--neighbour"     ? lists.neighbour
                                               : option == "--known"         ? lists.known
                                                                             : lists.spelled;
        if (!ReadSet(path, text, set)) {
            std::cerr << "levelgen: cannot read " << path << "\n";
            return 1;
        }
        // Set by the option and not by the content, so an empty file still counts as a given list.
        if (option == "--spelled") lists.haveSpelling = true;
        if (option == "--known") lists.haveKnown = true;
    }
    lists.isEnglish = locale == "en";
    // Built after the lists are filled. There is one for each pass below, so that the ranked words
    // and the rarer ones each get a report of their own.
    WordAdmission ranked(lists, text), rare(lists, text);

    std::vector<std::string> raw;
    if (!ReadLines(commonPath, raw)) {
        std::cerr << "levelgen: cannot read " << commonPath << "\n";
        return 1;
    }
    std::unordered_set<std::string> seen;
    size_t candidates = 0;
    for (const std::string& line : raw) {
        std::optional<std::string> word = text.Normalise(line, true, 3, 8);
        if (!word) continue;
        const std::string spelled = text.WheelSpelling(*word);
        // The order matters: only accepted words enter `seen`, and they enter it before the
        // admission check. A repeated word therefore counts once, at its best rank, and a ranked
        // word that is refused is also kept out of the second pass.
        if (!accepted.count(spelled) || !seen.insert(spelled).second) continue;
        ++candidates;
        // input.common keeps the order of the ranked file, as words are appended while it is read.
        if (!ranked.Refuse(spelled)) input.common.push_back(spelled);
    }
    size_t rareCandidates = 0;
    for (const std::string& word : input.accepted) {
        // Counted in code points because bytes would mislead: a Russian word of seven letters
        // takes 14 bytes in UTF-8.
        const size_t letters = WordText::ToCodePoints(word).size();
        // Leaves the words the ranked pass did not meet. Those it refused are in `seen` too and
        // get no second chance as full-length words.
        if (letters < 7 || seen.count(word)) continue;
        ++rareCandidates;
        if (!rare.Refuse(word)) input.fullLengthWords.insert(word);
    }
    std::vector<std::string> report = {"ranked words that are accepted words: " + std::to_string(candidates) +
                                       ", admitted: " + std::to_string(input.common.size())};
    for (const std::string& line : ranked.Report()) report.push_back("  " + line);
    report.push_back("other accepted words of 7 or 8 letters: " + std::to_string(rareCandidates) +
                     ", admitted as full-length words: " + std::to_string(input.fullLengthWords.size()));
    for (const std::string& line : rare.Report()) report.push_back("  " + line);

    GeneratorOutput output;
    std::string error;
    // Nothing has been written yet, so a failure here leaves the output directory and the report
    // file as they were.
    if (!LevelGenerator::Generate(input, output, error)) {
        std::cerr << "levelgen " << locale << ": " << error << "\n";
        return 1;
    }
    for (const std::string& note : output.notes) report.push_back(note);
    // Where the common eight-letter words ran out, levels took seven-letter wheels.
    int sevenInEight = 0, firstSevenInEight = 0;
    // Levels are counted from 1 and the vector from 0: if eight letters start at level 20, the
    // scan starts at index 19. The value must be at least 1, since 0 would wrap to the largest
    // size_t and skip the loop.
    for (size_t i = size_t(input.language->eightLetterFrom) - 1; i < output.main.size(); ++i) {
        if (WordText::ToCodePoints(output.main[i].letters).size() != 7) continue;
        ++sevenInEight;
        // 0 can stand for "none yet" because the level numbers stored here start at 1.
        if (!firstSevenInEight) firstSevenInEight = int(i) + 1;
    }
    report.push_back("seven-letter wheels where the curve asks for eight: " + std::to_string(sevenInEight) +
                     (sevenInEight ? ", the first at level " + std::to_string(firstSevenInEight) : std::string()));
    for (const std::string& line : report) std::cerr << "levelgen " << locale << ": " << line << "\n";
    // Written before the content, so the report is there to read even when writing the levels
    // fails. Its lines go without the locale prefix they have on the console.
    if (!reportPath.empty()) {
        std::ofstream file(reportPath, std::ios::binary);
        for (const std::string& line : report) file << line << '\n';
    }
    if (!ContentWriter::Write(out, *input.language, output, error)) {
        std::cerr << "levelgen " << locale << ": " << error << "\n";
        return 1;
    }
    std::cerr << "levelgen " << locale << ": " << output.main.size() << " levels, " << output.daily.size()
              << " daily levels\n";
    return 0;
}
