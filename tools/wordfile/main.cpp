// Makes a word file from raw UTF-8 word lists:
// wordfile --locale L [--keep-capitalised] [--strip-flags] [--min 3] [--max 8] [--refuse-slurs LIST]...
//          --out words.txt INPUT...
// Words are written as the language's accepted words are (French, Spanish and Portuguese folded);
// a Russian word with Ё is written with Е as well, the spelling its wheels use. The slurs of
// the block lists named are left out.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Blocklist.h"
#include "WordText.h"

using namespace LexilinkTools;

int main(int argc, char** argv) {
    std::string locale, out;
    bool keepCapitalised = false, stripFlags = false;
    int minLetters = 3, maxLetters = 8;
    std::vector<std::string> inputs, slurLists;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--keep-capitalised") keepCapitalised = true;
        else if (arg == "--strip-flags") stripFlags = true;
        else if (i + 1 < argc && arg == "--locale") locale = argv[++i];
        else if (i + 1 < argc && arg == "--out") out = argv[++i];
        else if (i + 1 < argc && arg == "--min") minLetters = std::stoi(argv[++i]);
        else if (i + 1 < argc && arg == "--max") maxLetters = std::stoi(argv[++i]);
        else if (i + 1 < argc && arg == "--refuse-slurs") slurLists.push_back(argv[++i]);
        else inputs.push_back(arg);
    }
    if (locale.empty() || out.empty() || inputs.empty()) {
        std::cerr << "usage: wordfile --locale L [--keep-capitalised] [--strip-flags] --out words.txt INPUT...\n";
        return 2;
    }
    const WordText text(locale);
    Blocklist slurs;
    for (const std::string& path : slurLists) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            std::cerr << "wordfile: cannot read " << path << "\n";
            return 1;
        }
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        for (const std::string& bad : slurs.Add(lines, text)) std::cerr << "wordfile: " << path << ": not an entry: " << bad << "\n";
    }
    std::set<std::string> words;  // UTF-8 byte order is code point order
    size_t read = 0, refused = 0;
    for (const std::string& path : inputs) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            std::cerr << "wordfile: cannot read " << path << "\n";
            return 1;
        }
        for (std::string line; std::getline(in, line);) {
            ++read;
            if (stripFlags) line = line.substr(0, line.find('/'));
            std::optional<std::string> word = text.Normalise(line, keepCapitalised, minLetters, maxLetters);
            if (!word) continue;
            if (slurs.IsSlur(*word, text)) {
                ++refused;
                continue;
            }
            words.insert(*word);
            words.insert(text.WheelSpelling(*word));
        }
    }
    std::ofstream output(out, std::ios::binary);
    for (const std::string& w : words) output << w << '\n';
    if (!output) {
        std::cerr << "wordfile: cannot write " << out << "\n";
        return 1;
    }
    std::cerr << "wordfile " << locale << ": " << words.size() << " words from " << read << " lines, " << refused
              << " slurs refused\n";
    return 0;
}
