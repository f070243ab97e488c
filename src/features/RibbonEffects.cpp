/*
 * Plays a ribbon animation as one routine: choose_Ribbons_Type() picks the colour, and each
 * Run_Animation() picks a random variant and the picture for the stored language. Start() must
 * have recorded the resting height first, because each run ends with the ribbon moved, faded and
 * shrunk, and the next run starts by undoing that.
 */
#include "features/RibbonEffects.h"

#include <string_view>

#include "board/UIAnimation.h"
#include "engine/core/Element.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Image.h"
#include "features/ChestAnimation.h"
#include "core/StoredLanguage.h"

namespace Lexilink {

namespace {

// The upper bound is excluded: (1, 4) gives 1, 2 or 3. Without a platform the result is always lo.
int RandomRange(int lo, int hiExclusive) {
    engine::Platform* platform = engine::Platform::Current();
    return platform ? platform->random().Range(lo, hiExclusive) : lo;
}

}  // namespace

std::optional<std::string> RibbonEffects::RibbonPicture(const std::string& languageCode, const std::string& type,
                                                        int32_t number) {
    static constexpr std::string_view kOwnRibbons[] = {"EN", "AZ", "RU", "PT", "ES", "YU", "BU", "Lİ", "MA"};
    std::string prefix;
    // Turkish pictures carry no language code: "TR", "blue", 2 gives "Ribbons/blue2", while "EN"
    // gives "Ribbons/ENblue2".
    if (languageCode == "TR") {
        prefix = "Ribbons/";
    } else {
        bool found = false;
        for (std::string_view code : kOwnRibbons) found = found || languageCode == code;
        if (!found) return std::nullopt;
        prefix = "Ribbons/" + languageCode;
    }
    return prefix + type + std::to_string(number);
}

void RibbonEffects::Start() {
    if (ribbon_1) yAxis = ribbon_1->anchoredPosition().y;
}

void RibbonEffects::choose_Ribbons_Type() { which_Ribon_Type = kTypes[RandomRange(0, std::size(kTypes))]; }

void RibbonEffects::Run_Animation(int32_t ribbonId) {
    (void)ribbonId;  // every found word gets a ribbon of the level's colour
    if (!ribbon_1) return;
    // A run still in progress is stopped first, so two routines never move the same ribbon.
    StopRoutine(running_);
    running_ = StartRoutine(ribbonAnimation());
}

engine::Routine RibbonEffects::ribbonAnimation() {
    engine::Element& ribbon = *ribbon_1;
    UIAnimation::DestroyAllAnimations(ribbon);
    which_Ribon = RandomRange(1, 4);
    if (ribbon_1_Image) {
        UIAnimation::DestroyAllAnimations(ribbon_1_Image->element());
        // With no stored language, or one without ribbons, the image keeps the picture it has.
        if (const std::optional<std::string> language = StoredLanguage())
            if (auto picture = RibbonPicture(*language, which_Ribon_Type, which_Ribon))
                ribbon_1_Image->SetPicture(*picture);
        // Brings back the opacity that the previous run's fade took away.
        ribbon_1_Image->SetColor(engine::Color::White());
    }
    ribbon.SetAnchoredPosition({ribbon.anchoredPosition().x, yAxis});

    Tween::ScaleTo(ribbon, 1.2f, 0.6f);
    // The growth takes 0.6 of these 1.6 seconds; for the remaining second the ribbon stands at
    // full size.
    co_await engine::WaitForSeconds(1.6);

    if (ribbon_1_Image) Tween::FadeTo(*ribbon_1_Image, {1, 1, 1, 0}, 0.5f);
    UIAnimation& drop = UIAnimation::PositionY(ribbon, -200, 0.4f);
    drop.startOnFirstFrame = true;
    drop.Play();
    co_await engine::WaitForSeconds(0.4);

    // Shrinks the ribbon so that the next run has something to grow from.
    Tween::ScaleTo(ribbon, 0.1f, 0.01f);
    running_ = {};
}

void RibbonEffects::OnCloned(const engine::CloneMap& map) {
    ribbon_1 = map.Remap(ribbon_1);
    ribbon_1_Image = map.Remap(ribbon_1_Image);
}

}  // namespace Lexilink
