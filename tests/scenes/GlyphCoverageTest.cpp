// Every text a player can see, in every language, has its glyphs in the font it is drawn with:
// a missing glyph draws as an empty box, which no other test would notice.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/Scene.h"
#include "engine/platform/Locale.h"
#include "engine/platform/Paths.h"
#include "engine/render/FontLibrary.h"
#include "engine/ui/Text.h"
#include "features/DailyPuzzleManager.h"
#include "scenes/LanguagePageScene.h"
#include "tests/scenes/SceneFixture.h"
#include "ui/LanguageTable.h"
#include "ui/LevelCaptions.h"

namespace Lexilink {
namespace {

// Used for texts that are checked without a label, from the tables and word files. Labels in a
// scene are checked with the font they carry themselves.
constexpr const char* kLabelFont = "NotoSans-Bold";

// Formats code points for a failure message, each with a leading space so that they follow "lacks"
// directly. %04X pads to four digits and lets longer values grow: 0x41 becomes U+0041, 0x1F600
// becomes U+1F600. The longest 32-bit value needs 12 bytes with its terminator, so 16 are enough.
std::string CodePoints(const std::vector<uint32_t>& cps) {
    std::string out;
    for (uint32_t cp : cps) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, " U+%04X", cp);
        out += buffer;
    }
    return out;
}

// Uses EXPECT, so a run goes on after a gap and reports every text that lacks a glyph. where is
// the only hint to the text's origin, as the same helper serves labels, tables and files.
void ExpectGlyphs(const std::string& font, bool bold, const std::string& text, const std::string& where) {
    const auto missing = engine::FontLibrary::Shared().MissingGlyphs(font, bold, text);
    EXPECT_TRUE(missing.empty()) << where << ": \"" << text << "\" lacks" << CodePoints(missing);
}

class GlyphCoverageTest : public testing::SceneFixture {
protected:
    // Only registers the builder; a test that needs the daily puzzle manager must load "Boot"
    // itself. The manager then persists through the scenes loaded after it.
    GlyphCoverageTest() {
        engine.scenes().RegisterBuilder("Boot", [](engine::Scene& scene) {
            engine::Element& keep = scene.root().CreateChild("Persistent");
            keep.AddComponent<DailyPuzzleManager>();
            scene.engine().scenes().DontDestroyOnLoad(keep);
        });
    }

    // Every label of the active scene, shown or not: hidden popups show later.
    size_t CheckSceneLabels(const std::string& scene) {
        const auto labels = engine.scenes().activeScene()->root().GetComponentsInChildren<engine::Text>(true);
        for (const engine::Text* label : labels)
            ExpectGlyphs(label->font(), label->bold(), label->text(), scene + " " + label->element().name());
        // The count lets callers demand a minimum, since a scene without labels would otherwise
        // pass with nothing checked.
        return labels.size();
    }
};

// The first text mixes Latin, Greek and Cyrillic and holds a line break, which must not be
// reported: word files are checked whole, line ends included.
TEST_F(GlyphCoverageTest, TheFontMissesNoneOfAnotherScriptsLettersButReportsWhatItLacks) {
    // The check itself: a private-use code point and a broken sequence are reported.
    EXPECT_TRUE(engine::FontLibrary::Shared().MissingGlyphs(kLabelFont, true, "Ağ Ωμέγα Їжак\nŽąsė").empty());
    // The three bytes EE 80 80 encode U+E000. It stands in the text twice and is expected once, so
    // repeated gaps are reported a single time.
    EXPECT_EQ(engine::FontLibrary::Shared().MissingGlyphs(kLabelFont, true, "A\xEE\x80\x80 \xEE\x80\x80"),
              (std::vector<uint32_t>{0xE000}));
    // C3 opens a two-byte sequence that never finishes. Such broken input is expected to come back
    // as U+FFFD, the replacement character, and not to be skipped.
    EXPECT_EQ(engine::FontLibrary::Shared().MissingGlyphs(kLabelFont, false, "\xC3"), (std::vector<uint32_t>{0xFFFD}));
}

TEST_F(GlyphCoverageTest, EveryLabelOfEveryLanguagesGameSceneHasItsGlyphs) {
    for (const LanguageTable::Language& language : LanguageTable::All()) {
        SCOPED_TRACE(std::string(language.code));
        platform->prefs().SetString("Language", std::string(language.code));
        Load(std::string(language.gameScene));
        engine.Advance(0.5);  // texts written by start-up routines
        EXPECT_GT(CheckSceneLabels(std::string(language.gameScene)), 20u);
    }
    Load(kLanguagePageScene);
    EXPECT_GT(CheckSceneLabels(kLanguagePageScene), 0u);
}

