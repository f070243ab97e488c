// The interface's language controller and language table as the rooms below the interface ask
// for them (features/SceneLanguage.h, services' advert pacing).
#pragma once

#include <optional>
#include <string>

#include "features/SceneLanguage.h"

namespace Lexilink {

// The language the running scene's language controller shows, or nothing without one.
std::optional<std::string> InterfaceLanguageCode();
// The game scene of a language code, or the first language's for an unknown code.
std::string GameSceneOfLanguage(const std::string& languageCode);
// Both, connected for a panel that needs them.
SceneLanguage ConnectedSceneLanguage();

}  // namespace Lexilink
