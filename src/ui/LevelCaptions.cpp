#include "ui/LevelCaptions.h"

#include <array>

namespace Lexilink::LevelCaptions {

namespace {

struct Row {
    std::string_view code;
    std::string_view levelWord;      // "LEVEL"
    bool levelRowWritten;            // the level rows of the last four keep their designed text
    std::string_view completedWord;  // after the number in the completed line
    std::string_view homeWord;       // the next button after the last level
};

constexpr std::array<Row, 14> kRows{{
    {"TR", "BÖLÜM", true, "TAMAMLANDI", "HOME"},
    {"EN", "LEVEL", true, "COMPLETED", "HOME"},
    {"AZ", "SƏVİYYƏ", true, "TAMAMLANDI", "HOME"},
    {"RU", "УРОВЕНЬ", true, "ПРОЙДЕН", "HOME"},
    {"ES", "NIVEL", true, "COMPLETADO", "HOME"},
    {"PT", "NÍVEL", true, "COMPLETO", "HOME"},
    {"YU", "ΕΠΙΠΕΔΟ", true, "ΟΛΟΚΛΗΡΩΘΗΚΕ ΤΟ", "HOME"},
    {"BU", "НИВО", true, "ЗАВЪРШЕНА", "HOME"},
    {"L\u0130", "LYGIS", true, "BAIGTA", "HOME"},
    {"MA", "SZINT", true, "BEFEJEZETT", "HOME"},
    {"AL", "NIVEAU", false, "ABGESCHLOSSEN", "ZUHAUSE"},
    {"FR", "NIVEAU", false, "TERMINÉ", "DOMICILE"},
    {"HL", "NIVEAU", false, "VOLTOOID", "HUIS"},
    {"UK", "РІВЕНЬ", false, "ЗАВЕРШЕНО", "ДОМА"},
}};

const Row* Find(std::string_view code) {
    for (const Row& row : kRows)
        if (row.code == code) return &row;
    return nullptr;
}

std::string WithNumber(std::string_view word, int number) {
    return std::string(word) + " " + std::to_string(number);
}

}  // namespace

std::optional<std::string> PlayButton(std::string_view code, int gameLevelNumber) {
    const Row* row = Find(code);
    if (!row) return std::nullopt;
    return WithNumber(row->levelWord, gameLevelNumber);
}

std::optional<std::string> TopBarPrefix(std::string_view code) {
    const Row* row = Find(code);
    if (!row) return std::nullopt;
    return std::string(row->levelWord) + " ";
}

std::optional<std::string> LevelRow(std::string_view code, int gameLevelNumber) {
    const Row* row = Find(code);
    if (!row || !row->levelRowWritten) return std::nullopt;
    return WithNumber(row->levelWord, gameLevelNumber);
}

std::optional<std::string> CompletedLine(std::string_view code, int gameLevelNumber) {
    const Row* row = Find(code);
    if (!row) return std::nullopt;
    return WithNumber(row->levelWord, gameLevelNumber) + " " + std::string(row->completedWord);
}

std::optional<std::string> NextButton(std::string_view code, int nextGameLevelNumber, bool lastLevel) {
    const Row* row = Find(code);
    if (!row) return std::nullopt;
    if (lastLevel) return std::string(row->homeWord);
    return WithNumber(row->levelWord, nextGameLevelNumber);
}

}  // namespace Lexilink::LevelCaptions
