/*
 * Keeps the catalogue of text groups and keys the game may ask for, reads each language's JSON
 * file and answers lookups from both. Load takes a language through FileNameFor, Parse and Check,
 * gathers problems as lines instead of stopping, and keeps what could be read. One shared instance
 * with a generation number sits behind a mutex: Current fills it from the default folder on first
 * use and Install replaces it. Text asks the language first and falls back to the designed text in
 * the catalogue.
 */
#include "core/GameTexts.h"

#include <mutex>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Json.h"
#include "engine/platform/Locale.h"
#include "engine/platform/Paths.h"

namespace Lexilink {
namespace {

// The language's own name on the language page, and the page's confirm button once it is chosen.
constexpr TextKey kLanguage[] = {
    {"name"},
    {"choose"},
};

// The scene builders' design captions, each its own key; a caption ending in "+" is written
// before an amount ("Reward: +50").
constexpr TextKey kCaptions[] = {
    {"PLAY"},
    {"CATEGORIES"},
    {"DISCOVERY"},
    {"Not enough coins!"},
    {"SETTINGS"},
    {"Music"},
    {"Sound"},
    {"Follow Us"},
    {"Support"},
    {"Privacy Policy"},
    {"Rate Us"},
    {"ON"},
    {"OFF"},
    {"If you get stuck, try using the hint button!"},
    {"Don't forget to get your gift for the first day! :)"},
    {"Gift : "},
    {"Collect!"},
    {"OK!"},
    {"OK"},
    {"BONUS WORDS"},
    {"COLLECT"},
    {"x3 VIDEO"},
    {"POINTS"},
    {"Tap a square to reveal its letter"},
    {"CANCEL"},
    {"NO THANKS"},
    {"You've completed a category, congratulations!"},
    {"Reward: +"},
    {"Users you've passed!"},
    {"Reward : +"},
    {"FREE"},
    {"The free hint video will be ready in"},
    {"MULTI HINT"},
    {"Opens several letters at once. Unlocks at level 50!"},
    {"Watch a video for free coins!"},
    {"WATCH"},
    {"Do you like the game?"},
    {"Rate us!"},
    {"RATE"},
    {"LATER"},
    {"Thank you! Tell us what we can do better."},
    {"SEND FEEDBACK"},
    {"PRIVACY"},
    {"We keep your progress on this device and use an anonymous identifier for the game's online features. Please read our privacy policy."},
    {"PRIVACY POLICY"},
    {"CONGRATULATIONS!"},
    {"You finished today's puzzle!"},
    {"The new puzzle will be ready at 20:00!"},
    {"Leave today's puzzle?\nYour progress is kept."},
    {"New Update!"},
    {"Update!"},
    {"Invite Friends"},
    {"E-Mail"},
    {"Log in"},
    {"Invite"},
    {"Share"},
    {"Friends"},
};

// The labels the language controller writes at start, by the fields that hold them, and the two
// price lines written around their amounts.
constexpr TextKey kInterface[] = {
    {"Play_Text"},
    {"Categories_Text"},
    {"Discovery_Text"},
    {"DailyBonus_Top_Text"},
    {"DailyBonus_ChooseGift_Text"},
    {"DailyBonus_OKbutton_Text"},
    {"DailyBonus_NewBox_Text"},
    {"DailyBonus_Top_Text_2"},
    {"DailyBonus_ChooseGift_Text_2"},
    {"DailyBonus_OKbutton_Text_2"},
    {"dailyPuzzle_Wait_Text"},
    {"Settings_Text"},
    {"Music_Text"},
    {"Sound_Text"},
    {"Follow_Text"},
    {"Report_Text"},
    {"Privacy_Policy_Text"},
    {"RateUs_Text"},
    {"TapSpelling_Text"},
    {"LetterSize_Text"},
    {"HighContrast_Text"},
    {"ReducedMotion_Text"},
    {"passedUsersPrice_before"},
    {"passedUsersPrice_after"},
    {"levelCompletePrice_before"},
    {"levelCompletePrice_after"},
};

// The pack theme names by their English names, in pack order.
constexpr TextKey kPacks[] = {
    {"SUNRISE", "SUNRISE"},
    {"SKY", "SKY"},
    {"FOREST", "FOREST"},
    {"OCEAN", "OCEAN"},
    {"CANYON", "CANYON"},
    {"FROST", "FROST"},
    {"BEACH", "BEACH"},
    {"MOUNTAIN", "MOUNTAIN"},
    {"BRIDGE", "BRIDGE"},
    {"LAKE", "LAKE"},
    {"DESERT", "DESERT"},
    {"FIELD", "FIELD"},
    {"HILL", "HILL"},
    {"TROPICAL", "TROPICAL"},
};

// The level captions: the word for a level before its number, the same in a level row, the word
// after the number in the completed line, and the next button after the last level.
constexpr TextKey kLevel[] = {
    {"word"},
    {"row"},
    {"completed"},
    {"home"},
};

// The word feedback line, the level's word review and the statistics page; `{0}` stands for a
// number. Written in every language, as the game has no other text for them.
constexpr TextKey kFeedback[] = {
    {"alreadyFound", "Already found"},
    {"extraCounted", "Not a word of this level: counted as an extra word"},
    {"extraAlreadyCounted", "Not a word of this level: already counted"},
    {"notInWordList", "Not in the word list"},
    {"tooShort", "Too short: words have three letters or more"},
    {"reviewButton", "WORDS"},
    {"reviewTitle", "WORDS OF THE LEVEL"},
    {"levelWords", "Level words"},
    {"extraWordsFound", "Extra words you found"},
    {"noExtraWords", "none"},
    {"moreWords", "Other words the wheel can spell: {0}"},
    {"showMoreWords", "SHOW"},
    {"close", "CLOSE"},
    {"statisticsButton", "STATS"},
    {"statisticsTitle", "STATISTICS"},
    {"levelsCompleted", "Levels completed"},
    {"wordsFound", "Words found"},
    {"extraWords", "Extra words found"},
    {"hintsUsed", "Hints used"},
    {"coinsEarned", "Coins earned"},
    {"coinsSpent", "Coins spent"},
    {"daysPlayed", "Days played"},
    {"dailyStreak", "Daily puzzle streak"},
    {"dailyBestStreak", "Best daily streak"},
};

// The first level's tip.
constexpr TextKey kTutorial[] = {
    {"description"},
    {"button_Text"},
    {"part2_Text1"},
    {"part2_Text2"},
    {"part2_Text3"},
};

// A key with no designed text, like this one, makes Text return nothing when the language does not
// write it, and no error is logged, because the catalogue knows the key.
constexpr TextKey kDailyBonus[] = {
    {"congratulation"},
};

// The daily puzzle's finish popup.
constexpr TextKey kDailyFinish[] = {
    {"headline"},
    {"message"},
    {"nextRelease"},
    {"ok"},
};

// The category-finished popup; its label is written before the amount.
constexpr TextKey kCategory[] = {
    {"message"},
    {"label"},
    {"button"},
};

// The milestone popup of the players passed; its label is written before the amount.
constexpr TextKey kPassedUsers[] = {
    {"message"},
    {"label"},
    {"button"},
};

// The update popup's head line and button.
constexpr TextKey kUpdate[] = {
    {"head"},
    {"button"},
};

// What a video offer says while no video can be shown.
constexpr TextKey kVideo[] = {
    {"unavailable", "No video available now"},
};

// The names here are the member names in the language files. A key array that is not listed here
// does not exist for Check or Text: its keys are reported as unknown. The table lasts as long as
// the program, so pointers and views into it stay valid.
constexpr TextGroup kGroups[] = {
    {"language", kLanguage},   {"captions", kCaptions}, {"interface", kInterface},     {"packs", kPacks},
    {"level", kLevel},         {"feedback", kFeedback}, {"tutorial", kTutorial},       {"dailyBonus", kDailyBonus},
    {"dailyFinish", kDailyFinish}, {"category", kCategory}, {"passedUsers", kPassedUsers}, {"update", kUpdate},
    {"video", kVideo},
};

// Parse handles this member name before it looks for groups, so no group of texts can carry it.
constexpr std::string_view kLeftOut = "left_out";

// The mutex guards both other fields. A generation of 0 means that nothing has been loaded or
// installed yet.
struct Installed {
    std::mutex mutex;
    std::shared_ptr<const GameTexts> texts;
    std::uint64_t generation = 0;
};

// Built on the first call, which the language makes thread-safe, so it can be used whatever the
// order in which other static objects are set up.
Installed& TheInstalled() {
    static Installed installed;
    return installed;
}

// For problem lines only; quotes inside the text are not escaped.
std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

// Keys are compared exactly, capitals and punctuation included: "OK" and "OK!" are two keys. Null
// means the group does not know the key.
const TextKey* TextGroup::Find(std::string_view key) const {
    for (const TextKey& known : keys)
        if (known.key == key) return &known;
    return nullptr;
}

std::span<const TextGroup> TextCatalogue() { return kGroups; }

const TextGroup* FindTextGroup(std::string_view name) {
    for (const TextGroup& group : kGroups)
        if (group.name == name) return &group;
    return nullptr;
}

// Null when the language writes nothing for the group or for the key. The pointer leads into this
// object's own map and ends with it. The maps compare with std::less<>, so a string_view is looked
// up without building a string.
const std::string* LanguageTexts::Find(std::string_view group, std::string_view key) const {
    const auto groupTexts = texts.find(group);
    if (groupTexts == texts.end()) return nullptr;
    const auto text = groupTexts->second.find(key);
    return text == groupTexts->second.end() ? nullptr : &text->second;
}

// A group with no list of its own leaves nothing out, so the answer is then false.
bool LanguageTexts::LeavesOut(std::string_view group, std::string_view key) const {
    const auto keys = leftOut.find(group);
    return keys != leftOut.end() && keys->second.contains(key);
}

std::optional<std::string> GameTexts::FileNameFor(std::string_view code) {
    const std::optional<std::string> name = engine::Locale::IcuNameFor(code);
    if (!name) return std::nullopt;
    return *name + ".json";
}

// Faults are handled at two levels. A broken root or a wrong code discards the whole file, since
// nothing in it can be relied on, while a broken member inside costs only itself and reading goes
// on. Names are not compared with the catalogue here; Check does that.
std::optional<LanguageTexts> GameTexts::Parse(std::string_view json, std::string_view code, std::string_view what,
                                              std::vector<std::string>& problems) {
    const std::optional<engine::JsonValue> root = engine::Json::Parse(json, what);
    if (!root || !root->is_object()) {
        problems.push_back(std::string(what) + " is no JSON object of texts");
        return std::nullopt;
    }
    LanguageTexts language;
    language.code = engine::Json::GetString(*root, "code");
    // Keeps a file saved under another language's name from putting the wrong language on screen:
    // a file read for "YU" that says "TR" is refused whole.
    if (language.code != code) {
        problems.push_back(std::string(what) + " is written for the language " + Quoted(language.code) + ", not " +
                           Quoted(code));
        return std::nullopt;
    }
    for (const auto& [name, member] : root->items()) {
        // Already compared above; without this skip it would be reported as a group that is no
        // object of texts.
        if (name == "code") continue;
        if (name == kLeftOut) {
            if (!member.is_object()) {
                problems.push_back(std::string(what) + ": \"left_out\" is no object of key lists");
                // Only the list of left-out keys is lost; the groups of the file are still read.
                continue;
            }
            for (const auto& [group, keys] : member.items()) {
                if (!keys.is_array()) {
                    problems.push_back(std::string(what) + ": the keys left out of " + Quoted(group) + " are no list");
                    continue;
                }
                for (const engine::JsonValue& key : keys) {
                    // The group's entry is made by its first valid key, so an empty list leaves no
                    // trace in leftOut. The same holds for the groups of texts below.
                    if (key.is_string()) language.leftOut[group].insert(key.get<std::string>());
                    else problems.push_back(std::string(what) + ": a key left out of " + Quoted(group) + " is no text");
                }
            }
            continue;
        }
        // Whatever is neither the code nor the left-out list is taken for a group, even one the
        // game does not know, so that Check can name it.
        if (!member.is_object()) {
            problems.push_back(std::string(what) + ": " + Quoted(name) + " is no object of texts");
            continue;
        }
        for (const auto& [key, text] : member.items()) {
            if (text.is_string()) language.texts[name][key] = text.get<std::string>();
            else problems.push_back(std::string(what) + ": " + Quoted(name + "." + key) + " is no text");
        }
    }
    return language;
}

// Compares in both directions: first what the file names against the catalogue, then each
// catalogue key against the file. It only reports. Nothing is removed from the language, and Load
// keeps it whatever is found.
std::vector<std::string> GameTexts::Check(const LanguageTexts& language) {
    std::vector<std::string> problems;
    const std::string in = " in the texts of " + Quoted(language.code);
    // One line for a group the game does not know, one for each key it does not know.
    auto checkKnown = [&](const std::string& name, const auto& keys, auto keyOf, std::string_view how) {
        const TextGroup* group = FindTextGroup(name);
        if (!group) {
            problems.push_back("unknown group " + Quoted(name) + std::string(how) + in);
            return;
        }
        for (const auto& entry : keys)
            if (const std::string& key = keyOf(entry); !group->Find(key))
                problems.push_back("unknown key " + Quoted(name + "." + key) + std::string(how) + in);
    };
    // The two maps hold different entries, key and text pairs here and bare keys in leftOut below,
    // so each call brings its own way to get the key out of an entry.
    for (const auto& [group, texts] : language.texts)
        checkKnown(group, texts, [](const auto& entry) -> const std::string& { return entry.first; }, "");
    for (const auto& [group, keys] : language.leftOut)
        checkKnown(group, keys, [](const std::string& key) -> const std::string& { return key; }, " left out");
    for (const TextGroup& group : kGroups)
        for (const TextKey& key : group.keys) {
            // Each catalogue key has to be in exactly one of the two places. "captions.PLAY" gives
            // one line when it is in neither and one when it is in both. A key whose value was no
            // text is reported twice, by Parse for the value and here as not written.
            const std::string name = Quoted(std::string(group.name) + "." + std::string(key.key));
            const bool written = language.Find(group.name, key.key) != nullptr;
            const bool leftOut = language.LeavesOut(group.name, key.key);
            if (!written && !leftOut) problems.push_back(name + " is neither written nor listed as left out" + in);
            if (written && leftOut) problems.push_back(name + " is written and also listed as left out" + in);
        }
    return problems;
}

// Always returns an object, even if no file could be read. A language that fails is just absent
// from languages_, which is what makes Text fall back to the designed texts for it.
GameTexts GameTexts::Load(const std::filesystem::path& folder) {
    GameTexts loaded;
    std::vector<std::string> missing;
    for (const std::string& code : engine::Locale::LanguageCodes()) {
        // FileNameFor gives nothing for a code without an ICU name. The codes come from Locale
        // itself, and each of them must have such a name for this dereference to hold.
        const std::filesystem::path file = folder / *FileNameFor(code);
        const std::optional<std::string> json = engine::Files::ReadText(file);
        if (!json) {
            missing.push_back(code);
            loaded.problems_.push_back("cannot read " + file.string());
            continue;
        }
        std::optional<LanguageTexts> language = Parse(*json, code, file.string(), loaded.problems_);
        if (!language) {
            missing.push_back(code);
            continue;
        }
        // Has to run before the language is moved into the map on the next line.
        for (std::string& problem : Check(*language)) loaded.problems_.push_back(std::move(problem));
        loaded.languages_.emplace(code, std::move(*language));
    }
    const std::string read = "[Texts] Read the texts of " + std::to_string(loaded.languages_.size()) + " languages from " +
                             folder.string();
    if (loaded.problems_.empty()) {
        engine::Log::Info(read);
        return loaded;
    }
    std::string message = read + "; ";
    // The text so far already ends in "; ", so the first problem gets no separator: two problems A
    // and B read "...; A; B".
    for (size_t i = 0; i < loaded.problems_.size(); ++i) message += (i ? "; " : "") + loaded.problems_[i];
    // Lists only languages that have no texts at all. One whose file merely has an unknown key is
    // among the problems but not here.
    if (!missing.empty()) {
        message += ". Without texts of their own, these keep the designed texts:";
        for (const std::string& code : missing) message += " " + code;
    }
    engine::Log::Warning(message);
    return loaded;
}

// The lock is held while the files are read, so threads asking at the same moment wait and the
// folder is read once. The mutex is not recursive: nothing that Load calls may come back to
// Current, Install or Generation. If Install came first, the default folder is not read here.
const GameTexts& GameTexts::Current() {
    Installed& installed = TheInstalled();
    std::lock_guard lock(installed.mutex);
    if (!installed.texts) {
        installed.texts = std::make_shared<const GameTexts>(
            Load(engine::Paths::DefaultContentDirectory() / kFolder));
        ++installed.generation;
    }
    return *installed.texts;
}

// The new texts and the raised number are set under one lock. The number rises on every call, even
// when the texts are the same as before.
void GameTexts::Install(GameTexts texts) {
    Installed& installed = TheInstalled();
    std::lock_guard lock(installed.mutex);
    installed.texts = std::make_shared<const GameTexts>(std::move(texts));
    ++installed.generation;
}

std::uint64_t GameTexts::Generation() {
    // Makes sure something is loaded, so the result is at least 1 and a reader that starts from 0
    // takes its views the first time. It must come before the lock below, because Current takes
    // the same mutex. With the default texts the answer is 1, and after one Install it is 2.
    Current();
    Installed& installed = TheInstalled();
    std::lock_guard lock(installed.mutex);
    return installed.generation;
}

// Null for a language whose file could not be read or was refused, as well as for an unknown code.
const LanguageTexts* GameTexts::Language(std::string_view code) const {
    const auto found = languages_.find(code);
    return found == languages_.end() ? nullptr : &found->second;
}

// The view points into this object when the language writes the text, and into the fixed catalogue
// when the designed text is used, so only the first kind ends with the object. If a language
// leaves them out, "feedback" and "close" give "CLOSE", while "level" and "word" give nothing.
std::optional<std::string_view> GameTexts::Text(std::string_view code, std::string_view group,
                                                std::string_view key) const {
    if (const LanguageTexts* language = Language(code))
        if (const std::string* text = language->Find(group, key)) return *text;
    const TextGroup* known = FindTextGroup(group);
    const TextKey* entry = known ? known->Find(key) : nullptr;
    // Reached only when the language has no such text. A name missing from the catalogue as well
    // is a mistake in the calling code, so it is logged as an error, unlike a known key without a
    // designed text.
    if (!entry) {
        engine::Log::Error("[Texts] The game asks for the unknown text " + Quoted(std::string(group) + "." +
                                                                                   std::string(key)));
        return std::nullopt;
    }
    return entry->designed;
}

}  // namespace Lexilink