TEST_F(GlyphCoverageTest, EveryLabelOfEveryLanguagesDailySceneHasItsGlyphs) {
    // Creates the DailyPuzzleManager that the loop reaches through Instance(); without it there
    // would be no object to set the flag on.
    Load("Boot");
    for (const LanguageTable::Language& language : LanguageTable::All()) {
        SCOPED_TRACE(std::string(language.code));
        platform->prefs().SetString("Language", std::string(language.code));
        // Set again before every load, so no pass relies on the flag surviving the scene before
        // it.
        DailyPuzzleManager::Instance()->isDailyPuzzle = true;
        const std::string scene = "DailyPuzzle_" + std::string(language.code);
        Load(scene);
        // Makes sure the labels checked below belong to the daily scene. If another scene had
        // become active, its labels could pass in its place.
        ASSERT_EQ(engine.scenes().activeSceneName(), scene);
        engine.Advance(0.5);
        EXPECT_GT(CheckSceneLabels(scene), 20u);
    }
}

TEST_F(GlyphCoverageTest, EveryTextOfTheLanguageTablesHasItsGlyphs) {
    for (const LanguageTable::Language& language : LanguageTable::All()) {
        const std::string code(language.code);
        SCOPED_TRACE(code);
        ExpectGlyphs(kLabelFont, true, std::string(LanguageTable::ChooseButton(code).value_or("")), "confirm button");
        const LanguageTable::InterfaceTexts* texts = LanguageTable::Texts(code);
        ASSERT_NE(texts, nullptr);
        // Slots are optional, and an empty one is skipped: this test asks for glyphs, not for
        // complete translations.
        for (const auto& slot : texts->slots)
            if (slot) ExpectGlyphs(kLabelFont, true, std::string(*slot), "interface text");
        // Formatted with a sample number, so the digits and the words around them are checked as
        // the player sees them.
        ExpectGlyphs(kLabelFont, true, texts->passedUsersPrice.Format(700), "passed users");
        ExpectGlyphs(kLabelFont, true, texts->levelCompletePrice.Format(30), "level reward");
        for (std::string_view pack : *LanguageTable::PackNames(code))
            ExpectGlyphs(kLabelFont, true, std::string(pack), "pack name");
        // A language may have no tutorial, and a tutorial may lack some of its texts; value_or
        // turns those into empty texts with nothing to check.
        if (const auto* tutorial = LanguageTable::Tutorial(code))
            for (const auto text : {tutorial->description, tutorial->button_Text, tutorial->part2_Text1,
                                    tutorial->part2_Text2, tutorial->part2_Text3})
                ExpectGlyphs(kLabelFont, true, std::string(text.value_or("")), "tutorial");
        // Covers both forms of the next button, the one with a level number and the one with the
        // last argument true. Captions a language does not define are skipped.
        for (const auto& caption : {LevelCaptions::PlayButton(code, 12), LevelCaptions::TopBarPrefix(code),
                                    LevelCaptions::LevelRow(code, 12), LevelCaptions::CompletedLine(code, 12),
                                    LevelCaptions::NextButton(code, 13, false), LevelCaptions::NextButton(code, 0, true)})
            if (caption) ExpectGlyphs(kLabelFont, true, *caption, "level caption");
    }
}

TEST_F(GlyphCoverageTest, EveryLetterOfEveryWordFileHasItsGlyph) {
    for (const LanguageTable::Language& language : LanguageTable::All()) {
        SCOPED_TRACE(std::string(language.code));
        const auto folder = engine::Locale::IcuNameFor(language.code);
        ASSERT_TRUE(folder.has_value());
        // Each language must have a content folder and a readable word file; a missing one stops
        // the test instead of passing unchecked. Binary mode hands over the bytes exactly as
        // stored.
        std::ifstream file(engine::Paths::DefaultContentDirectory() / "languages" / *folder / "words.txt",
                           std::ios::binary);
        ASSERT_TRUE(file.good());
        std::stringstream words;
        words << file.rdbuf();
        // Wheel letters, board squares and the strip all draw in the label font.
        ExpectGlyphs(kLabelFont, true, words.str(), "word file");
    }
}

}  // namespace
}  // namespace Lexilink
