/*
 * Checks how a pack name and a category name select a background picture and a tint. Choose is a
 * lookup over the two names: the pack decides the theme, and the number at the end of the category
 * name decides the picture within it. Apply uses the same choice but also writes the tint into the
 * pack, and leaves the pack's colour alone when no tint was chosen. A last test walks the themes
 * and looks for their picture files on disk.
 */
#include "ui/CategoryBackgrounds.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/CategoryInfo.h"
#include "core/PackInfo.h"

namespace Lexilink {
namespace {

// Takes channels from 0 to 255 and scales them to the engine's range of 0 to 1, so an alpha of 102
// becomes 0.4.
engine::Color Rgba(int r, int g, int b, int a) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

struct Case {
    const char* pack;
    const char* category;
    const char* picture;
    // No value means that the category name did not match, so the picture is a fallback and the
    // caller keeps its present colour.
    std::optional<engine::Color> color;
};

TEST(CategoryBackgrounds, ChoosesThemePictureAndColour) {
    // For SKY with SKY_LEVEL4 the pack gives theme 2 and the number gives picture 4. A category
    // that does not match gets the last picture of the theme without a tint. An unknown pack gets
    // the last lake picture with a tint of its own, whatever the category says.
    const Case cases[] = {
        {"SKY", "SKY_LEVEL4", "Backgrounds/2.Gokyuzu/Gokyuzu4", Rgba(212, 67, 166, 255)},
        // A stem of another language is accepted.
        {"GÜN DOĞUMU", "SUNRISE_LEVEL3", "Backgrounds/1.Gun dogumu/Gundogumu3", Rgba(93, 87, 227, 255)},
        {"ΑΝΑΤΟΛΗ ΗΛΙΟΥ", "ΑΝΑΤΟΛΗΗΛΙΟΥ_LEVEL2", "Backgrounds/1.Gun dogumu/Gundogumu2", Rgba(76, 105, 229, 255)},
        // Sunrise has three pictures: a fourth falls back to the last one, colour kept.
        {"SUNRISE", "SUNRISE_LEVEL4", "Backgrounds/1.Gun dogumu/Gundogumu3", std::nullopt},
        // Listed under two themes: the earlier one wins.
        {"ГОРА", "ЛЕС_LEVEL1", "Backgrounds/3.Orman/Orman1", Rgba(80, 173, 53, 255)},
        {"ГОРА", "ГОРА_LEVEL2", "Backgrounds/3.Orman/Orman2", Rgba(81, 175, 68, 255)},
        {"HEGY", "HEGY_LEVEL5", "Backgrounds/8.Dag/Dag5", Rgba(132, 44, 221, 255)},
        {"TROPICAL", "SOMETHING", "Backgrounds/14.Tropikal/Tropikal5", std::nullopt},
        // Beach picture 3 is the one translucent tint.
        {"BEACH", "SAHIL_LEVEL3", "Backgrounds/7.Sahil/Sahil3", Rgba(255, 125, 81, 102)},
        {"LAKE", "GÖL_LEVEL1", "Backgrounds/10.Gol/Gol1", Rgba(122, 195, 213, 255)},
        // The number must end the name exactly, and the pack name is case-sensitive.
        {"SKY", "SKY_LEVEL45", "Backgrounds/2.Gokyuzu/Gokyuzu5", std::nullopt},
        {"SKY", "sky_LEVEL1", "Backgrounds/2.Gokyuzu/Gokyuzu5", std::nullopt},
        {"sky", "SKY_LEVEL1", "Backgrounds/10.Gol/Gol5", Rgba(239, 211, 74, 255)},
        {"NOWHERE", "NOWHERE_LEVEL1", "Backgrounds/10.Gol/Gol5", Rgba(239, 211, 74, 255)},
        {"", "", "Backgrounds/10.Gol/Gol5", Rgba(239, 211, 74, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pack) + " / " + c.category);
        const auto choice = CategoryBackgrounds::Choose(c.pack, c.category);
        EXPECT_EQ(choice.picture, c.picture);
        EXPECT_EQ(choice.color, c.color);
    }
}

TEST(CategoryBackgrounds, ApplyRecoloursOnlyOnAMatch) {
    PackInfo pack;
    pack.packName = "FOREST";
    // A colour that the table does not contain, so the check after Apply can tell a written tint
    // from an untouched one.
    pack.color = Rgba(1, 2, 3, 255);
    CategoryInfo category;
    category.displayName = "WALD_LEVEL4";
    EXPECT_EQ(CategoryBackgrounds::Apply(pack, category), "Backgrounds/3.Orman/Orman4");
    EXPECT_EQ(pack.color, Rgba(77, 169, 125, 255));

    // This step relies on the one before: the pack still carries the tint of picture 4. The theme
    // has no ninth picture, so the last one is returned and that tint must survive.
    category.displayName = "FOREST_LEVEL9";
    EXPECT_EQ(CategoryBackgrounds::Apply(pack, category), "Backgrounds/3.Orman/Orman5");
    EXPECT_EQ(pack.color, Rgba(77, 169, 125, 255)) << "an unmatched category keeps the colour";
}

TEST(CategoryBackgrounds, EveryPictureShipsWithTheGame) {
    const char* dir = std::getenv("LEXILINK_CONTENT_DIR");
    // The directory comes from the environment, and a run without it fails here instead of passing
    // with nothing checked. The assert also stops a null pointer from reaching the path
    // constructor.
    ASSERT_NE(dir, nullptr);
    int pictures = 0;
    for (int theme = 1; theme <= 14; ++theme) {
        for (int k = 1; k <= CategoryBackgrounds::PictureCount(theme); ++k, ++pictures) {
            const auto path = std::filesystem::path(dir) / (CategoryBackgrounds::PicturePath(theme, k) + ".png");
            EXPECT_TRUE(std::filesystem::exists(path)) << path;
        }
    }
    // Sunrise has three pictures and the other thirteen themes five each, which makes 68. The
    // total catches a PictureCount that returns too few, which the loop alone would accept.
    EXPECT_EQ(pictures, 3 + 13 * 5);
}

}  // namespace
}  // namespace Lexilink
