// The scene builders' own captions (buttons, titles, popup messages) in the fourteen languages,
// for the labels that no language table rewrites at start.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "ui/LanguageTable.h"

namespace engine {
class Element;
}

namespace Lexilink::SceneCaptions {

struct Caption {
    std::string_view english;  // the design caption the builders write
    // One text per language, in the order of LanguageTable::All().
    std::array<std::string_view, LanguageTable::kLanguageCount> texts;
};

std::span<const Caption> All();

// The caption in a language, or nothing when the text is no design caption or the code is
// none of the fourteen.
std::optional<std::string_view> Translate(std::string_view english, std::string_view code);

// Rewrites every label under root, shown or not, whose text is a design caption into the
// language; a caption ending in "+" keeps the amount written after it ("Reward: +50"). Runs before the scene's components wake, so what the language tables write later
// still wins. Returns the number of labels rewritten.
size_t Apply(engine::Element& root, std::string_view code);

}  // namespace Lexilink::SceneCaptions
