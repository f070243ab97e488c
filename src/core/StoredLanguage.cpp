/*
 * Checks for the key before reading it, so an unset language gives nullopt, as does an absent
 * platform.
 */
#include "core/StoredLanguage.h"

#include "engine/platform/Platform.h"

namespace Lexilink {

std::optional<std::string> StoredLanguage() {
    engine::Platform* platform = engine::Platform::Current();
    if (!platform || !platform->prefs().HasKey("Language")) return std::nullopt;
    return platform->prefs().GetString("Language");
}

}  // namespace Lexilink
