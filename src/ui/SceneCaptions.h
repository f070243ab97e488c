// The scene builders' own captions (buttons, titles, popup messages) in the fourteen languages,
// for the labels that no language table rewrites at start: the "captions" of the language files.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "ui/LanguageTable.h"

namespace engine {
class Element;
}

namespace Lexilink::SceneCaptions {

struct Caption {
    std::string_view english;  // the design caption the builders write
    // One text per language, in the order of LanguageTable::All(); the design caption where
    // the language leaves it out.
    std::array<std::string_view, LanguageTable::kLanguageCount> texts;
};

// Every design caption, with views of the texts in use.
std::vector<Caption> All();

// The caption in a language, or nothing when the text is no design caption, the language
// leaves it out or the code is none of the fourteen.
std::optional<std::string_view> Translate(std::string_view english, std::string_view code);

// Rewrites every label under root, shown or not, whose text is a design caption into the
// language; a caption ending in "+" keeps the amount written after it ("Reward: +50"). Runs before the scene's components wake, so what the language tables write later
// still wins. Returns the number of labels rewritten.
size_t Apply(engine::Element& root, std::string_view code);

}  // namespace Lexilink::SceneCaptions
