// Makes one language's levels and catalogues:
// levelgen --locale L --words WORDS.txt --common RANKED.txt [--block LIST.txt]... --out DIR
//          [--levels N] [--daily N] [--seed S] [--tries T]
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "ContentWriter.h"
#include "LevelGenerator.h"
#include "WordText.h"

using namespace LexilinkTools;

namespace {

bool ReadLines(const std::string& path, std::vector<std::string>& lines) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
        if (!line.empty()) lines.push_back(line);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string locale, wordsPath, commonPath, out;
    std::vector<std::string> blockPaths;
    GeneratorInput input;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--locale") locale = value;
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
    if (!input.language || wordsPath.empty() || commonPath.empty() || out.empty()) {
        std::cerr << "usage: levelgen --locale L --words WORDS.txt --common RANKED.txt [--block LIST.txt]... --out DIR\n";
        return 2;
    }
    if (!ReadLines(wordsPath, input.accepted)) {
        std::cerr << "levelgen: cannot read " << wordsPath << "\n";
        return 1;
    }
    const WordText text(locale);
    std::vector<std::string> raw;
    if (!ReadLines(commonPath, raw)) {
        std::cerr << "levelgen: cannot read " << commonPath << "\n";
        return 1;
    }
    for (const std::string& line : raw)
        if (auto word = text.Normalise(line, true, 3, 8)) input.common.push_back(*word);
    for (const std::string& path : blockPaths) {
        std::vector<std::string> lines;
        if (!ReadLines(path, lines)) {
            std::cerr << "levelgen: cannot read " << path << "\n";
            return 1;
        }
        for (const std::string& line : lines) input.blocked.insert(text.Upper(line));
    }

    GeneratorOutput output;
    std::string error;
    if (!LevelGenerator::Generate(input, output, error)) {
        std::cerr << "levelgen " << locale << ": " << error << "\n";
        return 1;
    }
    for (const std::string& note : output.notes) std::cerr << "levelgen " << locale << ": " << note << "\n";
    if (!ContentWriter::Write(out, *input.language, output, error)) {
        std::cerr << "levelgen " << locale << ": " << error << "\n";
        return 1;
    }
    std::cerr << "levelgen " << locale << ": " << output.main.size() << " levels, " << output.daily.size()
              << " daily levels\n";
    return 0;
}
