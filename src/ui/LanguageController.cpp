/*
 * Fills a game scene's labels with the texts of one language and with the current economy prices.
 * Awake runs a fixed sequence: prices, font, stored language code, pack names, then the routine of
 * that code, which hands over to WriteTexts to copy the table's slots into the labels. After that,
 * Update compares the economy with pricesShown_ and rewrites the price labels when a value
 * differs. The economy is the PlayFabLogin instance, or a default-constructed one when none
 * exists. Labels that are not set and texts a language leaves out are skipped, so the scene's
 * design stays there.
 */
#include "ui/LanguageController.h"

#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"
#include "services/GA_LogManager.h"
#include "services/PlayFabLogin.h"

namespace Lexilink {
namespace {

// Shared by load_Language and save_Language; under a different key, codes already stored would no
// longer be found.
constexpr const char* kLanguageKey = "Language";

// Text writes go through here, so a label pointer the scene leaves null needs no check at the
// call.
void Write(engine::Text* label, const std::string& text) {
    if (label) label->SetText(text);
}

}  // namespace

// load_Language has to run before the last two calls, because both choose their texts by Language;
// earlier they would use the built-in "TR" instead of the stored code. The first two steps do not
// depend on the language.
void LanguageController::Awake() {
    WritePrices();
    set_Font();
    load_Language();
    Set_categoryNames();
    RunLanguageRoutine();
}

// Returns copies, so the result outlives the local defaults. Some of the ten values, such as
// AwardCoins_Price, have no label here and merely trigger a rewrite. A new price label needs its
// value in this list, or Update will not notice a change.
std::array<int32_t, 10> LanguageController::EconomyNow() const {
    const PlayFabLogin defaults;
    const PlayFabLogin& e = PlayFabLogin::Exists() ? *PlayFabLogin::Instance() : defaults;
    return {e.hint_Price,     e.multiHint_Price,  e.CategoryFinish_Price, e.DailyBonusFirstDay_Price,
            e.ExtraWord_Price, e.LevelComplete_Price, e.Video_Price,      e.Tutorial_Price,
            e.AwardCoins_Price, e.PassedUsers_Price};
}

void LanguageController::Update(float) {
    if (EconomyNow() == pricesShown_) return;
    // Stores the new values in pricesShown_ first, so the next frame compares equal even if the
    // language has no texts and the step below is skipped.
    WritePrices();
    if (const LanguageTable::InterfaceTexts* texts = LanguageTable::Texts(Language)) WritePriceTexts(*texts);
}

// Writes the prices that are bare figures. PassedUsers_Price and LevelComplete_Price stand inside
// words of the language and are left to WritePriceTexts.
void LanguageController::WritePrices() {
    pricesShown_ = EconomyNow();
    // Without the economy controller (a scene on its own) the prices are the code defaults.
    const PlayFabLogin defaults;
    const PlayFabLogin& economy = PlayFabLogin::Exists() ? *PlayFabLogin::Instance() : defaults;
    Write(hint_Price, std::to_string(economy.hint_Price));
    Write(multiHint_Price, std::to_string(economy.multiHint_Price));
    Write(CategoryFinish_Price, "");
    Write(ExtraWord_Price, std::to_string(economy.ExtraWord_Price));
    Write(ExtraWord_Price2, std::to_string(economy.ExtraWord_Price));
    // Both video labels show the same value with a plus sign, so 30 reads "+30".
    Write(Video_Price, "+" + std::to_string(economy.Video_Price));
    Write(Quick_Video_Text1, "+" + std::to_string(economy.Video_Price));
    Write(Tutorial_Price, std::to_string(economy.Tutorial_Price));
}

// Labels outside this list, such as the prices and dailyPuzzle_Wait_Text, keep their own font. A
// new fixed label that should follow font_ has to be added here too.
void LanguageController::set_Font() {
    for (engine::Text* label : {Play_Text, Categories_Text, Discovery_Text, DailyBonus_Top_Text,
                                DailyBonus_ChooseGift_Text, DailyBonus_OKbutton_Text, DailyBonus_NewBox_Text,
                                DailyBonus_Top_Text_2, DailyBonus_ChooseGift_Text_2, DailyBonus_OKbutton_Text_2,
                                Settings_Text, Music_Text, Sound_Text, Follow_Text, Report_Text,
                                Privacy_Policy_Text, RateUs_Text, TapSpelling_Text, LetterSize_Text,
                                HighContrast_Text, ReducedMotion_Text})
        if (label) label->SetFont(font_);
}

void LanguageController::load_Language() {
    engine::Platform* platform = engine::Platform::Current();
    // Without a platform or a stored key, Language keeps the value it already has.
    if (platform && platform->prefs().HasKey(kLanguageKey)) Language = platform->prefs().GetString(kLanguageKey);
    // Comes after the look-up so that analytics receives the code in effect, the default included.
    if (GA_LogManager* analytics = GA_LogManager::Instance()) analytics->Custom_Dimensions(Language);
}

// Changes the preference store alone: Language and the labels of the running scene stay as they
// are until the steps of Awake run again.
void LanguageController::save_Language(const std::string& languageStr) {
    engine::Platform* platform = engine::Platform::Current();
    if (!platform) return;
    platform->prefs().SetString(kLanguageKey, languageStr);
    platform->prefs().Save();
}

void LanguageController::Set_categoryNames() {
    const auto* names = LanguageTable::PackNames(Language);
    if (!names) return;
    // Copied into strings, because the table's views end when other texts are installed. The order
    // is the pack order.
    for (std::string_view name : *names) categoryNames.emplace_back(name);
}

void LanguageController::RunLanguageRoutine() {
    using Routine = void (LanguageController::*)();
    static constexpr std::pair<std::string_view, Routine> kRoutines[] = {
        {"TR", &LanguageController::Language_TR}, {"EN", &LanguageController::Language_EN},
        {"AZ", &LanguageController::Language_AZ}, {"RU", &LanguageController::Language_RU},
        {"ES", &LanguageController::Language_ES}, {"PT", &LanguageController::Language_PT},
        {"YU", &LanguageController::Language_YU}, {"BU", &LanguageController::Language_BU},
        {"Lİ", &LanguageController::Language_Lİ}, {"MA", &LanguageController::Language_MA},
        {"AL", &LanguageController::Language_AL}, {"FR", &LanguageController::Language_FR},
        {"HL", &LanguageController::Language_HL}, {"UK", &LanguageController::Language_UK},
    };
    for (const auto& [code, routine] : kRoutines) {
        if (Language == code) {
            (this->*routine)();
            return;
        }
    }
    // Reached when no code matched. Prices and font have been applied by then, so only the
    // language-dependent texts stay as designed.
    engine::Log::Warning("[LanguageController] Unknown language code \"" + Language + "\"; texts keep their design");
}

// The routines differ only in the code they pass, which must be one LanguageTable knows, or
// WriteTexts returns without writing. They leave Language alone, so Update goes on using that for
// the price texts.
void LanguageController::Language_TR() { WriteTexts("TR"); }
void LanguageController::Language_EN() { WriteTexts("EN"); }
void LanguageController::Language_AZ() { WriteTexts("AZ"); }
void LanguageController::Language_RU() { WriteTexts("RU"); }
void LanguageController::Language_PT() { WriteTexts("PT"); }
void LanguageController::Language_ES() { WriteTexts("ES"); }
void LanguageController::Language_YU() { WriteTexts("YU"); }
void LanguageController::Language_BU() { WriteTexts("BU"); }
void LanguageController::Language_Lİ() { WriteTexts("Lİ"); }
void LanguageController::Language_MA() { WriteTexts("MA"); }
void LanguageController::Language_AL() { WriteTexts("AL"); }
void LanguageController::Language_FR() { WriteTexts("FR"); }
void LanguageController::Language_HL() { WriteTexts("HL"); }
void LanguageController::Language_UK() { WriteTexts("UK"); }

// Gives this scene's label for a slot, possibly null. The switch has no default, so a compiler can
// warn about a new Slot without a case; such a slot ends at the nullptr below and Write skips it.
engine::Text* LanguageController::SlotText(LanguageTable::Slot slot) const {
    using S = LanguageTable::Slot;
    switch (slot) {
        case S::Play_Text: return Play_Text;
        case S::Categories_Text: return Categories_Text;
        case S::Discovery_Text: return Discovery_Text;
        case S::DailyBonus_Top_Text: return DailyBonus_Top_Text;
        case S::DailyBonus_ChooseGift_Text: return DailyBonus_ChooseGift_Text;
        case S::DailyBonus_OKbutton_Text: return DailyBonus_OKbutton_Text;
        case S::DailyBonus_NewBox_Text: return DailyBonus_NewBox_Text;
        case S::DailyBonus_Top_Text_2: return DailyBonus_Top_Text_2;
        case S::DailyBonus_ChooseGift_Text_2: return DailyBonus_ChooseGift_Text_2;
        case S::DailyBonus_OKbutton_Text_2: return DailyBonus_OKbutton_Text_2;
        case S::dailyPuzzle_Wait_Text: return dailyPuzzle_Wait_Text;
        case S::Settings_Text: return Settings_Text;
        case S::Music_Text: return Music_Text;
        case S::Sound_Text: return Sound_Text;
        case S::Follow_Text: return Follow_Text;
        case S::Report_Text: return Report_Text;
        case S::Privacy_Policy_Text: return Privacy_Policy_Text;
        case S::RateUs_Text: return RateUs_Text;
        case S::TapSpelling_Text: return TapSpelling_Text;
        case S::LetterSize_Text: return LetterSize_Text;
        case S::HighContrast_Text: return HighContrast_Text;
        case S::ReducedMotion_Text: return ReducedMotion_Text;
    }
    return nullptr;
}

void LanguageController::WriteTexts(const char* code) {
    const LanguageTable::InterfaceTexts* texts = LanguageTable::Texts(code);
    if (!texts) return;
    // Counting from 0 to 21 reaches each slot because the enum is declared without gaps and
    // kSlotCount matches its length.
    for (size_t i = 0; i < LanguageTable::kSlotCount; ++i) {
        const auto slot = static_cast<LanguageTable::Slot>(i);
        // A missing text leaves the label untouched instead of emptying it.
        if (auto text = texts->Text(slot)) Write(SlotText(slot), std::string(*text));
    }
    WritePriceTexts(*texts);
}

// Called by WriteTexts for a language and by Update after a price change. The number goes between
// the two parts of the affix: "Get " and " coins" around 20 would give "Get 20 coins".
void LanguageController::WritePriceTexts(const LanguageTable::InterfaceTexts& texts) {
    const PlayFabLogin defaults;
    const PlayFabLogin& economy = PlayFabLogin::Exists() ? *PlayFabLogin::Instance() : defaults;
    Write(PassedUsers_Price, texts.passedUsersPrice.Format(economy.PassedUsers_Price));
    Write(LevelComplete_Price, texts.levelCompletePrice.Format(economy.LevelComplete_Price));
}

}  // namespace Lexilink
