// The language code stored under "Language", if the player has chosen one.
#pragma once

#include <optional>
#include <string>

namespace Lexilink {

std::optional<std::string> StoredLanguage();

}  // namespace Lexilink
