/*
 * Dims the screen and opens a two-part tip shortly after the component starts, with its texts in
 * the saved language where there are some. From there close2 swaps the first part for the second,
 * and close pays the coins and hides the whole tip. A scene reference that is not set skips its
 * own step, so the rest still runs.
 */
#include "ui/TutorialScript.h"

#include "board/UIAnimation.h"
#include "core/GameController.h"
#include "engine/core/Element.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/PlayFabLogin.h"
#include "ui/LanguageTable.h"

namespace Lexilink {
namespace {

// A missing translation leaves the label's text as it was instead of blanking it.
void Write(engine::Text* label, std::optional<std::string_view> text) {
    if (label && text) label->SetText(std::string(*text));
}

}  // namespace

void TutorialScript::Start() {
    engine::Platform* platform = engine::Platform::Current();
    if (platform && platform->prefs().HasKey("Language")) {
        // Only four languages have tutorial texts; the others keep the designed ones.
        if (const auto* texts = LanguageTable::Tutorial(platform->prefs().GetString("Language"))) {
            Write(description, texts->description);
            Write(button_Text, texts->button_Text);
            Write(part2_Text1, texts->part2_Text1);
            Write(part2_Text2, texts->part2_Text2);
            Write(part2_Text3, texts->part2_Text3);
        }
    }
    if (transparentImage) {
        // The target is black at 152/255, about 60 percent opaque, so the scene stays visible
        // beneath.
        UIAnimation& dim = UIAnimation::Color(*transparentImage, engine::Color(0, 0, 0, 152 / 255.0f), 1.0f);
        dim.startOnFirstFrame = true;
        dim.Play();
    }
    StartRoutine(OpenAfterDelay());
}

engine::Routine TutorialScript::OpenAfterDelay() {
    co_await engine::WaitForSeconds(0.8);
    Open_();
}

void TutorialScript::Open_() {
    if (popUp) popUp->SetActive(true);
}

void TutorialScript::close2() {
    if (part1_gObj) part1_gObj->SetActive(false);
    if (part2_gObj) part2_gObj->SetActive(true);
}

void TutorialScript::close() {
    // The fallback price is read from a default-constructed object, so the number is not repeated
    // here for the case where no login service exists.
    const PlayFabLogin defaults;
    const int32_t reward = PlayFabLogin::Exists() ? PlayFabLogin::Instance()->Tutorial_Price : defaults.Tutorial_Price;
    if (GameController* game = GameController::Instance()) game->GiveCoins(reward, "Tutorial");
    if (tutorial_Obj) tutorial_Obj->SetActive(false);
}

void TutorialScript::OnCloned(const engine::CloneMap& map) {
    description = map.Remap(description);
    button_Text = map.Remap(button_Text);
    part2_Text1 = map.Remap(part2_Text1);
    part2_Text2 = map.Remap(part2_Text2);
    part2_Text3 = map.Remap(part2_Text3);
    transparentImage = map.Remap(transparentImage);
    popUp = map.Remap(popUp);
    tutorial_Obj = map.Remap(tutorial_Obj);
    part1_gObj = map.Remap(part1_gObj);
    part2_gObj = map.Remap(part2_gObj);
}

}  // namespace Lexilink
