/*
 * Picks a category's background picture and its pack's colour from a fixed table of fourteen
 * themes. The pack name selects the theme; the category's display name must then be one of that
 * theme's stems followed by the level marker and a number, and this number selects both the
 * picture and the colour. Apply is the step that writes to the pack, while the other functions
 * only read the table. A pack outside the table gets the fallback picture and colour.
 */
#include "ui/CategoryBackgrounds.h"

#include <array>
#include <vector>

#include "core/CategoryInfo.h"
#include "core/PackInfo.h"

namespace Lexilink::CategoryBackgrounds {
namespace {

// Turns channels of 0 to 255 into fractions of 0 to 1, so 51 becomes 0.2. The float divisor
// matters: an integer division would turn every value below 255 into 0.
constexpr engine::Color Rgba(int r, int g, int b, int a) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

// One row of the table. The texts are views and pointers without ownership, which holds because
// the rows are filled from string literals. Adding a colour also raises the picture count, so a
// picture with the next number has to exist under the same prefix.
struct Theme {
    const char* picturePrefix;  // followed by the picture number
    std::vector<std::string_view> packNames;
    // The spelling used in display names, which can differ from the pack name: "LEVER DU SOLEIL"
    // has the stem "LEVERDUSOLEIL", and "GÖKYÜZÜ" has "GOKYUZU".
    std::vector<std::string_view> categoryStems;
    std::vector<engine::Color> colors;  // by picture number - 1; its size is the picture count
};

// In the order the themes are tried: a pack name listed twice ("ГОРА", "HEGY") takes the
// earlier theme.
const std::array<Theme, 14>& Themes() {
    // Built on the first call and kept for the rest of the run, so the references handed out stay
    // valid. A change in the number of rows must also reach the upper bound in PictureCount.
    static const std::array<Theme, 14> themes{{
    // 1. Sunrise
    {"Backgrounds/1.Gun dogumu/Gundogumu",
     {"GÜN DOĞUMU", "SUNRISE", "GÜNƏŞ", "ВОСХОД", "AMANECER", "AMANHECER", "ΑΝΑΤΟΛΗ ΗΛΙΟΥ", "ИЗГРЕВ", "SAULĖTEKIS", "NAPKELTE", "SONNENAUFGANG", "LEVER DU SOLEIL", "ZONSOPKOMST", "СОНЯК"},
     {"GUNDOGUMU", "SUNRISE", "GÜNƏŞ", "ВОСХОД", "AMANECER", "AMANHECER", "ΑΝΑΤΟΛΗΗΛΙΟΥ", "ИЗГРЕВ", "SAULĖTEKIS", "NAPKELTE", "SONNENAUFGANG", "LEVERDUSOLEIL", "ZONSOPKOMST", "СОНЯК"},
     {Rgba(66, 118, 231, 255), Rgba(76, 105, 229, 255), Rgba(93, 87, 227, 255)}},
    // 2. Sky
    {"Backgrounds/2.Gokyuzu/Gokyuzu",
     {"GÖKYÜZÜ", "SKY", "SƏMA", "НЕБО", "CIELO", "CÉU", "ΟΥΡΑΝΟΣ", "НЕБЕТО", "DAUG", "ÉG", "HIMMEL", "CIEL", "LUCHT"},
     {"GOKYUZU", "SKY", "SƏMA", "НЕБО", "CIELO", "CEU", "ΟΥΡΑΝΟΣ", "НЕБЕТО", "DAUG", "ÉG", "HIMMEL", "CIEL", "LUCHT"},
     {Rgba(229, 78, 136, 255), Rgba(224, 74, 146, 255), Rgba(218, 70, 156, 255), Rgba(212, 67, 166, 255), Rgba(205, 63, 175, 255)}},
    // 3. Forest
    {"Backgrounds/3.Orman/Orman",
     {"ORMAN", "FOREST", "MEŞƏ", "ЛЕС", "FLORESTA", "BOSQUE", "ΔΑΣΟΣ", "ГОРА", "MIŠKAS", "ERDŐ", "WALD", "FORÊT", "WOUD", "ЛІС"},
     {"ORMAN", "FOREST", "MEŞƏ", "ЛЕС", "FLORESTA", "BOSQUE", "ΔΑΣΟΣ", "ГОРА", "MIŠKAS", "ERDŐ", "WALD", "FORÊT", "WOUD", "ЛІС"},
     {Rgba(80, 173, 53, 255), Rgba(81, 175, 68, 255), Rgba(75, 166, 94, 255), Rgba(77, 169, 125, 255), Rgba(78, 173, 154, 255)}},
    // 4. Ocean
    {"Backgrounds/4.Okyanus/Okyanus",
     {"OKYANUS", "OCEAN", "ОКЕАН", "OCEANO", "ΩΚΕΑΝΟΣ", "VANDEYNYNAS", "ÓCEÁN", "OZEAN", "OCÉAN", "OCEAAN"},
     {"OKYANUS", "OCEAN", "ОКЕАН", "OCEANO", "ΩΚΕΑΝΟΣ", "VANDEYNYNAS", "ÓCEÁN", "OZEAN", "OCÉAN", "OCEAAN"},
     {Rgba(57, 132, 247, 255), Rgba(53, 124, 246, 255), Rgba(48, 116, 246, 255), Rgba(43, 106, 246, 255), Rgba(39, 97, 246, 255)}},
    // 5. Canyon
    {"Backgrounds/5.Bozkir/Bozkir",
     {"BOZKIR", "CANYON", "GOBU", "КАНЬОН", "CAÑÓN", "ΦΑΡΑΓΓΙ", "KANJONAS", "KANYON", "SCHLUCHT", "RAVIJN"},
     {"BOZKIR", "CANYON", "GOBU", "КАНЬОН", "CAÑÓN", "ΦΑΡΑΓΓΙ", "KANJONAS", "KANYON", "SCHLUCHT", "RAVIJN"},
     {Rgba(219, 56, 97, 255), Rgba(209, 53, 74, 255), Rgba(216, 54, 55, 255), Rgba(217, 53, 39, 255), Rgba(192, 41, 28, 255)}},
    // 6. Frost
    {"Backgrounds/6.Kutup/Kutup",
     {"KUTUP", "FROST", "ŞAXTA", "МОРОЗ", "GEADA", "ESCARCHA", "ΠΑΓΩΝΙΑ", "СКРЕЖ", "ŠALČIO", "FAGY", "GEL", "VORST"},
     {"KUTUP", "FROST", "ŞAXTA", "МОРОЗ", "GEADA", "ESCARCHA", "ΠΑΓΩΝΙΑ", "СКРЕЖ", "ŠALČIO", "FAGY", "GEL", "VORST"},
     {Rgba(70, 158, 234, 255), Rgba(64, 145, 234, 255), Rgba(61, 131, 231, 255), Rgba(66, 118, 231, 255), Rgba(76, 105, 229, 255)}},
    // 7. Beach
    {"Backgrounds/7.Sahil/Sahil",
     {"SAHİL", "BEACH", "ÇİMƏRLİK", "ПЛЯЖ", "PLAYA", "PRAIA", "ΠΑΡΑΛΙΑ", "ПЛАЖ", "PAPLUDIMYS", "STRAND", "PLAGE", "ПЛЯЖНИЙ"},
     {"SAHIL", "BEACH", "ÇİMƏRLİK", "ПЛЯЖ", "PLAYA", "PRAIA", "ΠΑΡΑΛΙΑ", "ПЛАЖ", "PAPLUDIMYS", "STRAND", "PLAGE", "ПЛЯЖНИЙ"},
     {Rgba(255, 99, 71, 255), Rgba(255, 112, 86, 255), Rgba(255, 125, 81, 102), Rgba(255, 138, 117, 255), Rgba(254, 151, 132, 255)}},
    // 8. Mountain
    {"Backgrounds/8.Dag/Dag",
     {"DAĞ", "MOUNTAIN", "ГОРА", "MONTANHA", "MONTAÑA", "ΒΟΥΝΟ", "ПЛАНИНА", "SALĖ", "HEGY", "BERG", "MONTAGNE"},
     {"DAG", "MOUNTAIN", "ГОРА", "MONTANHA", "MONTANA", "ΒΟΥΝΟ", "ПЛАНИНА", "SALĖ", "HEGY", "BERG", "MONTAGNE"},
     {Rgba(90, 85, 221, 255), Rgba(101, 75, 225, 255), Rgba(111, 64, 225, 255), Rgba(122, 52, 223, 255), Rgba(132, 44, 221, 255)}},
    // 9. Bridge
    {"Backgrounds/9.Bogaz/Bogaz",
     {"BOĞAZ", "BRIDGE", "KÖRPÜ", "МОСТ", "PUENTE", "PONTE", "ΓΕΦΥΡΑ", "TILTAS", "HÍD", "BRÜCKE", "PONT", "BRUG"},
     {"BOGAZ", "BRIDGE", "KÖRPÜ", "МОСТ", "PUENTE", "PONTE", "ΓΕΦΥΡΑ", "TILTAS", "HÍD", "BRÜCKE", "PONT", "BRUG"},
     {Rgba(238, 129, 50, 255), Rgba(239, 131, 58, 255), Rgba(239, 132, 77, 255), Rgba(239, 133, 102, 255), Rgba(235, 134, 128, 255)}},
    // 10. Lake
    {"Backgrounds/10.Gol/Gol",
     {"GÖL", "LAKE", "ОЗЕРО", "LAGO", "ΛΙΜΝΗ", "ЕЗЕРО", "EŽERAS", "TÓ", "SEE", "LAC", "MEER"},
     {"GOL", "LAKE", "GÖL", "ОЗЕРО", "LAGO", "ΛΙΜΝΗ", "ЕЗЕРО", "EŽERAS", "TÓ", "SEE", "LAC", "MEER"},
     {Rgba(122, 195, 213, 255), Rgba(110, 186, 205, 255), Rgba(101, 179, 198, 255), Rgba(91, 171, 191, 255), Rgba(82, 162, 182, 255)}},
    // 11. Desert
    {"Backgrounds/11.Col/Col",
     {"ÇÖL", "DESERT", "SƏHRA", "ПУСТЫНЯ", "DESERTO", "DESIERTO", "ΕΡΗΜΟΣ", "ПУСТИНЕН", "DESERTAS", "SIVATAG", "WÜSTE", "DÉSERT", "WOESTIJN", "ПУСТИНЯ"},
     {"COL", "DESERT", "SƏHRA", "ПУСТЫНЯ", "DESERTO", "DESIERTO", "ΕΡΗΜΟΣ", "ПУСТИНЕН", "DESERTAS", "SIVATAG", "WÜSTE", "DÉSERT", "WOESTIJN", "ПУСТИНЯ"},
     {Rgba(255, 74, 165, 255), Rgba(254, 109, 181, 255), Rgba(253, 127, 190, 255), Rgba(234, 116, 175, 255), Rgba(221, 79, 150, 255)}},
    // 12. Field
    {"Backgrounds/12.Cayir/Cayir",
     {"ÇAYIR", "FIELD", "ÇƏMƏNLİK", "ЛУГ", "CAMPO", "ΠΕΔΙΟ", "ОБЛАСТ", "LAUKAS", "TERÜLET", "FELD", "CHAMP", "VELD", "ПОЛЕ"},
     {"CAYIR", "FIELD", "ÇƏMƏNLİK", "ЛУГ", "CAMPO", "ΠΕΔΙΟ", "ОБЛАСТ", "LAUKAS", "TERÜLET", "FELD", "CHAMP", "VELD", "ПОЛЕ"},
     {Rgba(229, 78, 136, 255), Rgba(224, 74, 146, 255), Rgba(218, 70, 156, 255), Rgba(212, 67, 166, 255), Rgba(205, 63, 175, 255)}},
    // 13. Hill
    {"Backgrounds/13.Tepe/Tepe",
     {"TEPE", "HILL", "TƏPƏ", "ХОЛМЕ", "COLINA", "ΛΟΦΟΣ", "ХЪЛМ", "KALVA", "HEGY", "HÜGEL", "COLLINE", "HEUVEL", "ГОРОД"},
     {"TEPE", "HILL", "TƏPƏ", "ХОЛМЕ", "COLINA", "ΛΟΦΟΣ", "ХЪЛМ", "KALVA", "HEGY", "HÜGEL", "COLLINE", "HEUVEL", "ГОРОД"},
     {Rgba(80, 173, 53, 255), Rgba(81, 175, 68, 255), Rgba(75, 166, 94, 255), Rgba(77, 169, 125, 255), Rgba(78, 173, 154, 255)}},
    // 14. Tropical
    {"Backgrounds/14.Tropikal/Tropikal",
     {"TROPİKAL", "TROPICAL", "TROPIK", "ТРОПИЧЕСКИЙ", "ΤΡΟΠΙΚΟΣ", "ТРОПИЧЕСКИ", "TROPINĖ", "TROPIKUS", "TROPISCH", "ТРОПІЧНИЙ"},
     {"TROPIKAL", "TROPICAL", "TROPIK", "ТРОПИЧЕСКИЙ", "ΤΡΟΠΙΚΟΣ", "ТРОПИЧЕСКИ", "TROPINĖ", "TROPIKUS", "TROPISCH", "ТРОПІЧНИЙ"},
     {Rgba(57, 132, 247, 255), Rgba(53, 124, 246, 255), Rgba(48, 116, 246, 255), Rgba(43, 106, 246, 255), Rgba(39, 97, 246, 255)}},
    }};
    return themes;
}

constexpr engine::Color kFallbackColor = Rgba(239, 211, 74, 255);
constexpr std::string_view kLevelMarker = "_LEVEL";

// The picture number that displayName names in the theme, or 0 when it names none.
int MatchPicture(const Theme& theme, std::string_view displayName) {
    const int count = static_cast<int>(theme.colors.size());
    for (int k = 1; k <= count; ++k) {
        const std::string suffix = std::string(kLevelMarker) + std::to_string(k);
        for (std::string_view stem : theme.categoryStems) {
            // The length test makes this an exact match without joining the two parts:
            // "SKY_LEVEL3" has 10 bytes, 3 for the stem and 7 for the suffix. Without it,
            // "SKY_OLD_LEVEL3" would pass as well. Lengths are in bytes, and letter case and
            // accents must agree.
            if (displayName.size() == stem.size() + suffix.size() && displayName.starts_with(stem) &&
                displayName.ends_with(suffix))
                return k;
        }
    }
    // Picture numbers start at 1, which leaves 0 free to mean no match.
    return 0;
}

}  // namespace

// Themes are numbered from 1, and a number outside the table gives 0 pictures. Theme 1 has three,
// the others five.
int PictureCount(int theme) {
    if (theme < 1 || theme > 14) return 0;
    return static_cast<int>(Themes()[theme - 1].colors.size());
}

// The theme must be 1 to 14, as it indexes the table unchecked; k is appended as it is. Theme 2
// with k = 3 gives "Backgrounds/2.Gokyuzu/Gokyuzu3".
std::string PicturePath(int theme, int k) {
    return std::string(Themes()[theme - 1].picturePrefix) + std::to_string(k);
}

// The first theme that lists the pack name settles the result, even if the category then matches
// nothing in it. So "ГОРА" is answered by the Forest row and never reaches Mountain, and "SKY"
// with "SKY_LEVEL3" gives picture 3 and the third colour of Sky.
Choice Choose(std::string_view packName, std::string_view categoryDisplayName) {
    for (const Theme& theme : Themes()) {
        bool listed = false;
        for (std::string_view name : theme.packNames) listed = listed || name == packName;
        if (!listed) continue;
        const int count = static_cast<int>(theme.colors.size());
        if (int k = MatchPicture(theme, categoryDisplayName); k > 0)
            return {theme.picturePrefix + std::to_string(k), theme.colors[k - 1]};
        // A known pack with an unmatched category takes the theme's last picture and no colour.
        // "SUNRISE_LEVEL4" ends here with picture 3, since Sunrise has only three.
        return {theme.picturePrefix + std::to_string(count), std::nullopt};
    }
    // Unlike the unmatched category above, an unknown pack does receive a colour.
    return {std::string(kFallbackPicture), kFallbackColor};
}

// Returns the picture's path for the caller and changes nothing in the pack but its colour.
std::string Apply(PackInfo& pack, const CategoryInfo& category) {
    Choice choice = Choose(pack.packName, category.displayName);
    // Without a chosen colour the pack keeps the one it had, possibly from an earlier category.
    if (choice.color) pack.color = *choice.color;
    // A member of a local object isn't moved implicitly on return, so the explicit move saves a
    // copy of the string.
    return std::move(choice.picture);
}

}  // namespace Lexilink::CategoryBackgrounds
