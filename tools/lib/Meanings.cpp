/*
 * Two readers, one for dictd files and one for WordNet's database, load whole files into memory,
 * follow the byte offsets their index files give, and reduce each entry to a headword with
 * one-line senses in a common Dictionary. BuildMeanings then brings the headwords to the game's
 * form with the caller's upper function and looks up each accepted word: directly first, then
 * through the irregular forms, then through the endings from InflectionsFor. MeaningsText turns
 * the result into the file's text. Files that cannot be opened throw, while malformed index lines
 * and entries without usable senses are skipped silently.
 */
#include "Meanings.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

namespace LexilinkTools {

namespace {

// Binary mode matters: the index files point into the text by byte offset, and a translation of
// line ends would shift every entry after the first one.
std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The result is a view into the argument's characters, so those must outlive it. '\r' is stripped
// because files read in binary keep it before '\n'; '\n' itself is not, as callers split into
// lines first.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// substr clamps the length, so a text shorter than the prefix compares unequal instead of
// throwing.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }
bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so "ÉS" gives 2 although it
// takes three bytes.
size_t CodePoints(std::string_view utf8) {
    return size_t(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Drops every part between open and close (tags such as "<n>" or domains such as "[adm.]").
std::string DropBracketed(std::string_view text, char open, char close) {
    std::string out;
    int depth = 0;
    for (char c : text) {
        // Nested brackets are counted, so with '<' and '>' the text "a<b<c>d>e" becomes "ae". A
        // closing bracket with nothing open is kept as text; an opening one that is never closed
        // drops the rest of the line.
        if (c == open) ++depth;
        else if (c == close && depth > 0) --depth;
        else if (depth == 0) out.push_back(c);
    }
    return out;
}

// Drops pronunciations, "/ˈɛnk/" after a word, which FreeDict writes inside some glosses.
std::string DropPronunciations(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Only a slash at the start or after a space can open a pronunciation, which leaves
        // "and/or" alone.
        if (text[i] == '/' && (i == 0 || text[i - 1] == ' ')) {
            const size_t close = text.find('/', i + 1);
            // The part between the slashes must hold no space; otherwise the two slashes are taken
            // as ordinary text and kept.
            if (close != std::string_view::npos && text.substr(i + 1, close - i - 1).find(' ') == std::string_view::npos) {
                // The loop's ++i then steps past the closing slash.
                i = close;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

// One line of plain text: tabs and line breaks become spaces, runs of spaces become one, and no
// space stands before a comma (what is left where a tag was cut out).
std::string CleanSense(std::string_view text) {
    std::string out;
    for (char c : text) {
        // "house  , home", left after a tag was cut, runs through these steps as follows: the
        // second space is skipped, the comma removes the first one, and "house, home" remains.
        // Leading spaces go too, because out is still empty.
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        if ((c == ',' || c == ';') && !out.empty() && out.back() == ' ') out.pop_back();
        out.push_back(c);
    }
    while (!out.empty() && (out.back() == ' ' || out.back() == ',' || out.back() == ';')) out.pop_back();
    return out;
}

// One ASCII letter anywhere is enough, so a line that mixes scripts passes.
bool HasAsciiLetter(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

// Reads a dictd number, most significant digit first: "BA" is 1 * 64 + 0 = 64. A foreign character
// or a value beyond 31 bits gives -1; empty digits give 0.
int Base64Value(std::string_view digits) {
    static const std::string_view kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    long long value = 0;
    for (char c : digits) {
        const size_t digit = kDigits.find(c);
        if (digit == std::string_view::npos) return -1;
        value = value * 64 + static_cast<long long>(digit);
        // Checked after every digit, so value cannot overflow however long the input is.
        if (value > 0x7fffffff) return -1;
    }
    return int(value);
}

// Empty fields are kept, so positions stay meaningful: "a\t\tb" gives three fields and an empty
// line gives one empty field. The views point into line.
std::vector<std::string_view> Fields(std::string_view line, char separator) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    // The <= lets a separator at the very end produce its last, empty field.
    while (start <= line.size()) {
        const size_t end = line.find(separator, start);
        if (end == std::string_view::npos) {
            fields.push_back(line.substr(start));
            break;
        }
        fields.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return fields;
}

// A final line without '\n' is still passed on, and a final '\n' adds no empty line. A return
// inside the callback skips just that line.
void ForEachLine(std::string_view text, const std::function<void(std::string_view)>& each) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        each(text.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace

// The ellipsis counts towards the limit: with 90 bytes and its three in UTF-8, cut starts at 87.
std::string ShortenSense(std::string_view sense, int maxBytes) {
    if (int(sense.size()) <= maxBytes) return std::string(sense);
    const std::string_view ellipsis = "\u2026";
    size_t cut = size_t(std::max(0, maxBytes - int(ellipsis.size())));
    const size_t space = sense.rfind(' ', cut);
    // A space in the first half is ignored, since one long word would otherwise cost most of the
    // sense; the cut then falls inside that word. With cut at 87, the space must lie at 44 or
    // later.
    if (space != std::string_view::npos && space > cut / 2) cut = space;
    // Never split a UTF-8 sequence.
    while (cut > 0 && (static_cast<unsigned char>(sense[cut]) & 0xC0) == 0x80) --cut;
    std::string out(Trim(sense.substr(0, cut)));
    while (!out.empty() && (out.back() == ',' || out.back() == ';')) out.pop_back();
    return out + std::string(ellipsis);
}

std::string FreeDictHeadword(std::string_view entryText) {
    std::string_view first = entryText.substr(0, entryText.find('\n'));
    // Each marker starts with a space, so a slash inside the headword survives: "and/or /x/ <adv>"
    // gives "and/or". A marker that is absent yields npos, and substr then keeps the whole text.
    for (std::string_view marker : {" /", " <", " ["}) first = first.substr(0, first.find(marker));
    return std::string(Trim(first));
}

std::vector<std::string> FreeDictSenses(std::string_view entryText) {
    std::vector<std::string> senses;
    const size_t firstBreak = entryText.find('\n');
    // An entry of a single line has a headword but no glosses.
    if (firstBreak == std::string_view::npos) return senses;
    ForEachLine(entryText.substr(firstBreak + 1), [&](std::string_view raw) {
        std::string_view line = Trim(raw);
        if (line.empty() || line.front() == '"' || line.front() == '(') return;
        // The match is case-sensitive and by prefix; "Antonym" has no colon so that it covers the
        // plural as well.
        for (std::string_view skipped : {"Synonyms:", "Synonym:", "see:", "See:", "Note:", "Syn:", "Ant:", "Antonym", "Usage:"})
            if (StartsWith(line, skipped)) return;
        // Numbered senses "1. house".
        size_t digits = 0;
        while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') ++digits;
        // Both the dot and the space are required: "12. house" loses four characters, while "3.5
        // litres" keeps its number.
        if (digits > 0 && digits + 1 < line.size() && line[digits] == '.' && line[digits + 1] == ' ') line.remove_prefix(digits + 2);
        // CleanSense has to run last, because cutting out tags and pronunciations leaves double
        // spaces and spaces before commas.
        std::string sense = CleanSense(DropPronunciations(DropBracketed(DropBracketed(line, '<', '>'), '[', ']')));
        sense = std::string(Trim(sense));
        // The source language's own phrases (a Greek idiom under its headword) are not glosses.
        if (sense.empty() || !HasAsciiLetter(sense)) return;
        // Compared after cleaning, so senses that differed only in their tags count as one; the
        // first keeps its place.
        if (std::find(senses.begin(), senses.end(), sense) == senses.end()) senses.push_back(sense);
    });
    return senses;
}

// An index line holds a headword, an offset and a length, separated by tabs. The index headword
// serves only to skip the database's own information entries; the stored one comes from the
// entry's text.
Dictionary ReadFreeDict(const std::filesystem::path& index, const std::filesystem::path& textPath) {
    const std::string indexText = ReadWhole(index);
    const std::string text = ReadWhole(textPath);
    Dictionary dictionary;
    std::unordered_set<long long> seen;
    ForEachLine(indexText, [&](std::string_view line) {
        const std::vector<std::string_view> fields = Fields(line, '\t');
        if (fields.size() < 3 || StartsWith(fields[0], "00-database") || StartsWith(fields[0], "00database")) return;
        const int offset = Base64Value(fields[1]), length = Base64Value(fields[2]);
        // Rejects undecodable numbers and entries that reach past the end of the text, so the
        // substr below takes exactly length bytes.
        if (offset < 0 || length <= 0 || size_t(offset) + size_t(length) > text.size()) return;
        // Several index lines may lead to one entry, which is taken once. Both numbers are
        // non-negative and fit 31 bits, so offset in the high half and length in the low half form
        // a unique key.
        if (!seen.insert((long long)offset << 32 | length).second) return;
        const std::string_view entry = std::string_view(text).substr(size_t(offset), size_t(length));
        DictionaryEntry parsed{FreeDictHeadword(entry), FreeDictSenses(entry)};
        if (!parsed.headword.empty() && !parsed.senses.empty()) dictionary.entries.push_back(std::move(parsed));
    });
    return dictionary;
}

Dictionary ReadWordNet(const std::filesystem::path& directory, const std::function<std::string(std::string_view)>& upper) {
    struct Pos {
        const char* name;
        const char* mark;
    };
    static const Pos kPos[] = {{"noun", "(n.) "}, {"verb", "(v.) "}, {"adj", "(adj.) "}, {"adv", "(adv.) "}};
    // Lemma to its glosses per part of speech, in WordNet's sense order.
    std::map<std::string, std::vector<std::vector<std::string>>> glosses;
    Dictionary dictionary;
    for (size_t p = 0; p < std::size(kPos); ++p) {
        const std::string data = ReadWhole(directory / (std::string("data.") + kPos[p].name));
        const std::string index = ReadWhole(directory / (std::string("index.") + kPos[p].name));
        // An index offset is the byte position of a synset's line in the data file of the same
        // part of speech. An offset past the end or a line without " | " gives an empty gloss,
        // which the caller drops.
        auto glossAt = [&](size_t offset) -> std::string {
            if (offset >= data.size()) return {};
            const size_t end = data.find('\n', offset);
            const std::string_view line = std::string_view(data).substr(offset, end == std::string::npos ? std::string::npos : end - offset);
            const size_t bar = line.find(" | ");
            if (bar == std::string_view::npos) return {};
            std::string_view gloss = line.substr(bar + 3);
            // Examples follow the definition in quotes.
            const size_t example = gloss.find("; \"");
            if (example != std::string_view::npos) gloss = gloss.substr(0, example);
            return CleanSense(Trim(gloss));
        };
        ForEachLine(index, [&](std::string_view line) {
            // The licence text at the top of WordNet's files is indented by spaces.
            if (line.empty() || line.front() == ' ') return;
            // Trimmed first, because blanks at the end of the line would become empty fields and
            // be counted as offsets.
            const std::vector<std::string_view> f = Fields(Trim(line), ' ');
            if (f.size() < 6) return;
            const int synsets = std::atoi(std::string(f[2]).c_str());
            const int pointers = std::atoi(std::string(f[3]).c_str());
            // The fields are lemma, part of speech, synset count, pointer count, the pointer
            // symbols, two more counts, then the offsets. With 3 pointers the first offset is
            // field 4 + 3 + 2 = 9.
            const size_t first = 4 + size_t(pointers) + 2;
            if (synsets <= 0 || first + size_t(synsets) > f.size()) return;
            std::string lemma(f[0]);
            if (lemma.find('_') != std::string::npos) return;  // phrases never meet a wheel
            std::vector<std::string> senses;
            for (int s = 0; s < synsets; ++s) {
                // Base 10 is given explicitly because the offsets are padded with zeros, which
                // base 0 would read as octal.
                const std::string gloss = glossAt(size_t(std::strtoull(std::string(f[first + size_t(s)]).c_str(), nullptr, 10)));
                if (!gloss.empty()) senses.push_back(kPos[p].mark + gloss);
            }
            auto& perPos = glosses[lemma];
            // Gives a new lemma one slot per part of speech; for a lemma known from an earlier
            // file it changes nothing.
            perPos.resize(std::size(kPos));
            perPos[p] = std::move(senses);
        });
        // Each exception line is an inflected form followed by its lemmas, such as "geese goose".
        // Both sides are upper-cased here because BuildMeanings looks them up in that form.
        std::istringstream exceptions(ReadWhole(directory / (std::string(kPos[p].name) + ".exc")));
        for (std::string line; std::getline(exceptions, line);) {
            const std::vector<std::string_view> f = Fields(Trim(line), ' ');
            for (size_t b = 1; b < f.size(); ++b)
                if (!f[b].empty()) dictionary.irregular.emplace(upper(f[0]), upper(f[b]));
        }
    }
    for (auto& [lemma, perPos] : glosses) {
        // The parts of speech with more senses come first, then their senses alternate, so a word
        // that is mostly a verb opens with a verb.
        std::vector<size_t> order;
        for (size_t p = 0; p < perPos.size(); ++p)
            if (!perPos[p].empty()) order.push_back(p);
        // Stable, so on equal counts the order of kPos decides: noun, verb, adjective, adverb.
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return perPos[a].size() > perPos[b].size(); });
        DictionaryEntry entry{lemma, {}};
        // With three verb senses and one noun sense the result is v1, n1, v2, v3. The order
        // matters because BuildMeanings keeps only the first maxSenses.
        for (size_t round = 0;; ++round) {
            bool any = false;
            for (size_t p : order)
                if (round < perPos[p].size()) {
                    entry.senses.push_back(perPos[p][round]);
                    any = true;
                }
            if (!any) break;
        }
        dictionary.entries.push_back(std::move(entry));
    }
    return dictionary;
}

// Order within a list matters: BuildMeanings takes the first rule that leads to a headword with
// senses. An ending may appear more than once to try several lemmas, as "ES" does with "E" and
// then with nothing.
const std::vector<Inflection>& InflectionsFor(const std::string& locale) {
    static const std::map<std::string, std::vector<Inflection>> kRules = {
        // WordNet's own detachment rules for nouns, verbs and adjectives.
        {"en", {{"IES", "Y"}, {"SES", "S"}, {"XES", "X"}, {"ZES", "Z"}, {"CHES", "CH"}, {"SHES", "SH"}, {"MEN", "MAN"},
                {"ES", "E"}, {"ES", ""}, {"S", ""}, {"ED", "E"}, {"ED", ""}, {"ING", "E"}, {"ING", ""},
                {"EST", ""}, {"EST", "E"}, {"ER", ""}, {"ER", "E"}}},
        {"de", {{"ERN", ""}, {"EN", ""}, {"ES", ""}, {"ER", ""}, {"EM", ""}, {"N", ""}, {"E", ""}, {"S", ""}}},
        {"fr", {{"AUX", "AL"}, {"EUX", "EU"}, {"ÉES", "ER"}, {"ÉS", "ER"}, {"ÉE", "ER"}, {"É", "ER"}, {"ONS", "ER"},
                {"EZ", "ER"}, {"ENT", "ER"}, {"ES", "E"}, {"ES", ""}, {"S", ""}, {"X", ""}, {"E", ""}}},
        {"es", {{"CES", "Z"}, {"ES", ""}, {"AS", "O"}, {"OS", "O"}, {"S", ""}, {"A", "O"}, {"ADO", "AR"},
                {"IDO", "ER"}, {"IDO", "IR"}, {"ANDO", "AR"}, {"IENDO", "ER"}, {"IENDO", "IR"}}},
        {"pt", {{"ÕES", "ÃO"}, {"ÃES", "ÃO"}, {"NS", "M"}, {"IS", "L"}, {"ES", ""}, {"AS", "O"}, {"OS", "O"},
                {"S", ""}, {"A", "O"}, {"ADO", "AR"}, {"IDO", "ER"}, {"IDO", "IR"}}},
        {"nl", {{"EN", ""}, {"S", ""}, {"E", ""}, {"TE", "EN"}, {"DE", "EN"}}},
        {"hu", {{"OK", ""}, {"EK", ""}, {"AK", ""}, {"ÖK", ""}, {"K", ""}, {"OT", ""}, {"ET", ""}, {"AT", ""},
                {"ÖT", ""}, {"T", ""}, {"BAN", ""}, {"BEN", ""}, {"NAK", ""}, {"NEK", ""}}},
        {"tr", {{"LERİ", ""}, {"LARI", ""}, {"LER", ""}, {"LAR", ""}, {"DEN", ""}, {"DAN", ""}, {"TEN", ""},
                {"TAN", ""}, {"DE", ""}, {"DA", ""}, {"TE", ""}, {"TA", ""}, {"Yİ", ""}, {"YI", ""}, {"YU", ""},
                {"YÜ", ""}, {"İ", ""}, {"I", ""}, {"U", ""}, {"Ü", ""}}},
        {"el", {{"ΟΙ", "ΟΣ"}, {"ΟΥ", "ΟΣ"}, {"ΟΥΣ", "ΟΣ"}, {"Ο", "ΟΣ"}, {"ΕΣ", "Α"}, {"ΕΣ", "Η"}, {"ΑΣ", "Α"},
                {"ΗΣ", "Η"}, {"ΙΑ", "Ι"}, {"Α", "Ο"}, {"Σ", ""}}},
        {"lt", {{"AI", "AS"}, {"UI", "AS"}, {"Ą", "AS"}, {"O", "AS"}, {"Ų", "AS"}, {"E", "AS"}, {"OS", "A"},
                {"Ą", "A"}, {"ĖS", "Ė"}, {"Ę", "Ė"}, {"IAI", "IS"}, {"IŲ", "IS"}}},
    };
    // Static, so the reference returned for a locale without rules stays valid; such a language
    // gets only direct and irregular matches.
    static const std::vector<Inflection> kNone;
    const auto found = kRules.find(locale);
    return found == kRules.end() ? kNone : found->second;
}

MeaningsResult BuildMeanings(const std::vector<std::string>& acceptedWords, const Dictionary& dictionary,
                             const std::function<std::string(std::string_view)>& upper,
                             const std::vector<Inflection>& inflections, const MeaningsOptions& options) {
    // Every headword in the game's form, with the senses of all its entries (German "Haus" and
    // "haus" are one word on a wheel).
    std::unordered_map<std::string, std::vector<std::string>> senses;
    for (const DictionaryEntry& entry : dictionary.entries) {
        std::vector<std::string>& merged = senses[upper(entry.headword)];
        for (const std::string& sense : entry.senses) {
            // The limit covers all entries that share the upper-cased form, so earlier entries
            // fill it first.
            if (int(merged.size()) >= options.maxSenses) break;
            const std::string shortened = ShortenSense(sense, options.maxSenseBytes);
            // Compared after shortening, since two long senses with the same beginning can become
            // equal.
            if (std::find(merged.begin(), merged.end(), shortened) == merged.end()) merged.push_back(shortened);
        }
    }
    // A key can exist with no senses, because merging creates it before any sense is added.
    auto hasSenses = [&](const std::string& word) {
        const auto found = senses.find(word);
        return found != senses.end() && !found->second.empty();
    };
    // Call only after hasSenses, as at() throws on a missing word. Tabs can separate senses
    // because CleanSense has already replaced those inside them.
    auto joined = [&](const std::string& word) {
        std::string line;
        for (const std::string& sense : senses.at(word)) {
            if (!line.empty()) line.push_back('\t');
            line += sense;
        }
        return line;
    };
    MeaningsResult result;
    std::vector<std::pair<std::string, std::string>> byLemma;
    for (const std::string& word : acceptedWords) {
        // A word's own senses win over any lemma.
        if (hasSenses(word)) {
            result.lines[word] = joined(word);
            ++result.wordsWithSenses;
            continue;
        }
        // Irregular forms come before the endings; among several lemmas for one form, the first
        // inserted that has senses is used.
        std::optional<std::string> lemma;
        for (auto [it, end] = dictionary.irregular.equal_range(word); it != end && !lemma; ++it)
            if (it->second != word && hasSenses(it->second)) lemma = it->second;
        for (const Inflection& rule : inflections) {
            if (lemma) break;
            if (!EndsWith(word, rule.ending)) continue;
            // "HOUSES" first becomes "HOUS" by the rule "SES" to "S", which finds no senses in an
            // English dictionary, and then "HOUSE" by "ES" to "E". Sizes are in bytes, which suits
            // endings such as "ÉES" because EndsWith matched the same bytes.
            const std::string candidate = word.substr(0, word.size() - rule.ending.size()) + rule.lemmaEnding;
            // The minimum counts letters, not bytes: with the default of 2, "IS" cannot be reduced
            // to "I".
            if (candidate != word && int(CodePoints(candidate)) >= options.minLemmaLetters && hasSenses(candidate))
                lemma = candidate;
        }
        if (lemma) byLemma.emplace_back(word, *lemma);
    }
    // Runs after all accepted words, so a lemma that is itself accepted already has its line and
    // only the others are added. A lemma has senses and a word in byLemma has none, so "=" lines
    // never point to another "=" line.
    for (const auto& [word, lemma] : byLemma) {
        result.lines[word] = "=" + lemma;
        if (!result.lines.count(lemma)) result.lines[lemma] = joined(lemma);
        ++result.wordsByLemma;
    }
    return result;
}

// The map's order is already the byte order the file needs, since std::string compares chars as
// unsigned: "É" comes after "Z". The comment must be a single line, as only its start gets the "#
// ".
std::string MeaningsText(const MeaningsResult& result, std::string_view comment) {
    std::string text = "# " + std::string(comment) + "\n";
    for (const auto& [word, line] : result.lines) text += word + "\t" + line + "\n";
    return text;
}

}  // namespace LexilinkTools
