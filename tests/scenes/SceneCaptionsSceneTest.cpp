// A game or daily scene built for a language other than English shows none of the English
// scene's captions, while the texts the language tables write at start still win.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>

#include "core/GameTexts.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Files.h"
#include "engine/platform/Json.h"
#include "engine/platform/Locale.h"
#include "engine/ui/Text.h"
#include "features/DailyPuzzleManager.h"
#include "tests/scenes/SceneFixture.h"
#include "tests/engine/platform/TempDir.h"
#include "ui/FeedbackTexts.h"
#include "ui/LanguageController.h"
#include "ui/LanguageTable.h"
#include "ui/SceneCaptions.h"
#include "ui/TutorialScript.h"

namespace Lexilink {
namespace {

using LabelsByPath = std::map<std::string, std::multiset<std::string>>;

// The element's names from below the scene root, which is named after the scene.
std::string PathOf(const engine::Element& element) {
    std::string path = element.name();
    for (const engine::Element* e = element.parent(); e && e->parent(); e = e->parent()) path = e->name() + "/" + path;
    return path;
}

bool HasLetter(const std::string& text) {
    for (unsigned char c : text)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    return false;
}

class SceneCaptionsSceneTest : public testing::SceneFixture {
protected:
    SceneCaptionsSceneTest() {
        engine.scenes().RegisterBuilder("Boot", [](engine::Scene& scene) {
            engine::Element& keep = scene.root().CreateChild("Persistent");
            keep.AddComponent<DailyPuzzleManager>();
            scene.engine().scenes().DontDestroyOnLoad(keep);
        });
        Load("Boot");
    }

    // Every label of the language's scene, shown or not, after the start-up routines wrote theirs.
    LabelsByPath LoadLabels(const LanguageTable::Language& language, bool daily) {
        platform->prefs().SetString("Language", std::string(language.code));
        DailyPuzzleManager::Instance()->isDailyPuzzle = daily;
        const std::string scene = daily ? "DailyPuzzle_" + std::string(language.code) : std::string(language.gameScene);
        Load(scene);
        EXPECT_EQ(engine.scenes().activeSceneName(), scene);
        engine.Advance(0.5);
        LabelsByPath labels;
        for (const engine::Text* label : engine.scenes().activeScene()->root().GetComponentsInChildren<engine::Text>(true))
            labels[PathOf(label->element())].insert(label->text());
        return labels;
    }

    // Texts that read the same in every language: single letters (the logo's tiles, the wheel's
    // and the board's letters), names of services, and the level ranges of the category rows,
    // which the game words alike everywhere.
    static bool SameInEveryLanguage(const std::string& text) {
        static const std::set<std::string> kNames{"SMS", "WhatsApp"};
        return text.size() == 1 || kNames.contains(text) || text.starts_with("Levels ");
    }

    // What the language's own tables write, which stays as they have it even where it reads as
    // English: interface texts, the level reward line, and the pack names with the category
    // names made from them.
    static bool WrittenByTheLanguageTables(const std::string& text, std::string_view code) {
        if (const auto* texts = LanguageTable::Texts(code)) {
            for (const auto& slot : texts->slots)
                if (slot && *slot == text) return true;
            if (text == texts->levelCompletePrice.Format(30)) return true;
        }
        if (const auto* packs = LanguageTable::PackNames(code))
            for (std::string_view pack : *packs)
                if (text == pack || text.starts_with(std::string(pack) + "_")) return true;
        return false;
    }

    void ExpectNoEnglishCaption(bool daily) {
        const LanguageTable::Language* english = LanguageTable::Find("EN");
        ASSERT_NE(english, nullptr);
        const LabelsByPath englishLabels = LoadLabels(*english, daily);
        size_t captions = 0;
        for (const auto& [path, texts] : englishLabels)
            for (const std::string& text : texts) captions += SceneCaptions::Translate(text, "EN").has_value();
        EXPECT_GT(captions, 40u) << "the English scene shows the design captions";

        for (const LanguageTable::Language& language : LanguageTable::All()) {
            if (language.code == "EN") continue;
            SCOPED_TRACE(std::string(language.code));
            const LabelsByPath labels = LoadLabels(language, daily);
            size_t compared = 0;
            for (const auto& [path, texts] : labels) {
                const auto same = englishLabels.find(path);
                if (same == englishLabels.end()) continue;
                ++compared;
                for (const std::string& text : texts) {
                    if (!HasLetter(text) || SameInEveryLanguage(text) || !same->second.contains(text)) continue;
                    if (WrittenByTheLanguageTables(text, language.code)) continue;
                    // A word the language shares with English, as the table has it.
                    if (SceneCaptions::Translate(text, language.code) == text) continue;
                    ADD_FAILURE() << path << " shows the English \"" << text << "\"";
                }
            }
            EXPECT_GT(compared, 100u) << "labels found at the English scene's places";
        }
    }
};

TEST_F(SceneCaptionsSceneTest, NoGameSceneButTheEnglishOneShowsAnEnglishCaption) { ExpectNoEnglishCaption(false); }

TEST_F(SceneCaptionsSceneTest, NoDailySceneButTheEnglishOneShowsAnEnglishCaption) { ExpectNoEnglishCaption(true); }

TEST_F(SceneCaptionsSceneTest, TheLanguageTablesTextsWinOverTheBuildersCaptions) {
    LoadLabels(*LanguageTable::Find("AL"), false);
    auto* language = engine.scenes().activeScene()->root().GetComponentInChildren<LanguageController>(true);
    ASSERT_NE(language, nullptr);
    ASSERT_NE(language->Settings_Text, nullptr);
    const auto* german = LanguageTable::Texts("AL");
    ASSERT_NE(german, nullptr);
    // Where the table's wording differs from the builders' own caption, the table's is shown.
    const std::pair<engine::Text*, LanguageTable::Slot> rows[] = {
        {language->Settings_Text, LanguageTable::Slot::Settings_Text},
        {language->Sound_Text, LanguageTable::Slot::Sound_Text},
        {language->Report_Text, LanguageTable::Slot::Report_Text},
        {language->RateUs_Text, LanguageTable::Slot::RateUs_Text},
    };
    const char* designs[] = {"SETTINGS", "Sound", "Support", "Rate Us"};
    for (size_t i = 0; i < std::size(rows); ++i) {
        ASSERT_NE(rows[i].first, nullptr) << designs[i];
        EXPECT_EQ(rows[i].first->text(), *german->Text(rows[i].second)) << designs[i];
        EXPECT_NE(rows[i].first->text(), *SceneCaptions::Translate(designs[i], "AL")) << designs[i];
    }

    // The first-level tip writes its own Turkish texts when it opens.
    LoadLabels(*LanguageTable::Find("TR"), false);
    const auto* tip = LanguageTable::Tutorial("TR");
    ASSERT_NE(tip, nullptr);
    engine::Text* description = Find("Tutorial").GetComponentInChildren<TutorialScript>(true)->description;
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(description->text(), *SceneCaptions::Translate("If you get stuck, try using the hint button!", "TR"));
    Find("Tutorial").SetActive(true);
    engine.Advance(0.1);
    EXPECT_EQ(description->text(), tip->description);
}

// The game's texts read from a folder of the shipped files in which German's is the one given.
class GermanTextsSceneTest : public SceneCaptionsSceneTest {
protected:
    ~GermanTextsSceneTest() override {
        GameTexts::Install(GameTexts::Load(std::filesystem::path(LEXILINK_CONTENT) / GameTexts::kFolder));
    }

