/*
 * Writes a generated language to disk as one JSON file per level plus two catalogues that list
 * them by relative path. Write clears the old output, splits the main levels with ShapeCatalogue,
 * writes each level before listing it, and saves each catalogue after its levels. The first failed
 * write stops the run with error set. Keys appear in the output in the order they are assigned,
 * because ordered_json keeps it.
 */
#include "ContentWriter.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "CatalogueShape.h"

namespace LexilinkTools {
namespace fs = std::filesystem;
namespace {

// An error from creating the folder is not looked at, because opening the file then fails and sets
// error. Binary mode keeps line feeds unchanged on every platform.
bool WriteText(const fs::path& path, const std::string& text, std::string& error) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

nlohmann::ordered_json Colour(const Theme& theme) {
    nlohmann::ordered_json colour = nlohmann::ordered_json::array();
    // Scales 0 to 255 down to 0 to 1 with four decimals: 128 gives 0.502.
    for (int c : theme.colour) colour.push_back(std::round(c / 255.0 * 10000.0) / 10000.0);
    colour.push_back(1.0);
    return colour;
}

}  // namespace

// pack counts from 0 and picture from 1, so pack 0, picture 2, level 15 gives
// levels/p01/c02/0015.json.
std::string ContentWriter::MainLevelPath(int pack, int picture, int number) {
    char path[64];
    std::snprintf(path, sizeof path, "levels/p%02d/c%02d/%04d.json", pack + 1, picture, number);
    return path;
}

std::string ContentWriter::DailyLevelPath(int day) {
    char path[64];
    std::snprintf(path, sizeof path, "levels/%03d.json", day);
    return path;
}

bool ContentWriter::Write(const std::string& folder, const Language& language, const GeneratorOutput& output,
                          std::string& error) {
    const fs::path root(folder);
    std::error_code ec;
    // Whole folders go, so that a shorter set leaves no old level files behind; words.txt in the
    // root is untouched.
    fs::remove_all(root / "levels", ec);
    fs::remove_all(root / "daily", ec);

    const std::vector<CategoryShape> shape = ShapeCatalogue(int(output.main.size()));
    if (shape.empty()) {
        error = "cannot shape a catalogue of " + std::to_string(output.main.size()) + " levels";
        return false;
    }
    nlohmann::ordered_json catalogue;
    catalogue["language"] = language.code;
    catalogue["wordFile"] = "words.txt";
    nlohmann::ordered_json packs = nlohmann::ordered_json::array();
    // Every pack is made before any category, so that the next loop can index packs by c.pack.
    for (int pack = 0; pack < kThemeCount; ++pack) {
        nlohmann::ordered_json p;
        p["packName"] = language.packNames[size_t(pack)];
        p["color"] = Colour(Themes()[size_t(pack)]);
        p["categories"] = nlohmann::ordered_json::array();
        packs.push_back(std::move(p));
    }
    for (const CategoryShape& c : shape) {
        nlohmann::ordered_json category;
        category["displayName"] = language.stems[size_t(c.pack)] + "_LEVEL" + std::to_string(c.picture);
        category["coinsAwarded"] = CategoryCoins(c.last);
        nlohmann::ordered_json files = nlohmann::ordered_json::array();
        for (int number = c.first; number <= c.last; ++number) {
            const std::string path = MainLevelPath(c.pack, c.picture, number);
            if (!WriteText(root / path, output.main[size_t(number - 1)].ToText(), error)) return false;
            files.push_back(path);
        }
        category["levelFiles"] = std::move(files);
        packs[size_t(c.pack)]["categories"].push_back(std::move(category));
    }
    catalogue["packs"] = std::move(packs);
    if (!WriteText(root / "catalogue.json", catalogue.dump(1) + "\n", error)) return false;

    nlohmann::ordered_json daily;
    daily["language"] = language.code;
    daily["wordFile"] = "../words.txt";
    nlohmann::ordered_json pack;
    pack["packName"] = language.packNames[0];
    pack["color"] = Colour(Themes()[0]);
    nlohmann::ordered_json category;
    category["displayName"] = language.stems[0] + "_LEVEL1";
    category["coinsAwarded"] = CategoryCoins(CategoryEnds().front());
    nlohmann::ordered_json files = nlohmann::ordered_json::array();
    for (size_t day = 1; day <= output.daily.size(); ++day) {
        const std::string path = DailyLevelPath(int(day));
        // The listed path is relative to the daily folder, so only the write adds daily in front.
        if (!WriteText(root / "daily" / path, output.daily[day - 1].ToText(), error)) return false;
        files.push_back(path);
    }
    category["levelFiles"] = std::move(files);
    // The values are copied in, so category and then pack must be complete by this point.
    pack["categories"] = nlohmann::ordered_json::array({category});
    daily["packs"] = nlohmann::ordered_json::array({pack});
    return WriteText(root / "daily" / "catalogue.json", daily.dump(1) + "\n", error);
}

}  // namespace LexilinkTools
