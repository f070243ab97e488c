/*
 * Serves the fixed list of languages and, for each code, ready-made groups of views into the texts
 * that GameTexts holds. Texts, PackNames and Tutorial go through CurrentViews, which keeps one
 * cached set and has TakeViews build it anew once the GameTexts generation has changed.
 * ChooseButton and NativeName bypass that cache and ask GameTexts directly.
 */
#include "ui/LanguageTable.h"

#include <map>
#include <mutex>

#include "core/GameTexts.h"

namespace Lexilink::LanguageTable {

const std::array<Language, kLanguageCount>& All() {
    static constexpr std::array<Language, kLanguageCount> languages{{
        {"TR", "Turkish", "Main_Grid"},
        {"EN", "English", "Main_Grid_English"},
        {"AZ", "Azerbaijani", "Main_Grid_Azeri"},
        {"RU", "Russian", "Main_Grid_Russian"},
        {"ES", "Spanish", "Main_Grid_Ispanya"},
        {"PT", "Portuguese", "Main_Grid_Portekiz"},
        {"YU", "Greek", "Main_Grid_Yunanca"},
        {"BU", "Bulgarian", "Main_Grid_Bulgarca"},
        {"Lİ", "Lithuanian", "Main_Grid_Litvanca"},
        {"MA", "Hungarian", "Main_Grid_Macarca"},
        {"AL", "German", "Main_Grid_Almanca"},
        {"FR", "French", "Main_Grid_Fransızca"},
        {"HL", "Dutch", "Main_Grid_Hollandaca"},
        {"UK", "Ukrainian", "Main_Grid_Ukraynaca"},
    }};
    return languages;
}

// The result points into the static array, so it stays valid for the whole run. The match is
// exact: "en" finds nothing.
const Language* Find(std::string_view code) {
    for (const Language& language : All())
        if (language.code == code) return &language;
    return nullptr;
}

std::optional<std::string_view> ChooseButton(std::string_view code) {
    return GameTexts::Current().Text(code, "language", "choose");
}

std::optional<std::string_view> NativeName(std::string_view code) {
    return GameTexts::Current().Text(code, "language", "name");
}

namespace {

// The keys of the interface texts, by slot.
constexpr std::array<std::string_view, kSlotCount> kSlotKeys{
    "Play_Text",       "Categories_Text",
    "Discovery_Text",  "DailyBonus_Top_Text",
    "DailyBonus_ChooseGift_Text", "DailyBonus_OKbutton_Text",
    "DailyBonus_NewBox_Text",     "DailyBonus_Top_Text_2",
    "DailyBonus_ChooseGift_Text_2", "DailyBonus_OKbutton_Text_2",
    "dailyPuzzle_Wait_Text", "Settings_Text",
    "Music_Text",      "Sound_Text",
    "Follow_Text",     "Report_Text",
    "Privacy_Policy_Text", "RateUs_Text",
    "TapSpelling_Text", "LetterSize_Text",
    "HighContrast_Text", "ReducedMotion_Text",
};

// The tables of each language as views of the texts in use, taken again once other texts are
// installed.
struct Views {
    // The GameTexts generation these views were taken from; CurrentViews rebuilds when it differs
    // from the present one.
    std::uint64_t generation = 0;
    // std::less<> lets FindIn search with a string_view without building a std::string first.
    std::map<std::string, InterfaceTexts, std::less<>> texts;
    std::map<std::string, std::array<std::string_view, 14>, std::less<>> packNames;
    std::map<std::string, TutorialTexts, std::less<>> tutorials;
};

// Turns a missing text into an empty view for the fields that are plain views, so their readers
// cannot tell missing from empty.
std::string_view Written(std::string_view code, std::string_view group, std::string_view key) {
    return GameTexts::Current().Text(code, group, key).value_or(std::string_view{});
}

Views TakeViews() {
    const GameTexts& all = GameTexts::Current();
    Views views;
    for (const Language& language : All()) {
        const std::string_view code = language.code;
        // A language without texts gets no entry in any of the three maps, which is why the
        // look-ups return null for it.
        if (!all.Language(code)) continue;
        InterfaceTexts& texts = views.texts[std::string(code)];
        texts.code = code;
        // kSlotKeys is read by slot number, so its order must be that of the Slot enum; two
        // swapped keys would put each text on the other's label. A missing text stays nullopt
        // here, which tells the writer to skip the label.
        for (size_t i = 0; i < kSlotCount; ++i) texts.slots[i] = all.Text(code, "interface", kSlotKeys[i]);
        texts.passedUsersPrice = {Written(code, "interface", "passedUsersPrice_before"),
                                  Written(code, "interface", "passedUsersPrice_after")};
        texts.levelCompletePrice = {Written(code, "interface", "levelCompletePrice_before"),
                                    Written(code, "interface", "levelCompletePrice_after")};

        const auto packKeys = FindTextGroup("packs")->keys;
        std::array<std::string_view, 14>& names = views.packNames[std::string(code)];
        // Stops at the shorter of the two lists: with 12 keys, the last two names would stay empty
        // views.
        for (size_t i = 0; i < names.size() && i < packKeys.size(); ++i) names[i] = Written(code, "packs", packKeys[i].key);

        const TutorialTexts tip{code,
                                all.Text(code, "tutorial", "description"),
                                all.Text(code, "tutorial", "button_Text"),
                                all.Text(code, "tutorial", "part2_Text1"),
                                all.Text(code, "tutorial", "part2_Text2"),
                                all.Text(code, "tutorial", "part2_Text3")};
        // One text out of the five is enough for an entry. With none, Tutorial returns null
        // instead of a tip without content.
        if (tip.description || tip.button_Text || tip.part2_Text1 || tip.part2_Text2 || tip.part2_Text3)
            views.tutorials.emplace(std::string(code), tip);
    }
    views.generation = GameTexts::Generation();
    return views;
}

const Views& CurrentViews() {
    static std::mutex mutex;
    static Views views;
    // Covers both the check and the rebuild, so two callers do not rebuild at the same time.
    std::lock_guard lock(mutex);
    // The new set is assigned over the same static object, so pointers handed out earlier must not
    // be kept across a change of texts.
    if (views.generation != GameTexts::Generation()) views = TakeViews();
    return views;
}

template <typename Table>
const typename Table::mapped_type* FindIn(const Table& table, std::string_view code) {
    const auto found = table.find(code);
    return found == table.end() ? nullptr : &found->second;
}

}  // namespace

const InterfaceTexts* Texts(std::string_view code) { return FindIn(CurrentViews().texts, code); }

const std::array<std::string_view, 14>* PackNames(std::string_view code) {
    return FindIn(CurrentViews().packNames, code);
}

const TutorialTexts* Tutorial(std::string_view code) { return FindIn(CurrentViews().tutorials, code); }

}  // namespace Lexilink::LanguageTable
