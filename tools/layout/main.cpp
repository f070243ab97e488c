// Lays out word sets for measurement: layout --in SETS.json --out LAYOUTS.jsonl [--tries N] [--seed S]
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "CrosswordLayout.h"
#include "WordText.h"

using namespace LexilinkTools;

int main(int argc, char** argv) {
    std::string in, out;
    LayoutOptions options;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string key = argv[i];
        if (key == "--in") in = argv[i + 1];
        else if (key == "--out") out = argv[i + 1];
        else if (key == "--tries") options.tries = std::stoi(argv[i + 1]);
        else if (key == "--seed") options.seed = std::stoull(argv[i + 1]);
    }
    if (in.empty() || out.empty()) {
        std::cerr << "usage: layout --in SETS.json --out LAYOUTS.jsonl [--tries N] [--seed S]\n";
        return 2;
    }
    std::ifstream input(in);
    nlohmann::json sets = nlohmann::json::parse(input, nullptr, false);
    if (sets.is_discarded() || !sets.is_array()) {
        std::cerr << "layout: " << in << " is not a JSON array of sets\n";
        return 1;
    }
    std::ofstream output(out, std::ios::binary);
    if (!output) {
        std::cerr << "layout: cannot write " << out << "\n";
        return 1;
    }
    int laid = 0, failed = 0;
    double totalMs = 0;
    for (const nlohmann::json& set : sets) {
        if (!set.is_object() || !set.contains("words") || !set["words"].is_array()) {
            std::cerr << "layout: skipping an entry without a words array\n";
            continue;
        }
        std::vector<std::string> texts;
        std::vector<std::u32string> words;
        for (const nlohmann::json& w : set["words"]) {
            if (!w.is_string()) continue;
            texts.push_back(w.get<std::string>());
            words.push_back(WordText::ToCodePoints(texts.back()));
        }
        auto start = std::chrono::steady_clock::now();
        Layout layout = CrosswordLayout::Lay(words, options);
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        totalMs += ms;
        nlohmann::ordered_json line;
        line["set"] = set.contains("id") ? set["id"] : nlohmann::json();
        line["ms"] = ms;
        nlohmann::ordered_json placements = nlohmann::ordered_json::array();
        for (const Placement& p : layout.placements)
            placements.push_back({{"w", texts[size_t(p.word)]}, {"r", p.row}, {"c", p.col}, {"d", p.down ? "D" : "A"}});
        line["placements"] = std::move(placements);
        output << line.dump() << "\n";
        ++laid;
        if (!layout.complete) ++failed;
    }
    std::fprintf(stderr, "layout: %d sets, %d incomplete, %.0f layouts/s\n", laid, failed,
                 totalMs > 0 ? laid / (totalMs / 1000.0) : 0.0);
    return 0;
}
