/*
 * Keeps one language marked as chosen, and on confirmation stores it and moves to its game scene.
 * Taps reach Select or Deselect, which switch the entries' looks, the confirm button and the cover
 * over it together. chooseLanguage then saves languageSTR, starts the progress bar and launches
 * the choose routine, while Update fills the bar over the same wait. LanguageTable supplies the
 * known codes, captions and scene names.
 */
#include "ui/ChooseLanguage.h"

#include <algorithm>

#include "engine/core/Element.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/PlayFabLogin.h"
#include "ui/LanguageTable.h"

namespace Lexilink {
namespace {

void SetActive(engine::Element* element, bool active) {
    if (element) element->SetActive(active);
}

}  // namespace

// Returns the addresses of the fields rather than their values, so a caller can also fill them.
// The match is exact and case-sensitive, so "tr" gives two nulls.
std::pair<engine::Element**, engine::Element**> ChooseLanguage::LookSlots(std::string_view code) {
    if (code == "TR") return {&TR1, &TR2};
    if (code == "EN") return {&EN1, &EN2};
    if (code == "AZ") return {&AZ1, &AZ2};
    if (code == "RU") return {&RU1, &RU2};
    if (code == "ES") return {&ES1, &ES2};
    if (code == "PT") return {&PT1, &PT2};
    if (code == "YU") return {&YU1, &YU2};
    if (code == "BU") return {&BU1, &BU2};
    if (code == "Lİ") return {&Lİ1, &Lİ2};
    if (code == "MA") return {&MA1, &MA2};
    if (code == "AL") return {&AL1, &AL2};
    if (code == "FR") return {&FR1, &FR2};
    if (code == "HL") return {&HL1, &HL2};
    if (code == "UK") return {&UK1, &UK2};
    return {nullptr, nullptr};
}

std::pair<engine::Element*, engine::Element*> ChooseLanguage::Looks(std::string_view code) const {
    // The cast only lets the const reader share the lookup; the fields are read here, not written.
    auto [unselected, selected] = const_cast<ChooseLanguage*>(this)->LookSlots(code);
    // The two slots are null together, so testing one is enough before both are dereferenced.
    if (!unselected) return {nullptr, nullptr};
    return {*unselected, *selected};
}

// An unknown code changes nothing on the page.
void ChooseLanguage::Select(std::string_view code) {
    const LanguageTable::Language* language = LanguageTable::Find(code);
    if (!language) return;
    languageSTR = std::string(code);
    // Goes through the whole table instead of remembering the previous choice, so a direct switch
    // from one language to another also resets the old entry, whatever state the scene started in.
    for (const LanguageTable::Language& other : LanguageTable::All()) {
        const auto [unselected, selected] = Looks(other.code);
        const bool chosen = other.code == code;
        SetActive(unselected, !chosen);
        SetActive(selected, chosen);
    }
    // Without a caption for this language the button keeps the text it had.
    if (const auto caption = LanguageTable::ChooseButton(code); caption && buttonText)
        buttonText->SetText(std::string(*caption));
    if (OkButton) OkButton->SetInteractable(true);
    SetActive(chooseFirstCover, false);
}

// languageSTR keeps the deselected code; it is the disabled button and the cover that hold back
// confirmation until Select runs again.
void ChooseLanguage::Deselect(std::string_view code) {
    const auto [unselected, selected] = Looks(code);
    SetActive(unselected, true);
    SetActive(selected, false);
    if (OkButton) OkButton->SetInteractable(false);
    SetActive(chooseFirstCover, true);
}

void ChooseLanguage::chooseLanguage() {
    // Stored before the routine starts, because choose asks for the title data at once and that
    // answer depends on the stored language. Without a platform the page still goes on to the
    // scene.
    if (engine::Platform* platform = engine::Platform::Current()) {
        platform->prefs().SetString("Language", languageSTR);
        platform->prefs().Save();
    }
    // One choice: a second tap during the wait would open the scene twice.
    if (OkButton) OkButton->SetInteractable(false);
    // Leaving the negative range is what makes Update begin to fill the bar.
    waited_ = 0;
    if (progressFill) progressFill->SetFillAmount(0);
    if (progress) progress->SetActive(true);
    StartRoutine(choose());
}

void ChooseLanguage::PointAtList() {
    if (!languageList) return;
    // Each tap starts from the list's place, not from where a shake still has it.
    if (!listRest_) listRest_ = languageList->anchoredPosition();
    languageList->SetAnchoredPosition(*listRest_);
    engine::tween::ShakeOptions options;
    options.strength = 18;
    options.vibrato = 20;
    engine::tween::ShakePosition(*languageList, 0.4f, options);
}

void ChooseLanguage::Update(float deltaTime) {
    if (waited_ < 0 || !progressFill) return;
    waited_ += deltaTime;
    // One second into the two-second wait the bar stands at 0.5. The cap keeps it at full if
    // frames still run after the wait.
    progressFill->SetFillAmount(std::min(1.0f, waited_ / kWaitBeforeScene));
}

engine::Routine ChooseLanguage::choose() {
    // The economy of the chosen language comes with this answer (none is taken before a language is stored).
    if (PlayFabLogin* cloud = PlayFabLogin::Instance()) cloud->ClientGetTitleData();
    co_await engine::WaitForSeconds(kWaitBeforeScene);
    // Looked up after the wait, from the languageSTR of that moment.
    const LanguageTable::Language* language = LanguageTable::Find(languageSTR);
    if (!language) {
        engine::Log::Warning("[ChooseLanguage] No game scene for language \"" + languageSTR + "\"");
        co_return;
    }
    if (engine::Engine* engine = engine::Engine::Current()) engine->scenes().LoadScene(std::string(language->gameScene));
}

// Each reference set in the scene needs its line here, or a copied page would go on switching the
// source page's elements.
void ChooseLanguage::OnCloned(const engine::CloneMap& map) {
    buttonText = map.Remap(buttonText);
    OkButton = map.Remap(OkButton);
    progress = map.Remap(progress);
    chooseFirstCover = map.Remap(chooseFirstCover);
    languageList = map.Remap(languageList);
    progressFill = map.Remap(progressFill);
    TR1 = map.Remap(TR1);
    TR2 = map.Remap(TR2);
    EN1 = map.Remap(EN1);
    EN2 = map.Remap(EN2);
    AZ1 = map.Remap(AZ1);
    AZ2 = map.Remap(AZ2);
    RU1 = map.Remap(RU1);
    RU2 = map.Remap(RU2);
    ES1 = map.Remap(ES1);
    ES2 = map.Remap(ES2);
    PT1 = map.Remap(PT1);
    PT2 = map.Remap(PT2);
    YU1 = map.Remap(YU1);
    YU2 = map.Remap(YU2);
    BU1 = map.Remap(BU1);
    BU2 = map.Remap(BU2);
    Lİ1 = map.Remap(Lİ1);
    Lİ2 = map.Remap(Lİ2);
    MA1 = map.Remap(MA1);
    MA2 = map.Remap(MA2);
    AL1 = map.Remap(AL1);
    AL2 = map.Remap(AL2);
    FR1 = map.Remap(FR1);
    FR2 = map.Remap(FR2);
    HL1 = map.Remap(HL1);
    HL2 = map.Remap(HL2);
    UK1 = map.Remap(UK1);
    UK2 = map.Remap(UK2);
}

}  // namespace Lexilink
