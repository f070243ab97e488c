#pragma once
// A language's list of offensive words. One entry a line, upper- or lower-case, '#' starts a
// comment:
//   word      that word only
//   stem*     every word starting with stem (plurals, cases, verb forms)
//   *part*    every word holding part (compounds)
//   !entry    a slur: refused as an accepted word too, not only as a level word
//   +word     never blocked, whatever another list or stem says (a stem's innocent word, a
//             general list's everyday word)
// Entries are compared in the form the wheels write (upper-cased and folded).
#include <string>
#include <unordered_set>
#include <vector>

#include "WordText.h"

namespace LexilinkTools {

class Blocklist {
public:
    // Adds the entries of a list's lines; returns the lines that are not an entry.
    std::vector<std::string> Add(const std::vector<std::string>& lines, const WordText& text);

    bool Matches(const std::string& word, const WordText& text) const { return Find(word, text, false); }
    bool IsSlur(const std::string& word, const WordText& text) const { return Find(word, text, true); }
    bool Empty() const { return entries_.empty(); }

private:
    struct Entry {
        std::string text;
        bool prefix = false, anywhere = false, slur = false;
    };
    bool Find(const std::string& word, const WordText& text, bool slursOnly) const;

    std::vector<Entry> entries_;
    std::unordered_set<std::string> whole_, slurWhole_, allowed_;
};

}  // namespace LexilinkTools
