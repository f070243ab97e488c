// What the words of a language mean, from the meanings file that ships beside its word file. The
// file is read on the first look-up, never while a scene starts; a language without a file has
// no meanings, and a file that cannot be read is logged once and treated the same way.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Lexilink {

struct WordMeaning {
    // The dictionary form the senses belong to when the word is an inflected form of it, else empty.
    std::string lemma;
    std::vector<std::string> senses;
};

class WordMeanings {
public:
    WordMeanings() = default;
    explicit WordMeanings(std::filesystem::path file) : file_(std::move(file)) {}

    // The file of a language: "meanings.gz" in the folder of its word file.
    static std::filesystem::path FileFor(const std::filesystem::path& contentDirectory, const std::string& languageCode);

    // The meaning of a word in the game's form (upper-case), or none.
    std::optional<WordMeaning> Lookup(std::string_view word);
    // Whether the file has been read (for tests of the start-up path).
    bool loaded() const { return loaded_; }
    size_t size() const { return lines_.size(); }

    // The file's uncompressed text, parsed: comment lines and malformed lines are skipped.
    void SetText(std::string text);

private:
    void Load();
    std::optional<std::string_view> Line(std::string_view word) const;

    std::filesystem::path file_;
    bool loaded_ = false;
    std::string text_;
    // Offsets of each line's word and the end of its line, sorted by word.
    struct Entry {
        uint32_t begin;
        uint32_t tab;
        uint32_t end;
    };
    std::vector<Entry> lines_;
};

}  // namespace Lexilink
