#pragma once
// Turns dictionaries (WordNet's database, FreeDict's dictd files) into the game's meanings file:
// one line per accepted word, "WORD<TAB>sense<TAB>sense" or "WORD<TAB>=LEMMA" for an inflected
// form whose lemma has the senses, sorted by bytes so the game can search it.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace LexilinkTools {

// A headword as the dictionary writes it, with its senses in the dictionary's order.
struct DictionaryEntry {
    std::string headword;
    std::vector<std::string> senses;
};

// An ending of an inflected form (upper-case) and what replaces it in the lemma.
struct Inflection {
    std::string ending;
    std::string lemmaEnding;
};

struct Dictionary {
    std::vector<DictionaryEntry> entries;
    // Irregular forms (upper-case) to their lemmas (upper-case), such as WordNet's exception lists.
    std::multimap<std::string, std::string> irregular;
};

// The senses of one FreeDict (dictd) entry: the gloss lines after the headword line, without
// numbering, part-of-speech tags, examples, synonym and cross-reference lines.
std::vector<std::string> FreeDictSenses(std::string_view entryText);
// The headword of a FreeDict entry: its first line up to the pronunciation or the tags.
std::string FreeDictHeadword(std::string_view entryText);
// Every entry of a dictd dictionary: the index file and the uncompressed dictionary text.
Dictionary ReadFreeDict(const std::filesystem::path& index, const std::filesystem::path& text);
// WordNet's database directory (index.*, data.*, *.exc): each lemma with its senses, most frequent
// first, marked with the part of speech.
Dictionary ReadWordNet(const std::filesystem::path& directory, const std::function<std::string(std::string_view)>& upper);

// The endings tried, in order, to find the lemma of a form the dictionary does not list itself.
const std::vector<Inflection>& InflectionsFor(const std::string& locale);

struct MeaningsOptions {
    int maxSenses = 3;
    // Bytes of one sense; longer ones are cut at a word boundary.
    int maxSenseBytes = 90;
    // Letters a lemma found by an ending keeps at least.
    int minLemmaLetters = 2;
};

struct MeaningsResult {
    // Word to its line's content after the tab.
    std::map<std::string, std::string> lines;
    size_t wordsWithSenses = 0;
    size_t wordsByLemma = 0;
};

// Meanings for the accepted words: a word whose upper-cased headword is in the dictionary gets
// its senses; otherwise an irregular form or an ending leads to a lemma with senses, which is
// then written too (a lemma may lie outside the accepted words).
MeaningsResult BuildMeanings(const std::vector<std::string>& acceptedWords, const Dictionary& dictionary,
                             const std::function<std::string(std::string_view)>& upper,
                             const std::vector<Inflection>& inflections, const MeaningsOptions& options = {});

// The file's text: a comment line, then the lines sorted by bytes.
std::string MeaningsText(const MeaningsResult& result, std::string_view comment);

// A sense cut to at most maxBytes at a word boundary, with an ellipsis when cut.
std::string ShortenSense(std::string_view sense, int maxBytes);

}  // namespace LexilinkTools
