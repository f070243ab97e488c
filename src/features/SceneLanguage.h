// What the panels of this room ask of the interface's language, which lives in the room above:
// the language the scene shows and the game scene of a language. The scene assembly connects both.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Lexilink {

struct SceneLanguage {
    std::function<std::string()> current;
    // The game scene of a language code; an unknown code has the first language's.
    std::function<std::string(const std::string&)> gameSceneOf;

    // "TR" while nothing is connected, as in a scene without a language controller.
    std::string Current() const { return current ? current() : "TR"; }
    // Nothing, with a logged error, while nothing is connected.
    std::optional<std::string> GameSceneOf(const std::string& languageCode) const;
};

}  // namespace Lexilink
