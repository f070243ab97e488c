// Lays out word sets for measurement:
// layout --in SETS.json --out LAYOUTS.jsonl [--beam W | --tries N [--seed S]]
// By default one pass with a beam of W partial layouts; --tries runs the greedy search of N seeded tries.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "CrosswordLayout.h"
#include "OnePassLayout.h"
#include "WordText.h"

using namespace LexilinkTools;

namespace {

// A JSON string literal of UTF-8 text: quotes, backslashes and control characters escaped.
void AppendJsonString(std::string& out, const std::string& text) {
    out += '"';
    for (const char c : text) {
        // Where char is signed, the bytes of a non-ASCII letter are negative and would pass the
        // test for control characters below; 0xC3 would count as -61.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

}  // namespace

int main(int argc, char** argv) {
    std::string in, out;
    LayoutOptions options;
    OnePassOptions onePass;
    bool greedy = false;
    const char* usage = "usage: layout --in SETS.json --out LAYOUTS.jsonl [--beam W | --tries N [--seed S]]\n";
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string key = argv[i];
        try {
            if (key == "--in") in = argv[i + 1];
            else if (key == "--out") out = argv[i + 1];
            else if (key == "--beam") onePass.beamWidth = std::stoi(argv[i + 1]);
            else if (key == "--tries") options.tries = std::stoi(argv[i + 1]), greedy = true;
            else if (key == "--seed") options.seed = std::stoull(argv[i + 1]);
            else {
                std::cerr << "layout: unknown option " << key << "\n" << usage;
                return 2;
            }
        } catch (const std::exception&) {
            // The number conversions throw both for text that is no number and for one out of
            // range; either way the option at fault is named.
            std::cerr << "layout: " << key << " needs a number\n" << usage;
            return 2;
        }
    }
    if (in.empty() || out.empty()) {
        std::cerr << usage;
        return 2;
    }
    std::ifstream input(in);
    // With exceptions turned off, bad JSON gives a discarded value. An input file that cannot be
    // opened parses as empty text and ends in the same message.
    nlohmann::json sets = nlohmann::json::parse(input, nullptr, false);
    if (sets.is_discarded() || !sets.is_array()) {
        std::cerr << "layout: " << in << " is not a JSON array of sets\n";
        return 1;
    }
    // Opened only after the sets have parsed, since opening empties the file: a bad input leaves
    // earlier layouts as they were.
    std::ofstream output(out, std::ios::binary);
    if (!output) {
        std::cerr << "layout: cannot write " << out << "\n";
        return 1;
    }
    std::string line;
    int laid = 0, failed = 0;
    double totalMs = 0;
    std::vector<double> densities;
    long crossings = 0, placed = 0, loops = 0;
    for (const nlohmann::json& set : sets) {
        if (!set.is_object() || !set.contains("words") || !set["words"].is_array()) {
            // Such an entry gets no output line, so line numbers need not match positions in the
            // input; the id ties a line to its set.
            std::cerr << "layout: skipping an entry without a words array\n";
            continue;
        }
        std::vector<std::string> texts;
        std::vector<std::u32string> words;
        for (const nlohmann::json& w : set["words"]) {
            // Skipped before either vector grows, which keeps texts[i] and words[i] the same word.
            // The placements rely on it when they turn a word index back into text.
            if (!w.is_string()) continue;
            texts.push_back(w.get<std::string>());
            words.push_back(WordText::ToCodePoints(texts.back()));
        }
        // The clock covers the search alone; converting the words and writing the line stay
        // outside it.
        auto start = std::chrono::steady_clock::now();
        Layout layout = greedy ? CrosswordLayout::Lay(words, options) : OnePassLayout::Lay(words, onePass);
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        totalMs += ms;
        // Written as text: a JSON object per line cost about as much as laying the set out.
        line.clear();
        line += "{\"set\":";
        // dump keeps the id's JSON type: a string stays quoted and a number stays bare.
        line += set.contains("id") ? set["id"].dump() : "null";
        line += ",\"ms\":";
        char number[32];
        // snprintf returns the length written, which append needs because it copies by count; six
        // significant digits with sign and exponent stay well below 32 characters.
        line.append(number, static_cast<size_t>(std::snprintf(number, sizeof number, "%.6g", ms)));
        line += ",\"placements\":[";
        for (size_t k = 0; k < layout.placements.size(); ++k) {
            const Placement& p = layout.placements[k];
            line += k ? ",{\"w\":" : "{\"w\":";
            // The layout works on code points, so the word is written from its UTF-8 original,
            // found by index.
            AppendJsonString(line, texts[size_t(p.word)]);
            line += ",\"r\":" + std::to_string(p.row) + ",\"c\":" + std::to_string(p.col);
            line += p.down ? ",\"d\":\"D\"}" : ",\"d\":\"A\"}";
        }
        line += "]}\n";
        output << line;
        ++laid;
        // An incomplete layout is still written, timed and counted in laid, but leaves here so
        // that it does not pull on density, crossings or loops.
        if (!layout.complete) {
            ++failed;
            continue;
        }
        densities.push_back(layout.Density());
        crossings += layout.crossings;
        placed += long(layout.placements.size());
        loops += layout.HasLoop() ? 1 : 0;
    }
    // Sorted for the median, taken at index size / 2: of four values that is the third. The speed
    // counts incomplete layouts too: 50 sets in 200 ms give 250 layouts/s. With nothing laid out
    // or complete, the figures print as 0 instead of dividing by zero.
    std::sort(densities.begin(), densities.end());
    // Quality figures are over the complete layouts.
    std::fprintf(stderr,
                 "layout: %d sets, %d incomplete, %.0f layouts/s, median density %.3f, %.3f crossings/word, "
                 "%.1f %% loops\n",
                 laid, failed, totalMs > 0 ? laid / (totalMs / 1000.0) : 0.0,
                 densities.empty() ? 0.0 : densities[densities.size() / 2],
                 placed > 0 ? double(crossings) / double(placed) : 0.0,
                 densities.empty() ? 0.0 : 100.0 * double(loops) / double(densities.size()));
    return 0;
}
