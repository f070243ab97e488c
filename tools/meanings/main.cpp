// Makes a language's meanings file from a dictionary, for the words of its word file:
// meanings --locale L --words words.txt --out meanings.gz
//          (--wordnet DIR | --freedict INDEX TEXT) [--source TEXT] [--levels DIR]...
// --levels counts the level words (of every level file under DIR) that get a meaning.
#include <libdeflate.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Meanings.h"
#include "WordText.h"

using namespace LexilinkTools;

namespace {

std::vector<std::string> ReadWords(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // The exception reaches the handler in main, which prints it and returns 1.
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<std::string> words;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) words.push_back(line);
    return words;
}

// Gathers the words in a set, so one that occurs in several levels is counted once in the coverage
// figure.
std::set<std::string> LevelWords(const std::vector<std::string>& directories) {
    std::set<std::string> words;
    for (const std::string& directory : directories)
        for (const auto& file : std::filesystem::recursive_directory_iterator(directory)) {
            if (file.path().extension() != ".json" || file.path().filename() == "catalogue.json") continue;
            std::ifstream in(file.path(), std::ios::binary);
            // With exceptions turned off, malformed JSON gives a discarded value that is not an
            // object, so the next test skips the file and the run goes on.
            const nlohmann::json level = nlohmann::json::parse(in, nullptr, false);
            // Each key is checked before it is read, because operator[] on a const json object has
            // undefined behaviour for a missing key.
            if (!level.is_object() || !level.contains("words") || !level["words"].is_array()) continue;
            for (const auto& word : level["words"])
                if (word.is_object() && word.contains("word") && word["word"].is_string()) words.insert(word["word"].get<std::string>());
        }
    return words;
}

std::string Gzip(const std::string& text) {
    std::unique_ptr<libdeflate_compressor, decltype(&libdeflate_free_compressor)> compressor(libdeflate_alloc_compressor(12),
                                                                                             &libdeflate_free_compressor);
    // The bound is the largest size the compressed data can take, so the buffer cannot be too
    // small; the resize below then cuts it to the bytes really written.
    std::string out(libdeflate_gzip_compress_bound(compressor.get(), text.size()), '\0');
    out.resize(libdeflate_gzip_compress(compressor.get(), text.data(), text.size(), out.data(), out.size()));
    return out;
}

}  // namespace

// Returns 2 for wrong arguments, 1 when reading, building or writing fails, and 0 on success.
int main(int argc, char** argv) {
    std::string locale, wordsPath, out, wordnet, freedictIndex, freedictText, source;
    std::vector<std::string> levels;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Each option is matched only if its value follows. A final --out with nothing after it
        // falls through to the last branch and is reported as unknown.
        if (i + 1 < argc && arg == "--locale") locale = argv[++i];
        else if (i + 1 < argc && arg == "--words") wordsPath = argv[++i];
        else if (i + 1 < argc && arg == "--out") out = argv[++i];
        else if (i + 1 < argc && arg == "--wordnet") wordnet = argv[++i];
        else if (i + 2 < argc && arg == "--freedict") {
            freedictIndex = argv[++i];
            freedictText = argv[++i];
        } else if (i + 1 < argc && arg == "--source") source = argv[++i];
        else if (i + 1 < argc && arg == "--levels") levels.push_back(argv[++i]);
        else {
            std::cerr << "meanings: unknown argument " << arg << "\n";
            return 2;
        }
    }
    // The two emptiness tests are equal when both dictionaries are given or neither is, so this
    // demands exactly one of them.
    if (locale.empty() || wordsPath.empty() || out.empty() || (wordnet.empty() == freedictIndex.empty())) {
        std::cerr << "usage: meanings --locale L --words words.txt --out meanings.gz (--wordnet DIR | --freedict INDEX TEXT)"
                     " [--source TEXT] [--levels DIR]...\n";
        return 2;
    }
    try {
        // The lambda below captures this object by reference, so it has to outlive every use of
        // upper.
        const WordText text(locale);
        // Headwords are written as the word file writes them (French CAFÉ as CAFE).
        const auto upper = [&](std::string_view word) { return text.WheelSpelling(text.Upper(word)); };
        const std::vector<std::string> words = ReadWords(wordsPath);
        // Only the WordNet reader is handed upper; BuildMeanings receives it for either
        // dictionary.
        const Dictionary dictionary = wordnet.empty() ? ReadFreeDict(freedictIndex, freedictText) : ReadWordNet(wordnet, upper);
        const MeaningsResult result = BuildMeanings(words, dictionary, upper, InflectionsFor(locale));
        // Without --source the text falls back to the locale, for example "meanings fr".
        const std::string file = Gzip(MeaningsText(result, source.empty() ? "meanings " + locale : source));
        // Opening the file empties it, so this waits until the whole result is in memory: an
        // unreadable word list leaves an earlier output untouched.
        std::ofstream output(out, std::ios::binary);
        output.write(file.data(), std::streamsize(file.size()));
        // One test covers both steps, since writing to a stream that failed to open also sets its
        // error state.
        if (!output) {
            std::cerr << "meanings: cannot write " << out << "\n";
            return 1;
        }
        std::cout << "meanings " << locale << ": " << words.size() << " words, " << result.wordsWithSenses
                  << " with their own senses, " << result.wordsByLemma << " through a lemma, " << result.lines.size()
                  << " lines, " << file.size() << " bytes";
        if (!levels.empty()) {
            // Runs after the output has been handed to the stream. A missing levels directory
            // throws and makes the exit code 1, although the meanings were already produced.
            const std::set<std::string> levelWords = LevelWords(levels);
            size_t explained = 0;
            // Level words are looked up exactly as their files spell them, without upper-casing or
            // folding, so a differently written word counts as unexplained.
            for (const std::string& word : levelWords) explained += result.lines.count(word);
            std::cout << "; level words " << explained << " of " << levelWords.size();
        }
        std::cout << "\n";
    } catch (const std::exception& error) {
        std::cerr << "meanings: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
