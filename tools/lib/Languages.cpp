/*
 * Holds the fixed tables for themes, languages and category rewards, with a lookup over the
 * languages and one over the rewards. Each table is a function-local static, built on the first
 * call and handed out by const reference, so references and pointers into it stay valid while the
 * program runs. Tables are joined by position alone: a theme's index also selects its entry in
 * every language's packNames and stems, and a category's index selects its coins. Reordering one
 * table therefore means reordering its partners.
 */
#include "Languages.h"

namespace LexilinkTools {

// The order here is the theme index used by packNames and stems. A new theme needs a larger
// kThemeCount and an entry in both lists of every language. A list left too short still compiles,
// because std::array fills the rest with empty strings, or here with a null key and zeros.
const std::array<Theme, kThemeCount>& Themes() {
    static const std::array<Theme, kThemeCount> themes = {{
        {"sunrise", 3, {66, 118, 231}}, {"sky", 5, {229, 78, 136}},     {"forest", 5, {80, 173, 53}},
        {"ocean", 5, {57, 132, 247}},   {"canyon", 5, {219, 56, 97}},   {"frost", 5, {70, 158, 234}},
        {"beach", 5, {255, 99, 71}},    {"mountain", 5, {90, 85, 221}}, {"bridge", 5, {238, 129, 50}},
        {"lake", 5, {122, 195, 213}},   {"desert", 5, {255, 74, 165}},  {"field", 5, {229, 78, 136}},
        {"hill", 5, {80, 173, 53}},     {"tropical", 5, {57, 132, 247}},
    }};
    return themes;
}

// Pack names and stems come from the background themes' lists; where a theme lists no name in a
// language, the nearest listed one is used (Azerbaijani ocean, Portuguese canyon).
const std::vector<Language>& Languages() {
    // Each row gives locale, code, keepCapitalised, sevenLetterFrom, eightLetterFrom, then
    // packNames and stems. With 105 and 535, levels up to 104 have at most six-letter steps, 105
    // to 534 ask for seven letters, and 535 onwards for eight. Stems drop the spaces of the names,
    // but accents are treated case by case: Spanish MONTAÑA becomes MONTANA while CAÑÓN keeps its
    // marks. A stem can't be computed from its name, so edit both by hand.
    static const std::vector<Language> languages = {
        {"tr", "TR", false, 105, 535,
         {"GÜN DOĞUMU", "GÖKYÜZÜ", "ORMAN", "OKYANUS", "BOZKIR", "KUTUP", "SAHİL", "DAĞ", "BOĞAZ", "GÖL", "ÇÖL", "ÇAYIR", "TEPE", "TROPİKAL"},
         {"GUNDOGUMU", "GOKYUZU", "ORMAN", "OKYANUS", "BOZKIR", "KUTUP", "SAHIL", "DAG", "BOGAZ", "GOL", "COL", "CAYIR", "TEPE", "TROPIKAL"}},
        {"en", "EN", false, 105, 535,
         {"SUNRISE", "SKY", "FOREST", "OCEAN", "CANYON", "FROST", "BEACH", "MOUNTAIN", "BRIDGE", "LAKE", "DESERT", "FIELD", "HILL", "TROPICAL"},
         {"SUNRISE", "SKY", "FOREST", "OCEAN", "CANYON", "FROST", "BEACH", "MOUNTAIN", "BRIDGE", "LAKE", "DESERT", "FIELD", "HILL", "TROPICAL"}},
        {"az", "AZ", false, 97, 845,
         {"GÜNƏŞ", "SƏMA", "MEŞƏ", "OKYANUS", "GOBU", "ŞAXTA", "ÇİMƏRLİK", "DAĞ", "KÖRPÜ", "GÖL", "SƏHRA", "ÇƏMƏNLİK", "TƏPƏ", "TROPIK"},
         {"GÜNƏŞ", "SƏMA", "MEŞƏ", "OKYANUS", "GOBU", "ŞAXTA", "ÇİMƏRLİK", "DAG", "KÖRPÜ", "GÖL", "SƏHRA", "ÇƏMƏNLİK", "TƏPƏ", "TROPIK"}},
        {"ru", "RU", false, 96, 905,
         {"ВОСХОД", "НЕБО", "ЛЕС", "ОКЕАН", "КАНЬОН", "МОРОЗ", "ПЛЯЖ", "ГОРА", "МОСТ", "ОЗЕРО", "ПУСТЫНЯ", "ЛУГ", "ХОЛМЕ", "ТРОПИЧЕСКИЙ"},
         {"ВОСХОД", "НЕБО", "ЛЕС", "ОКЕАН", "КАНЬОН", "МОРОЗ", "ПЛЯЖ", "ГОРА", "МОСТ", "ОЗЕРО", "ПУСТЫНЯ", "ЛУГ", "ХОЛМЕ", "ТРОПИЧЕСКИЙ"}},
        {"es", "ES", false, 97, 869,
         {"AMANECER", "CIELO", "BOSQUE", "OCEANO", "CAÑÓN", "ESCARCHA", "PLAYA", "MONTAÑA", "PUENTE", "LAGO", "DESIERTO", "CAMPO", "COLINA", "TROPICAL"},
         {"AMANECER", "CIELO", "BOSQUE", "OCEANO", "CAÑÓN", "ESCARCHA", "PLAYA", "MONTANA", "PUENTE", "LAGO", "DESIERTO", "CAMPO", "COLINA", "TROPICAL"}},
        {"pt", "PT", false, 103, 927,
         {"AMANHECER", "CÉU", "FLORESTA", "OCEANO", "CANYON", "GEADA", "PRAIA", "MONTANHA", "PONTE", "LAGO", "DESERTO", "CAMPO", "COLINA", "TROPICAL"},
         {"AMANHECER", "CEU", "FLORESTA", "OCEANO", "CANYON", "GEADA", "PRAIA", "MONTANHA", "PONTE", "LAGO", "DESERTO", "CAMPO", "COLINA", "TROPICAL"}},
        {"el", "YU", false, 97, 845,
         {"ΑΝΑΤΟΛΗ ΗΛΙΟΥ", "ΟΥΡΑΝΟΣ", "ΔΑΣΟΣ", "ΩΚΕΑΝΟΣ", "ΦΑΡΑΓΓΙ", "ΠΑΓΩΝΙΑ", "ΠΑΡΑΛΙΑ", "ΒΟΥΝΟ", "ΓΕΦΥΡΑ", "ΛΙΜΝΗ", "ΕΡΗΜΟΣ", "ΠΕΔΙΟ", "ΛΟΦΟΣ", "ΤΡΟΠΙΚΟΣ"},
         {"ΑΝΑΤΟΛΗΗΛΙΟΥ", "ΟΥΡΑΝΟΣ", "ΔΑΣΟΣ", "ΩΚΕΑΝΟΣ", "ΦΑΡΑΓΓΙ", "ΠΑΓΩΝΙΑ", "ΠΑΡΑΛΙΑ", "ΒΟΥΝΟ", "ΓΕΦΥΡΑ", "ΛΙΜΝΗ", "ΕΡΗΜΟΣ", "ΠΕΔΙΟ", "ΛΟΦΟΣ", "ΤΡΟΠΙΚΟΣ"}},
        {"bg", "BU", false, 97, 845,
         {"ИЗГРЕВ", "НЕБЕТО", "ГОРА", "ОКЕАН", "КАНЬОН", "СКРЕЖ", "ПЛАЖ", "ПЛАНИНА", "МОСТ", "ЕЗЕРО", "ПУСТИНЕН", "ОБЛАСТ", "ХЪЛМ", "ТРОПИЧЕСКИ"},
         {"ИЗГРЕВ", "НЕБЕТО", "ГОРА", "ОКЕАН", "КАНЬОН", "СКРЕЖ", "ПЛАЖ", "ПЛАНИНА", "МОСТ", "ЕЗЕРО", "ПУСТИНЕН", "ОБЛАСТ", "ХЪЛМ", "ТРОПИЧЕСКИ"}},
        {"lt", "L\u0130", false, 97, 845,
         {"SAULĖTEKIS", "DAUG", "MIŠKAS", "VANDEYNYNAS", "KANJONAS", "ŠALČIO", "PAPLUDIMYS", "SALĖ", "TILTAS", "EŽERAS", "DESERTAS", "LAUKAS", "KALVA", "TROPINĖ"},
         {"SAULĖTEKIS", "DAUG", "MIŠKAS", "VANDEYNYNAS", "KANJONAS", "ŠALČIO", "PAPLUDIMYS", "SALĖ", "TILTAS", "EŽERAS", "DESERTAS", "LAUKAS", "KALVA", "TROPINĖ"}},
        {"hu", "MA", false, 97, 845,
         {"NAPKELTE", "ÉG", "ERDŐ", "ÓCEÁN", "KANYON", "FAGY", "STRAND", "HEGY", "HÍD", "TÓ", "SIVATAG", "TERÜLET", "HEGY", "TROPIKUS"},
         {"NAPKELTE", "ÉG", "ERDŐ", "ÓCEÁN", "KANYON", "FAGY", "STRAND", "HEGY", "HÍD", "TÓ", "SIVATAG", "TERÜLET", "HEGY", "TROPIKUS"}},
        {"de", "AL", true, 105, 535,
         {"SONNENAUFGANG", "HIMMEL", "WALD", "OZEAN", "SCHLUCHT", "FROST", "STRAND", "BERG", "BRÜCKE", "SEE", "WÜSTE", "FELD", "HÜGEL", "TROPISCH"},
         {"SONNENAUFGANG", "HIMMEL", "WALD", "OZEAN", "SCHLUCHT", "FROST", "STRAND", "BERG", "BRÜCKE", "SEE", "WÜSTE", "FELD", "HÜGEL", "TROPISCH"}},
        {"fr", "FR", false, 105, 535,
         {"LEVER DU SOLEIL", "CIEL", "FORÊT", "OCÉAN", "CANYON", "GEL", "PLAGE", "MONTAGNE", "PONT", "LAC", "DÉSERT", "CHAMP", "COLLINE", "TROPICAL"},
         {"LEVERDUSOLEIL", "CIEL", "FORÊT", "OCÉAN", "CANYON", "GEL", "PLAGE", "MONTAGNE", "PONT", "LAC", "DÉSERT", "CHAMP", "COLLINE", "TROPICAL"}},
        {"nl", "HL", false, 105, 535,
         {"ZONSOPKOMST", "LUCHT", "WOUD", "OCEAAN", "RAVIJN", "VORST", "STRAND", "BERG", "BRUG", "MEER", "WOESTIJN", "VELD", "HEUVEL", "TROPISCH"},
         {"ZONSOPKOMST", "LUCHT", "WOUD", "OCEAAN", "RAVIJN", "VORST", "STRAND", "BERG", "BRUG", "MEER", "WOESTIJN", "VELD", "HEUVEL", "TROPISCH"}},
        {"uk", "UK", false, 105, 535,
         {"СОНЯК", "НЕБО", "ЛІС", "ОКЕАН", "КАНЬОН", "МОРОЗ", "ПЛЯЖНИЙ", "ГОРА", "МОСТ", "ОЗЕРО", "ПУСТИНЯ", "ПОЛЕ", "ГОРОД", "ТРОПІЧНИЙ"},
         {"СОНЯК", "НЕБО", "ЛІС", "ОКЕАН", "КАНЬОН", "МОРОЗ", "ПЛЯЖНИЙ", "ГОРА", "МОСТ", "ОЗЕРО", "ПУСТИНЯ", "ПОЛЕ", "ГОРОД", "ТРОПІЧНИЙ"}},
    };
    return languages;
}

// The match is exact and case-sensitive, and on locale rather than code: "el" finds a row, while
// its code "YU" does not.
const Language* FindLanguage(const std::string& locale) {
    // Iterating by reference matters, since the returned address has to be that of the table's own
    // element and not of a loop copy.
    for (const Language& language : Languages())
        if (language.locale == locale) return &language;
    // An unknown locale gives null, which callers must test for before use.
    return nullptr;
}

// Each number is the last level of its category, inclusive. The first category has 20 levels, the
// second 60, the next eleven 80 each and the last 60, ending at kMinLevels. Keep them ascending,
// because CategoryCoins takes the first end that is large enough.
const std::vector<int>& CategoryEnds() {
    static const std::vector<int> ends = {20, 80, 160, 240, 320, 400, 480, 560, 640, 720, 800, 880, 960, 1020};
    return ends;
}

// Finds the category holding lastLevel and returns its award. For example, 80 gives 125 coins
// because it still fits the second end, while 81 moves on to the third category and gives 150.
int CategoryCoins(int lastLevel) {
    // There must be at least one amount per entry of CategoryEnds, as the loop indexes this array
    // without a bounds check.
    static const std::array<int, 14> coins = {100, 125, 150, 175, 200, 250, 275, 300, 325, 350, 375, 400, 500, 525};
    const std::vector<int>& ends = CategoryEnds();
    for (size_t i = 0; i < ends.size(); ++i)
        if (lastLevel <= ends[i]) return coins[i];
    // Levels past the last listed end, such as 1100, earn the same 525 coins as the final listed
    // category.
    return coins.back();
}

}  // namespace LexilinkTools
