// Prints what the platform's language services make of text, so the desktop build (ICU) and
// the web build (the browser's Intl) can be compared line by line (scripts/locale-compare.sh).
//
//   localereport WORDS_FILE LOCALE   every word of a word file, then the file in that locale's order
//   localereport --samples           hard cases in every language, then a table of code points
//
// The work runs on a thread of its own: on the web a worker has its own JavaScript context,
// with its own collators, which must give the page's results. The report is written once the
// worker is done: on the web each write of a worker waits for the page's thread.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Locale.h"
#include "engine/platform/Unicode.h"

namespace {

using engine::Locale;

std::string report;

// One line of the report; line breaks and NULs in the texts are written as escapes, so each text
// keeps to its line.
void Print(const std::string& line) {
    for (char c : line) {
        if (c == '\n') report += "\\n";
        else if (c == '\r') report += "\\r";
        else if (c == '\0') report += "\\0";
        else report += c;
    }
    report += '\n';
}
namespace Unicode = engine::Unicode;

std::string Hex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%X", value);
    return text;
}

std::string Joined(const std::vector<std::string>& parts, const char* separator) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) out += (i ? separator : "") + parts[i];
    return out;
}

// One line of tab-separated results for one text in one locale.
std::string Describe(const Locale& locale, const std::string& text) {
    std::vector<std::string> fields;
    fields.push_back(text);
    const std::string lower = locale.ToLower(text);
    fields.push_back(locale.ToUpper(text));
    fields.push_back(lower);
    fields.push_back(locale.ToUpper(lower));
    fields.push_back(Joined(Locale::SplitLetters(text), "|"));
    fields.push_back(std::to_string(Locale::Utf16Length(text)));
    std::string units;
    for (char16_t unit : Unicode::Utf8ToUtf16(text)) units += Hex(unit) + " ";
    fields.push_back(units);
    fields.push_back(Unicode::Utf16ToUtf8(Unicode::Utf8ToUtf16(text)));
    const std::optional<std::u32string> decomposed = Unicode::Decomposed(text);
    std::string marks;
    if (decomposed)
        for (char32_t c : *decomposed)
            if (Unicode::IsNonSpacingMark(c)) marks += Hex(c) + " ";
    fields.push_back(decomposed ? Unicode::ToUtf8(*decomposed) : "(none)");
    fields.push_back(marks);
    fields.push_back(Unicode::Composed(text).value_or("(none)"));
    fields.push_back(decomposed ? Unicode::Composed(*decomposed).value_or("(none)") : "(none)");
    fields.push_back(Unicode::ChangesWhenUpperCased(text) ? "changes" : "stays");
    fields.push_back(Unicode::ChangesWhenUpperCased(lower) ? "changes" : "stays");
    fields.push_back(Unicode::ToUpperRoot(lower));
    return Joined(fields, "\t");
}

// Texts where languages part ways or where bytes are no proper UTF-8. Two kinds are left out as
// known to differ between ICU versions and settings, neither found in a word file: the lone Greek
// "ή", whose kept accent ICU 72 writes as a combining mark and newer ones composed, and marks out
// of canonical order, which the browsers' collators normalize first and ICU's default does not.
const std::vector<std::string>& Samples() {
    static const std::vector<std::string> samples = {
        "", "istanbul", "İSTANBUL", "ılık", "IĞDIR", "i\xCC\x87", "straße", "ﬁancé", "ǆemal", "ǅ",
        "άλφα", "ΆΛΦΑ", "ΐ", "ΰ", "ὀδυσσεύς", "ΟΔΥΣΣΕΥΣ ΣΑΣ", "Σ", "ς", "ήταν", "ᾳ", "ᾼ", "ᾈ",
        "i\xCC\x87\xCC\x80", "J\xCC\x83", "Ĩ", "į\xCC\x81", "ėjimas", "ЁЛКА", "ёлка", "Ґанок", "їжак",
        "ŐRÜLT", "őrült", "ÇAĞDAŞ", "ñandú", "Œuvre", "ÆSIR", "cœur", "ĳs", "Ĳ", "ÿ", "ŉ",
        "e\xCC\x81", "a\xCC\x88\xCC\x81", "q\xCC\xA3\xCC\x87",
        "👨\xE2\x80\x8D👩\xE2\x80\x8D👧", "🇹🇷🇬🇷", "👍🏽", "각", "\xE1\x84\x80\xE1\x85\xA1\xE1\x86\xA8", "नमस्ते", "\r\n",
        std::string("a\0b", 3), "\xFF", "\xC0\x80", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
        "\xE2\x82", "ab\xF0\x9F\x98", "\xC3", "\x80\x80", "\xF8\x88\x80\x80\x80", "Ω\xCE",
        "apple", "Apple", "APPLE", "ápple", "co-op", "coop", "Coop", "côte", "coté", "cote", "côté",
        "ch", "cz", "h", "c", "č", "ž", "z", "y", "i", "ı", "I", "İ", "ä", "ö", "ü", "ő", "ű", "ß", "ss",
        "ij", "ĳ", "y", "ÿ", "ñ", "n", "o", "ł", "l", "ė", "ę", "ą", "e", "a", "е", "ё", "ж", "ґ", "г",
        "і", "ї", "й", "и", "ъ", "ь", "ǵ", "gy", "dz", "dzs", "cs", "zs", "sz", "ty", "ny", "ly",
    };
    return samples;
}

