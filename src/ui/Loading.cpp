/*
 * Fills the start-up bar step by step, then loads the scene chosen from the stored language.
 * Without a bar the scene loads at once, and without a current engine nothing is loaded.
 */
#include "ui/Loading.h"

#include "engine/core/Element.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Image.h"
#include "ui/LanguageTable.h"

namespace Lexilink {

void Loading::Start() { StartRoutine(Fill()); }

engine::Routine Loading::Fill() {
    if (progressbar) {
        progressbar->SetFillAmount(0.0f);
        // Progress is counted in steps, not elapsed time: each resume adds 0.002, so the total
        // time depends on how soon the routine is resumed after each wait.
        while (progressbar->fillAmount() < 1.0f) {
            progressbar->SetFillAmount(progressbar->fillAmount() + 0.002f);
            co_await engine::WaitForSeconds(0.001);
        }
    }
    if (engine::Engine* engine = engine::Engine::Current()) engine->scenes().LoadScene(NextSceneName());
}

std::string Loading::NextSceneName() {
    engine::Platform* platform = engine::Platform::Current();
    // With no platform there are no preferences to read, which is treated like a first start.
    if (!platform || !platform->prefs().HasKey("Language")) return kLanguagePageScene;
    const std::string code = platform->prefs().GetString("Language");
    if (const LanguageTable::Language* language = LanguageTable::Find(code)) return std::string(language->gameScene);
    // A code outside the fourteen has no game scene: let the player choose again.
    engine::Log::Warning("[Loading] Stored language \"" + code + "\" is unknown; opening the language page");
    return kLanguagePageScene;
}

void Loading::OnCloned(const engine::CloneMap& map) {
    Language_PopUp = map.Remap(Language_PopUp);
    progressbar = map.Remap(progressbar);
}

}  // namespace Lexilink
