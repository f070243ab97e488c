/*
 * Adds the celebration layer to the game screen and connects it to the end of a level. The glow
 * and the two particle templates are built inactive and handed to a Celebration component, which
 * the game controller's OnLevelCompleted event then triggers through Burst.
 */
#include "scenes/CelebrationAssembly.h"

#include "core/GameController.h"
#include "engine/core/Element.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "features/Celebration.h"
#include "scenes/SceneKit.h"

namespace Lexilink {

using namespace SceneKit;

void AssembleCelebration(engine::Scene& scene) {
    engine::Element& root = scene.root();
    engine::Element* screen = root.Find("Screen_game");
    engine::Element* board = root.Find("BoardArea");
    auto* game = root.GetComponentInChildren<GameController>(true);
    // Checked before anything is created, so a scene that lacks one of the three is left
    // unchanged.
    if (!screen || !board || !game) {
        engine::Log::Warning("[CelebrationAssembly] No game screen, board or game controller; no celebration");
        return;
    }
    // Over the board and the wheel, under the popups; it takes no taps.
    engine::Element& layer = Fill(*screen, "Celebration");
    auto& celebration = layer.AddComponent<Celebration>();
    celebration.origin = board;

    engine::Element& glow = Child(layer, "CelebrationGlow", {0.5f, 0.5f}, {0, 0}, {760, 760});
    // The colour starts with zero alpha, so activating the glow does not flash it at full
    // strength.
    engine::Image& glowImage = Picture(glow, "Generated/Circle", {1.0f, 0.93f, 0.7f, 0});
    glowImage.SetRaycastTarget(false);
    glow.SetActive(false);
    celebration.glow = &glowImage;

    engine::Element& confetti = Child(layer, "Confetti", {0.5f, 0.5f}, {0, 0}, {26, 40});
    Picture(confetti, "Generated/RoundedSquare").SetRaycastTarget(false);
    confetti.SetActive(false);
    celebration.confettiTemplate = &confetti;
    engine::Element& star = Child(layer, "ConfettiStar", {0.5f, 0.5f}, {0, 0}, {72, 72});
    Picture(star, "Stars/3").SetRaycastTarget(false);
    star.SetActive(false);
    celebration.starTemplate = &star;
    // The player's reduced-motion choice, read at each burst so a change in the settings holds at
    // once: the burst becomes the glow.
    celebration.reducedMotion = [] { return engine::tween::Tween::reducedMotion; };

    // The handler keeps a reference to the component, so the layer has to live as long as the
    // controller can raise the event. The event's first argument is not used; the flag tells Burst
    // whether a category was finished too.
    game->OnLevelCompleted.Subscribe([&celebration](int, bool categoryFinished) { celebration.Burst(categoryFinished); });
}

}  // namespace Lexilink