    static engine::JsonValue ShippedGerman() {
        const auto text = engine::Files::ReadText(std::filesystem::path(LEXILINK_CONTENT) / GameTexts::kFolder / "de.json");
        return engine::Json::Parse(text.value_or("")).value_or(engine::JsonValue());
    }

    // Installs the texts and answers the lines their reading logged.
    std::vector<engine::LogEntry> InstallWithGerman(const std::string& german) {
        const std::filesystem::path shipped = std::filesystem::path(LEXILINK_CONTENT) / GameTexts::kFolder;
        for (const std::string& code : engine::Locale::LanguageCodes()) {
            const std::string file = *GameTexts::FileNameFor(code);
            std::ofstream(folder / file) << (code == "AL" ? german : engine::Files::ReadText(shipped / file).value_or(""));
        }
        return engine::Log::Collect([&] { GameTexts::Install(GameTexts::Load(folder.path())); });
    }

    engine::testing::TempDir folder;
};

TEST_F(GermanTextsSceneTest, ABrokenTextsFileLeavesTheGermanSceneWithItsDesignedTexts) {
    const auto log = InstallWithGerman(ShippedGerman().dump().substr(0, 200));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().level, engine::LogLevel::Warning);
    EXPECT_NE(log.back().message.find("de.json is no JSON object of texts"), std::string::npos) << log.back().message;

    LoadLabels(*LanguageTable::Find("AL"), false);
    auto* language = engine.scenes().activeScene()->root().GetComponentInChildren<LanguageController>(true);
    ASSERT_NE(language, nullptr);
    EXPECT_EQ(language->Settings_Text->text(), "SETTINGS");
    EXPECT_EQ(language->Report_Text->text(), "Support");
    EXPECT_STREQ(FeedbackTextsFor("AL").close, "CLOSE");
    // No German text of the shipped file shows anywhere in the scene; the pack rows name their
    // packs as the German catalogue does.
    std::set<std::string> german;
    const engine::JsonValue shipped = ShippedGerman();
    for (const auto& [group, texts] : shipped.items())
        if (texts.is_object() && group != "packs")
            for (const auto& [key, text] : texts.items())
                if (text.is_string() && text.get<std::string>() != key) german.insert(text.get<std::string>());
    ASSERT_GT(german.size(), 90u);
    for (const engine::Text* label : engine.scenes().activeScene()->root().GetComponentsInChildren<engine::Text>(true))
        EXPECT_FALSE(german.contains(label->text()) && HasLetter(label->text()) &&
                     !SameInEveryLanguage(label->text()))
            << PathOf(label->element()) << " shows the German \"" << label->text() << "\"";
}

TEST_F(GermanTextsSceneTest, ATextTheFileLeavesOutKeepsTheDesignedOneInTheScene) {
    engine::JsonValue german = ShippedGerman();
    // The settings title keeps the builders' caption, which the captions still translate; the
    // sound switch loses both and keeps the design.
    german["interface"].erase("Settings_Text");
    german["interface"].erase("Sound_Text");
    german["captions"].erase("Sound");
    german["left_out"]["interface"].push_back("Settings_Text");
    german["left_out"]["interface"].push_back("Sound_Text");
    german["left_out"]["captions"].push_back("Sound");
    const auto log = InstallWithGerman(german.dump());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].level, engine::LogLevel::Info) << log[0].message;

    LoadLabels(*LanguageTable::Find("AL"), false);
    auto* language = engine.scenes().activeScene()->root().GetComponentInChildren<LanguageController>(true);
    ASSERT_NE(language, nullptr);
    EXPECT_EQ(language->Settings_Text->text(), "EINSTELLUNGEN");
    EXPECT_EQ(language->Sound_Text->text(), "Sound");
    EXPECT_EQ(language->Music_Text->text(), "Musik") << "the texts the file writes still win";
}

}  // namespace
}  // namespace Lexilink
