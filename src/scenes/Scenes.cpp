/*
 * Ties each scene name to the function that builds it; the building happens when the manager calls
 * that function. Each language gets two names, one for its game scene and one for its daily
 * puzzle.
 */
#include "scenes/Scenes.h"

#include <string>
#include <utility>

#include "engine/core/Scene.h"
#include "features/DailyPuzzlePopups.h"
#include "features/SeeingOptions.h"
#include "scenes/DailyAssembly.h"
#include "scenes/GameScene.h"
#include "scenes/LanguagePageScene.h"
#include "scenes/StartupScene.h"
#include "ui/LanguageTable.h"

namespace Lexilink {

namespace {

// Every scene opens in the player's seeing options.
engine::SceneBuilder Seen(engine::SceneBuilder build) {
    // The options go on last because they are applied to the finished tree, and they are read anew
    // at each build.
    return [build = std::move(build)](engine::Scene& scene) {
        build(scene);
        ApplySeeingOptions(scene.root(), SeeingOptions::Stored());
    };
}

}  // namespace

void RegisterScenes(engine::SceneManager& scenes, SceneServices services) {
    scenes.RegisterBuilder(kStartupScene, Seen([services](engine::Scene& scene) { BuildStartupScene(scene, services); }));
    scenes.RegisterBuilder(kLanguagePageScene, Seen(BuildLanguagePage));
    for (const LanguageTable::Language& language : LanguageTable::All()) {
        const std::string code(language.code);
        scenes.RegisterBuilder(std::string(language.gameScene),
                               Seen([code](engine::Scene& scene) { BuildGameScene(scene, code); }));
        // Same builder and language code as the game scene; only the name of the scene tells the
        // two apart.
        scenes.RegisterBuilder(DailyPuzzleSceneOf(code), Seen([code](engine::Scene& scene) { BuildGameScene(scene, code); }));
    }
}

}  // namespace Lexilink
