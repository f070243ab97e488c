/*
 * Forwards the scene lookup to a function connected from outside, so no table of scenes is kept
 * here.
 */
#include "features/SceneLanguage.h"

#include "engine/core/Log.h"

namespace Lexilink {

std::optional<std::string> SceneLanguage::GameSceneOf(const std::string& languageCode) const {
    if (gameSceneOf) return gameSceneOf(languageCode);
    engine::Log::Error("[SceneLanguage] No game scenes connected; staying in this scene");
    return std::nullopt;
}

}  // namespace Lexilink
