// The themed background of a category: which picture it shows and which tint its pack takes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace Lexilink {

struct PackInfo;
struct CategoryInfo;

namespace CategoryBackgrounds {

// Picture shown when a pack belongs to no theme, and the tint it gets then.
inline constexpr std::string_view kFallbackPicture = "Backgrounds/10.Gol/Gol5";

struct Choice {
    std::string picture;                // resource path, e.g. "Backgrounds/2.Gokyuzu/Gokyuzu4"
    std::optional<engine::Color> color;  // the pack's new tint; empty: keep the pack's colour
};

// The theme is picked by the pack's name (first theme listing it, exact match); the picture by
// the category's name, which is one of the theme's stems + "_LEVEL" + the picture number.
Choice Choose(std::string_view packName, std::string_view categoryDisplayName);

// Applies Choose to the pack: overwrites its colour when the choice has one and returns the
// picture. Both find_Background functions are this call.
std::string Apply(PackInfo& pack, const CategoryInfo& category);

// Number of pictures of theme 1..14 (3 for sunrise, 5 otherwise), and the path of picture k.
int PictureCount(int theme);
std::string PicturePath(int theme, int k);

}  // namespace CategoryBackgrounds
}  // namespace Lexilink
