/*
 * Answers which language the interface shows and which game scene belongs to a code, with a
 * fallback for both questions when no match is found.
 */
#include "scenes/InterfaceLanguage.h"

#include "engine/core/Log.h"
#include "ui/LanguageController.h"
#include "ui/LanguageTable.h"

namespace Lexilink {

std::optional<std::string> InterfaceLanguageCode() {
    const LanguageController* language = LanguageController::Instance();
    if (!language) return std::nullopt;
    return language->Language;
}

std::string GameSceneOfLanguage(const std::string& languageCode) {
    if (const LanguageTable::Language* language = LanguageTable::Find(languageCode))
        return std::string(language->gameScene);
    engine::Log::Warning("[DailyPuzzle] No game scene for language " + languageCode + "; opening the first one");
    // Relies on the table holding at least one language, since front() of an empty one is
    // undefined.
    return std::string(LanguageTable::All().front().gameScene);
}

SceneLanguage ConnectedSceneLanguage() {
    SceneLanguage language;
    // Without a controller the optional is empty, so TR is handed out.
    language.current = [] { return InterfaceLanguageCode().value_or("TR"); };
    language.gameSceneOf = GameSceneOfLanguage;
    return language;
}

}  // namespace Lexilink
