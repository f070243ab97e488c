#include "scenes/Scenes.h"

#include <string>

#include "engine/core/Scene.h"
#include "scenes/DailyAssembly.h"
#include "scenes/GameScene.h"
#include "scenes/LanguagePageScene.h"
#include "scenes/StartupScene.h"
#include "ui/LanguageTable.h"

namespace Lexilink {

void RegisterScenes(engine::SceneManager& scenes, SceneServices services) {
    scenes.RegisterBuilder(kStartupScene, [services](engine::Scene& scene) { BuildStartupScene(scene, services); });
    scenes.RegisterBuilder(kLanguagePageScene, BuildLanguagePage);
    for (const LanguageTable::Language& language : LanguageTable::All()) {
        const std::string code(language.code);
        scenes.RegisterBuilder(std::string(language.gameScene),
                               [code](engine::Scene& scene) { BuildGameScene(scene, code); });
    }
    RegisterDailyPuzzleScenes(scenes);
}

}  // namespace Lexilink
