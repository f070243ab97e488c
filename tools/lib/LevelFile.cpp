/*
 * Converts a level to one line of JSON and back. The type decides the shape in both directions: a
 * crossword carries a placement for each word and a board size, while a list has neither, so a key
 * added to ToText needs its counterpart in Parse. Parse checks only that keys exist with the right
 * JSON types; ranges, spelling and fit are the business of LevelChecks. Keys it doesn't know are
 * ignored.
 */
#include "LevelFile.h"

namespace LexilinkTools {

// ordered_json keeps keys in the order they are assigned, where the plain json type would sort
// them. The order of these statements is thus part of the output format.
std::string LevelFile::ToText() const {
    nlohmann::ordered_json root;
    root["id"] = id;
    root["type"] = type;
    root["letters"] = letters;
    // Starting from an explicit array makes a level without words write [] rather than null, which
    // Parse would refuse.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const LevelWord& w : words) {
        nlohmann::ordered_json item;
        item["word"] = w.word;
        item["awardCoins"] = w.awardCoins;
        if (type == kGrid) {
            item["vertical"] = w.vertical;
            item["rowIndex"] = w.rowIndex;
            item["colIndex"] = w.colIndex;
            item["coinIndices"] = w.coinIndices;
        }
        list.push_back(std::move(item));
    }
    root["words"] = std::move(list);
    if (type == kGrid) {
        root["rowCount"] = rowCount;
        root["colCount"] = colCount;
    }
    // dump without an indent gives the compact form. It throws if a string is not valid UTF-8.
    return root.dump() + "\n";
}

std::optional<LevelFile> LevelFile::Parse(const std::string& text, std::string& error) {
    // The last argument turns exceptions off, so malformed text comes back as a discarded value
    // and is reported through error.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    // This helper and the two after it treat a missing key and a wrongly typed one alike, so
    // callers need a single test.
    auto text_of = [&](const nlohmann::json& o, const char* key) -> std::optional<std::string> {
        auto it = o.find(key);
        if (it == o.end() || !it->is_string()) return std::nullopt;
        return it->get<std::string>();
    };
    auto int_of = [&](const nlohmann::json& o, const char* key) -> std::optional<int> {
        auto it = o.find(key);
        // A number written with a fraction, such as 3.0, is a float to the parser and is rejected
        // here.
        if (it == o.end() || !it->is_number_integer()) return std::nullopt;
        return it->get<int>();
    };
    auto bool_of = [&](const nlohmann::json& o, const char* key) -> std::optional<bool> {
        auto it = o.find(key);
        if (it == o.end() || !it->is_boolean()) return std::nullopt;
        return it->get<bool>();
    };

    LevelFile level;
    auto id = text_of(root, "id");
    auto type = int_of(root, "type");
    auto letters = text_of(root, "letters");
    if (!id || !type || !letters) {
        error = "\"id\", \"type\" and \"letters\" must be present with their types";
        return std::nullopt;
    }
    level.id = *id;
    level.type = *type;
    level.letters = *letters;
    // The type has to be settled before the words are read, because it decides which keys each of
    // them must have.
    if (level.type != kGrid && level.type != kList) {
        error = "\"type\" must be 0 or 1";
        return std::nullopt;
    }
    auto words = root.find("words");
    if (words == root.end() || !words->is_array()) {
        error = "\"words\" must be an array";
        return std::nullopt;
    }
    for (const nlohmann::json& item : *words) {
        if (!item.is_object()) {
            error = "a word entry is not an object";
            return std::nullopt;
        }
        LevelWord w;
        auto word = text_of(item, "word");
        auto coins = bool_of(item, "awardCoins");
        if (!word || !coins) {
            error = "a word entry lacks \"word\" or \"awardCoins\"";
            return std::nullopt;
        }
        w.word = *word;
        w.awardCoins = *coins;
        if (level.type == kGrid) {
            auto vertical = bool_of(item, "vertical");
            auto row = int_of(item, "rowIndex");
            auto col = int_of(item, "colIndex");
            // The array is required even when it is empty, matching ToText, which writes it for
            // every crossword word.
            auto indices = item.find("coinIndices");
            if (!vertical || !row || !col || indices == item.end() || !indices->is_array()) {
                error = "crossword word \"" + w.word + "\" lacks its placement";
                return std::nullopt;
            }
            w.vertical = *vertical;
            w.rowIndex = *row;
            w.colIndex = *col;
            for (const nlohmann::json& index : *indices) {
                if (!index.is_number_integer()) {
                    error = "coin index of \"" + w.word + "\" is not an integer";
                    return std::nullopt;
                }
                w.coinIndices.push_back(index.get<int>());
            }
        }
        level.words.push_back(std::move(w));
    }
    // Board sizes are demanded of crosswords only; a list keeps the default zeros.
    if (level.type == kGrid) {
        auto rows = int_of(root, "rowCount");
        auto cols = int_of(root, "colCount");
        if (!rows || !cols) {
            error = "crossword level lacks \"rowCount\" or \"colCount\"";
            return std::nullopt;
        }
        level.rowCount = *rows;
        level.colCount = *cols;
    }
    return level;
}

}  // namespace LexilinkTools
