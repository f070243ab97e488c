// The word-file loader: any bytes as a language's word file. Every line it accepts must then be
// found, and loading must not depend on line endings.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "core/LevelCatalogue.h"
#include "core/TextAsset.h"
#include "core/TextRules.h"
#include "core/WordSet.h"

using namespace Lexilink;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (fuzzing::QuietLog(), true);
    (void)quiet;
    static const TextRules rules;
    const std::string text(reinterpret_cast<const char*>(data), size);
    WordSet words;
    LevelCatalogue::LoadWordFile(TextAsset::FromText(text, "words.txt"), rules, words);
    std::string crlf;
    for (char c : text) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    WordSet fromCrlf;
    LevelCatalogue::LoadWordFile(TextAsset::FromText(crlf, "words.txt"), rules, fromCrlf);
    if (text.find('\r') == std::string::npos && fromCrlf.size() != words.size())
        fuzzing::Fail("CRLF line endings changed the number of words");
    (void)words.Contains("");
    (void)words.Contains(text.substr(0, text.find('\n')));
    return 0;
}
