/*
 * Turns list lines into whole words, prefixes, parts and exceptions, then tests words against
 * them. Add may run many times and its entries pile up; Find reads what has been added so far.
 * Both put text through WheelSpelling, so they must be given the same spelling rules to match.
 */
#include "Blocklist.h"

namespace LexilinkTools {

std::vector<std::string> Blocklist::Add(const std::vector<std::string>& lines, const WordText& text) {
    std::vector<std::string> bad;
    for (std::string line : lines) {
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.pop_back();
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.erase(0, 1);
        if (line.empty()) continue;
        if (line.front() == '+') {
            const std::string word = text.WheelSpelling(text.Upper(line.substr(1)));
            if (word.empty() || word.find_first_of("*!+ \t") != std::string::npos) bad.push_back(line);
            else allowed_.insert(word);
            continue;
        }
        Entry entry;
        // Marks are read from the outside in: "!*AB*" is a slur matched anywhere, "AB*" a prefix,
        // "AB" a whole word.
        if (line.front() == '!') {
            entry.slur = true;
            line.erase(0, 1);
        }
        if (!line.empty() && line.front() == '*') {
            entry.anywhere = true;
            line.erase(0, 1);
        }
        if (!line.empty() && line.back() == '*') {
            entry.prefix = !entry.anywhere;
            line.pop_back();
        } else if (entry.anywhere) {
            bad.push_back(line);  // "*part" without its closing star
            continue;
        }
        entry.text = text.WheelSpelling(text.Upper(line));
        if (entry.text.empty() || entry.text.find_first_of("*! \t") != std::string::npos) {
            bad.push_back(line);
            continue;
        }
        // A whole word also goes into entries_, where the scan in Find passes over it because
        // neither flag is set.
        if (!entry.prefix && !entry.anywhere) {
            whole_.insert(entry.text);
            if (entry.slur) slurWhole_.insert(entry.text);
        }
        entries_.push_back(std::move(entry));
    }
    return bad;
}

bool Blocklist::Find(const std::string& word, const WordText& text, bool slursOnly) const {
    // Only Add upper-cases, so the caller passes `word` in upper case.
    const std::string folded = text.WheelSpelling(word);
    // Exceptions come first and cover the exact word: "+SCAN" frees SCAN from "*CAN*", but not
    // SCANS.
    if (allowed_.count(folded)) return false;
    if ((slursOnly ? slurWhole_ : whole_).count(folded)) return true;
    for (const Entry& e : entries_) {
        if (slursOnly && !e.slur) continue;
        if (e.prefix && folded.compare(0, e.text.size(), e.text) == 0) return true;
        if (e.anywhere && folded.find(e.text) != std::string::npos) return true;
    }
    return false;
}

}  // namespace LexilinkTools
