// Applies the stored interface language when a game scene starts: price labels, the fixed
// labels' font, the pack theme names and every language-dependent text.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/SingletonComponent.h"
#include "ui/LanguageTable.h"

namespace engine {
class Text;
}

namespace Lexilink {

class LanguageController : public SingletonComponent<LanguageController> {
public:
    // The current language code ("TR", "EN", …), replaced by the stored one at start.
    std::string Language = "TR";
    // Font of this scene's fixed labels (a font name or file the text renderer knows).
    std::string font_;

    // Text slots, set in the scene; a missing one is skipped.
    engine::Text* Play_Text = nullptr;
    engine::Text* Categories_Text = nullptr;
    engine::Text* Discovery_Text = nullptr;
    engine::Text* DailyBonus_Top_Text = nullptr;
    engine::Text* DailyBonus_ChooseGift_Text = nullptr;
    engine::Text* DailyBonus_OKbutton_Text = nullptr;
    engine::Text* DailyBonus_NewBox_Text = nullptr;
    engine::Text* DailyBonus_Top_Text_2 = nullptr;
    engine::Text* DailyBonus_ChooseGift_Text_2 = nullptr;
    engine::Text* DailyBonus_OKbutton_Text_2 = nullptr;
    engine::Text* dailyPuzzle_Wait_Text = nullptr;

    std::vector<std::string> categoryNames;

    engine::Text* Settings_Text = nullptr;
    engine::Text* Music_Text = nullptr;
    engine::Text* Sound_Text = nullptr;
    engine::Text* Follow_Text = nullptr;
    engine::Text* Report_Text = nullptr;
    engine::Text* Privacy_Policy_Text = nullptr;
    engine::Text* RateUs_Text = nullptr;
    engine::Text* TapSpelling_Text = nullptr;
    engine::Text* LetterSize_Text = nullptr;
    engine::Text* HighContrast_Text = nullptr;
    engine::Text* ReducedMotion_Text = nullptr;
    engine::Text* Quick_Video_Text1 = nullptr;
    engine::Text* Quick_Video_Text2 = nullptr;
    engine::Text* Take_Reward_Text = nullptr;

    engine::Text* hint_Price = nullptr;
    engine::Text* multiHint_Price = nullptr;
    engine::Text* CategoryFinish_Price = nullptr;
    engine::Text* ExtraWord_Price = nullptr;
    engine::Text* ExtraWord_Price2 = nullptr;
    engine::Text* LevelComplete_Price = nullptr;
    engine::Text* Video_Price = nullptr;
    engine::Text* Tutorial_Price = nullptr;
    engine::Text* PassedUsers_Price = nullptr;

    // Reached through the scene look-up rather than by registering itself.
    void Awake() override;
    // Prices that the remote configuration replaces after the start are shown at once.
    void Update(float deltaTime) override;

    void load_Language();
    // Stores a code under "Language" and flushes the preference store.
    void save_Language(const std::string& languageStr);
    void set_Font();
    void Set_categoryNames();

    void Language_TR();
    void Language_EN();
    void Language_AZ();
    void Language_RU();
    void Language_PT();
    void Language_ES();
    void Language_YU();
    void Language_BU();
    void Language_Lİ();
    void Language_MA();
    void Language_AL();
    void Language_FR();
    void Language_HL();
    void Language_UK();

    // The label of a slot of the language table.
    engine::Text* SlotText(LanguageTable::Slot slot) const;

private:
    void WritePrices();
    void WritePriceTexts(const LanguageTable::InterfaceTexts& texts);
    void RunLanguageRoutine();
    void WriteTexts(const char* code);
    // The economy's values as last written into the labels.
    std::array<int32_t, 10> EconomyNow() const;
    std::array<int32_t, 10> pricesShown_{};
};

}  // namespace Lexilink
