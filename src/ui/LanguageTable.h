// The fourteen languages: codes and game scenes in the fixed order in which codes are compared,
// and views of their texts (core/GameTexts.h): confirm captions, interface texts, pack theme
// names and tutorial texts. The views end when other texts are installed.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace Lexilink::LanguageTable {

struct Language {
    std::string_view code;          // "TR", "EN", … "Lİ" is L + U+0130
    std::string_view name;          // English name, for logs and docs
    std::string_view gameScene;     // "Main_Grid", "Main_Grid_English", …
};

inline constexpr size_t kLanguageCount = 14;
const std::array<Language, kLanguageCount>& All();
// The language of a code, or nullptr for anything outside the fourteen.
const Language* Find(std::string_view code);
// The caption of the language page's confirm button once the language is chosen.
std::optional<std::string_view> ChooseButton(std::string_view code);
// The language's name in the language itself.
std::optional<std::string_view> NativeName(std::string_view code);

// The fixed labels of a game scene that change with the language, in declared order.
enum class Slot {
    Play_Text,
    Categories_Text,
    Discovery_Text,
    DailyBonus_Top_Text,
    DailyBonus_ChooseGift_Text,
    DailyBonus_OKbutton_Text,
    DailyBonus_NewBox_Text,
    DailyBonus_Top_Text_2,
    DailyBonus_ChooseGift_Text_2,
    DailyBonus_OKbutton_Text_2,
    dailyPuzzle_Wait_Text,
    Settings_Text,
    Music_Text,
    Sound_Text,
    Follow_Text,
    Report_Text,
    Privacy_Policy_Text,
    RateUs_Text,
    TapSpelling_Text,
    LetterSize_Text,
    HighContrast_Text,
    ReducedMotion_Text,
};
inline constexpr size_t kSlotCount = 22;

// Text written around a number: before + value + after.
struct Affix {
    std::string_view before;
    std::string_view after;
    std::string Format(int value) const { return std::string(before) + std::to_string(value) + std::string(after); }
};

struct InterfaceTexts {
    std::string_view code;
    std::array<std::optional<std::string_view>, kSlotCount> slots;  // empty: left out
    Affix passedUsersPrice;
    Affix levelCompletePrice;
    std::optional<std::string_view> Text(Slot slot) const { return slots[static_cast<size_t>(slot)]; }
};
// None for a code outside the fourteen or a language without texts of its own.
const InterfaceTexts* Texts(std::string_view code);

// The fourteen pack theme names of a language, in pack order.
const std::array<std::string_view, 14>* PackNames(std::string_view code);

// The first-level tip; written only for TR, EN, AZ and RU. A text left out keeps its design.
struct TutorialTexts {
    std::string_view code;
    std::optional<std::string_view> description;
    std::optional<std::string_view> button_Text;
    std::optional<std::string_view> part2_Text1;
    std::optional<std::string_view> part2_Text2;
    std::optional<std::string_view> part2_Text3;
};
const TutorialTexts* Tutorial(std::string_view code);

}  // namespace Lexilink::LanguageTable