std::vector<std::string> ReadWords(const std::string& path, bool& ok) {
    std::ifstream file(path, std::ios::binary);
    ok = static_cast<bool>(file);
    std::vector<std::string> words;
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        words.push_back(line);
    }
    return words;
}

int ReportWordFile(const std::string& path, const std::string& icuName) {
    bool ok = false;
    std::vector<std::string> words = ReadWords(path, ok);
    if (!ok) {
        std::fprintf(stderr, "localereport: cannot read %s\n", path.c_str());
        return 1;
    }
    std::string code;
    for (const std::string& candidate : Locale::LanguageCodes())
        if (Locale::IcuNameFor(candidate) == icuName) code = candidate;
    const Locale& locale = Locale::ForLanguage(code.empty() ? icuName : code);
    Print("locale\t" + code + "\t" + locale.icuName() + "\t" + std::to_string(words.size()) + " words");
    for (const std::string& word : words) Print(Describe(locale, word));
    Print("sorted");
    std::sort(words.begin(), words.end(), [&](const std::string& a, const std::string& b) { return locale.Less(a, b); });
    for (const std::string& word : words) Print(word);
    return 0;
}

int ReportSamples() {
    std::vector<std::string> codes = Locale::LanguageCodes();
    codes.push_back("XX");  // an unknown code: the root locale
    for (const std::string& code : codes) {
        const Locale& locale = Locale::ForLanguage(code);
        Print("locale\t" + code + "\t" + locale.icuName());
        for (const std::string& sample : Samples()) Print(Describe(locale, sample));
        std::vector<std::string> sorted = Samples();
        std::sort(sorted.begin(), sorted.end(), [&](const std::string& a, const std::string& b) { return locale.Less(a, b); });
        Print("sorted\t" + Joined(sorted, " "));
    }
    // The scripts of the fourteen languages and the marks they use, code point by code point:
    // Latin-1 and Latin Extended-A, the combining marks, Greek and Cyrillic, Latin Extended
    // Additional and Greek Extended (the blocks whose letters Unicode versions since have left alone).
    Print("code points");
    for (char32_t c = 1; c < 0x2000; ++c) {
        const bool inScripts = (c >= 0x20 && c < 0x180) || (c >= 0x300 && c < 0x530) || c >= 0x1E00;
        if (!inScripts) continue;
        const std::string text = Unicode::ToUtf8(std::u32string(1, c));
        Print(Hex(c) + "\t" + (Unicode::IsNonSpacingMark(c) ? "1" : "0") + "\t" +
              (Unicode::ChangesWhenUpperCased(text) ? "1" : "0") + "\t" + Unicode::ToUpperRoot(text) + "\t" +
              Joined(Locale::SplitLetters(text + "\xCC\x81"), "|"));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    int status = 2;
    std::thread worker([&] {
        if (args.size() == 1 && args[0] == "--samples") status = ReportSamples();
        else if (args.size() == 2) status = ReportWordFile(args[0], args[1]);
        else std::fprintf(stderr, "usage: localereport WORDS_FILE LOCALE | localereport --samples\n");
    });
    worker.join();
    std::fwrite(report.data(), 1, report.size(), stdout);
    std::fflush(stdout);
    return status;
}
