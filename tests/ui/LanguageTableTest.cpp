/*
 * Pins the per-language data: scene names, button captions, page texts, pack names and tutorial
 * texts. A table of expected rows is compared with LanguageTable entry by entry, and smaller tests
 * cover the values where one language differs from the rest. The lookups take a language code,
 * match it exactly and return nullptr for a code they do not have, so a caller has to check the
 * result before using it.
 */
#include "ui/LanguageTable.h"

#include <gtest/gtest.h>

namespace Lexilink {
namespace {

using LanguageTable::Slot;

// One expected value from each kind of data, as a sample: two of the page texts, the first pack
// name and one formatted reward label.
struct Row {
    const char* code;
    const char* scene;
    const char* choose;
    const char* categories;
    const char* settings;
    const char* firstPack;
    const char* levelReward;  // level-complete label for a reward of 25
};

// The rows stand in the same order as LanguageTable::All(), since the test pairs them by index. A
// new language needs its row at the matching place.
const Row kRows[] = {
    {"TR", "Main_Grid", "SEÇ!", "KATEGORİLER", "AYARLAR", "GÜNDOĞUMU", "+25 Altın"},
    {"EN", "Main_Grid_English", "CHOOSE!", "CATEGORIES", "SETTINGS", "SUNRISE", "+25 Gold"},
    {"AZ", "Main_Grid_Azeri", "SEÇİN!", "KATEQORİYALAR", "AYARLAR", "GÜNƏŞ", "+25 Qızıl"},
    {"RU", "Main_Grid_Russian", "ВЫБИРАТЬ!", "КАТЕГОРИИ", "НАСТРОЙКИ", "ВОСХОД", "+25 золото"},
    {"ES", "Main_Grid_Ispanya", "ESCOGER!", "CATEGORIAS", "AJUSTES", "AMANECER", "+25 Oro"},
    {"PT", "Main_Grid_Portekiz", "ESCOLHER!", "CATEGORIAS", "CONFIGURAÇÕES", "AMANHECER", "+25 Ouro"},
    {"YU", "Main_Grid_Yunanca", "ΕΠΙΛΕΓΩ!", "ΚΑΤΗΓΟΡΙΕΣ", "ΡΥΘΜΙΣΕΙΣ", "ΑΝΑΤΟΛΗ ΗΛΙΟΥ", "+25 Χρυσός"},
    {"BU", "Main_Grid_Bulgarca", "ИЗБИРАМ!", "КАТЕГОРИИ", "НАСТРОЙКИ", "ИЗГРЕВ", "+25 злато"},
    {"L\u0130", "Main_Grid_Litvanca", "PASIRINKITE!", "KATEGORIJOS", "NUSTATYMAI", "SAULĖTEKIS", "+25 Auksas"},
    {"MA", "Main_Grid_Macarca", "VÁLASZT!", "KATEGÓRIÁK", "BEÁLLÍTÁSOK", "NAPKELTE", "+25 Arany"},
    {"AL", "Main_Grid_Almanca", "WÄHLEN!", "KATEGORIEN", "DIE EINSTELLUNGEN", "SONNENAUFGANG", "+25 Gold"},
    {"FR", "Main_Grid_Fransızca", "CHOISIR!", "CATÉGORIES", "RÉGLAGES", "LEVER DU SOLEIL", "+25 Or"},
    {"HL", "Main_Grid_Hollandaca", "KIEZEN!", "CATEGORIEËN", "INSTELLINGEN", "ZONSOPKOMST", "+25 Goud"},
    {"UK", "Main_Grid_Ukraynaca", "ВИБЕРІТЬ!", "КАТЕГОРІЇ", "НАЛАШТУВАННЯ", "СОНЯК", "+25 Золото"},
};

TEST(LanguageTable, EveryLanguageHasItsSceneCaptionTextsAndPackNames) {
    // The sizes must agree before the loop indexes both tables with the same number. A language
    // missing from the rows fails here.
    ASSERT_EQ(std::size(kRows), LanguageTable::All().size());
    for (size_t i = 0; i < std::size(kRows); ++i) {
        const Row& row = kRows[i];
        SCOPED_TRACE(row.code);
        EXPECT_EQ(LanguageTable::All()[i].code, row.code) << "codes are compared in a fixed order";
        const auto* language = LanguageTable::Find(row.code);
        ASSERT_NE(language, nullptr);
        EXPECT_EQ(language->gameScene, row.scene);
        EXPECT_EQ(LanguageTable::ChooseButton(row.code), row.choose);
        const auto* texts = LanguageTable::Texts(row.code);
        ASSERT_NE(texts, nullptr);
        EXPECT_EQ(texts->Text(Slot::Categories_Text), row.categories);
        EXPECT_EQ(texts->Text(Slot::Settings_Text), row.settings);
        // The label is a pattern with a place for the number: 25 with the Turkish text gives "+25
        // Altın".
        EXPECT_EQ(texts->levelCompletePrice.Format(25), row.levelReward);
        // Slot 0 is left out because it may lack a text. The remaining slots must be filled in
        // each language, so a text forgotten in one translation is reported by its slot number.
        for (size_t s = 1; s < LanguageTable::kSlotCount; ++s)
            EXPECT_TRUE(texts->slots[s].has_value()) << "slot " << s;
        const auto* packs = LanguageTable::PackNames(row.code);
        ASSERT_NE(packs, nullptr);
        EXPECT_EQ((*packs)[0], row.firstPack);
        // An empty entry would mean that a pack has no translated name, which the check of the
        // first name alone would miss.
        for (auto name : *packs) EXPECT_FALSE(name.empty());
    }
}

TEST(LanguageTable, LithuanianCodeIsLFollowedByDottedCapitalI) {
    EXPECT_EQ(std::string_view("L\xC4\xB0"), LanguageTable::All()[8].code);
    EXPECT_EQ(LanguageTable::Find("LI"), nullptr);
    EXPECT_EQ(LanguageTable::Find("L"), nullptr);
    EXPECT_EQ((*LanguageTable::PackNames("L\u0130"))[13], "TROPINĖ");
}

TEST(LanguageTable, OnlyTurkishWritesThePlayLabel) {
    for (const auto& language : LanguageTable::All()) {
        // Text gives an optional, and no value means that the language leaves this label
        // unwritten. Code that shows the label has to allow for that in the other languages.
        const bool written = LanguageTable::Texts(language.code)->Text(Slot::Play_Text).has_value();
        EXPECT_EQ(written, language.code == "TR") << language.code;
    }
    EXPECT_EQ(LanguageTable::Texts("TR")->Text(Slot::Play_Text), "UI CONTROLLERDAN AYARLA");
}

TEST(LanguageTable, PrizeLabelsKeepTheirOwnPunctuation) {
    EXPECT_EQ(LanguageTable::Texts("TR")->passedUsersPrice.Format(50), "Ödül, : +50");
    EXPECT_EQ(LanguageTable::Texts("RU")->passedUsersPrice.Format(7), "приз : +7");
    // Zero is written like other amounts, as "+0". The stray comma in the Turkish label and the
    // space before the Russian colon are part of the expected texts.
    EXPECT_EQ(LanguageTable::Texts("UK")->passedUsersPrice.Format(0), "Премія : +0");
}

TEST(LanguageTable, HungarianNamesTwoPacksHegy) {
    // A Hungarian pack name therefore does not identify one pack. CategoryBackgrounds settles HEGY
    // in favour of the earlier theme, the one in folder 8, which agrees with index 7 here.
    const auto& packs = *LanguageTable::PackNames("MA");
    EXPECT_EQ(packs[7], "HEGY");
    EXPECT_EQ(packs[12], "HEGY");
}

TEST(LanguageTable, TutorialTextsExistForFourLanguagesOnly) {
    for (const auto& language : LanguageTable::All()) {
        // A missing tutorial is reported as nullptr, so a caller must test the pointer before it
        // reads a text.
        const bool has = LanguageTable::Tutorial(language.code) != nullptr;
        const bool expected = language.code == "TR" || language.code == "EN" || language.code == "AZ" ||
                              language.code == "RU";
        EXPECT_EQ(has, expected) << language.code;
    }
    EXPECT_EQ(LanguageTable::Tutorial("EN")->button_Text, "OK!");
    // The trailing space belongs to the text and must not be trimmed.
    EXPECT_EQ(LanguageTable::Tutorial("RU")->part2_Text2, "Подарок : ");
}

TEST(LanguageTable, UnknownCodesFindNothing) {
    // These cover the empty code, the wrong case, a code with an extra letter and codes that do
    // not exist. DE is among them because German is listed under AL, so the usual two-letter
    // language codes cannot be used here.
    for (const char* code : {"", "tr", "XX", "TRX", "DE"}) {
        EXPECT_EQ(LanguageTable::Find(code), nullptr) << code;
        EXPECT_EQ(LanguageTable::Texts(code), nullptr) << code;
        EXPECT_EQ(LanguageTable::PackNames(code), nullptr) << code;
    }
}

}  // namespace
}  // namespace Lexilink
