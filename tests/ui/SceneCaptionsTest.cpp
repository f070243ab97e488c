// The builders' captions: a text for every language, found by the design caption, and written
// over the labels of a tree whether they are shown or not.
#include "ui/SceneCaptions.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/ui/Text.h"
#include "tests/ui/UiFixture.h"

namespace Lexilink {
namespace {

// Checks the table against the language list: both use the same index, so texts[i] must belong to
// languages[i]. A gap, a repeated caption or a lookup that disagrees with the table fails under
// the name of the caption concerned.
TEST(SceneCaptionsTable, EveryCaptionHasATextInEachOfTheFourteenLanguages) {
    const auto& languages = LanguageTable::All();
    const size_t english = 1;
    // Stops the test if English is not at this index, since the comparisons below would then look
    // at the wrong column.
    ASSERT_EQ(languages[english].code, "EN");
    std::set<std::string_view> seen;
    ASSERT_FALSE(SceneCaptions::All().empty());
    for (const SceneCaptions::Caption& caption : SceneCaptions::All()) {
        SCOPED_TRACE(std::string(caption.english));
        // insert reports false in second when the caption was already in the set.
        EXPECT_TRUE(seen.insert(caption.english).second) << "listed twice";
        EXPECT_EQ(caption.texts[english], caption.english);
        for (size_t i = 0; i < languages.size(); ++i) {
            EXPECT_FALSE(caption.texts[i].empty()) << "no text for " << languages[i].code;
            EXPECT_EQ(SceneCaptions::Translate(caption.english, languages[i].code), caption.texts[i]);
        }
    }
}

// These capitals cannot be had by upper-casing byte by byte, so the expected texts are written out
// in full.
TEST(SceneCaptionsTable, UpperCaseCaptionsUseEachLanguagesOwnCapitals) {
    struct Case {
        const char* english;
        const char* code;
        const char* expected;
    };
    const Case cases[] = {
        {"BONUS WORDS", "TR", "BONUS KELİMELER"},  // dotted capital I
        {"SETTINGS", "YU", "ΡΥΘΜΙΣΕΙΣ"},            // no accents on Greek capitals
        {"LATER", "AL", "SPÄTER"},
        {"MULTI HINT", "L\u0130", "KELIOS UŽUOMINOS"},
        {"x3 VIDEO", "UK", "x3 ВІДЕО"},
    };
    for (const Case& c : cases) EXPECT_EQ(SceneCaptions::Translate(c.english, c.code), c.expected) << c.english;
}

// A lookup needs the exact caption and a known code. Other texts, the empty one and a caption in
// another case give nullopt rather than the input, so a caller can tell that there is nothing to
// write.
TEST(SceneCaptionsTable, TextsThatAreNoDesignCaptionAndUnknownCodesHaveNoTranslation) {
    EXPECT_EQ(SceneCaptions::Translate("Levels 1 - 12", "AL"), std::nullopt);
    EXPECT_EQ(SceneCaptions::Translate("", "AL"), std::nullopt);
    EXPECT_EQ(SceneCaptions::Translate("RATE", "DE"), std::nullopt);
    EXPECT_EQ(SceneCaptions::Translate("RATE", "LI"), std::nullopt);  // the code's İ is dotted
    EXPECT_EQ(SceneCaptions::Translate("rate", "AL"), std::nullopt);
}

class SceneCaptionsApply : public testing::UiFixture {
protected:
    engine::Text& AddLabel(engine::Element& parent, const std::string& name, const std::string& text) {
        auto& label = parent.CreateChild(name).AddComponent<engine::Text>();
        label.SetText(text);
        return label;
    }
};

TEST_F(SceneCaptionsApply, RewritesShownAndHiddenLabelsAndLeavesOtherTextsAlone) {
    engine::Text* title = nullptr;
    engine::Text* hidden = nullptr;
    engine::Text* score = nullptr;
    engine::Text* name = nullptr;
    engine::Text* reward = nullptr;
    engine::Element& root = Build([&](engine::Element& r) {
        title = &AddLabel(r, "Title", "BONUS WORDS");
        engine::Element& popup = r.CreateChild("Popup");
        // The labels below it are hidden with their parent, yet they must be translated too, as
        // they would otherwise be in English when the popup opens.
        popup.SetActive(false);
        hidden = &AddLabel(popup, "Message", "Not enough coins!");
        score = &AddLabel(popup, "Score", "120");
        name = &AddLabel(r, "PackName", "Frühling");
        reward = &AddLabel(popup, "Reward", "Reward: +50");
        AddLabel(popup, "Plus", "+50");
        // Close to the reward caption but not the same, so it must be neither changed nor counted.
        AddLabel(popup, "Unknown", "Prize: +50");
    });
    // Seven labels are in the tree and three are rewritten: the title, the message and the reward.
    // The score, the pack name, "+50" and "Prize: +50" stay as they are.
    EXPECT_EQ(SceneCaptions::Apply(root, "AL"), 3u);
    EXPECT_EQ(reward->text(), "Belohnung: +50");
    EXPECT_EQ(title->text(), "BONUSWÖRTER");
    EXPECT_EQ(hidden->text(), "Nicht genug Münzen!");
    EXPECT_EQ(score->text(), "120");
    EXPECT_EQ(name->text(), "Frühling");
    // A second pass finds nothing English left.
    EXPECT_EQ(SceneCaptions::Apply(root, "AL"), 0u);
}

TEST_F(SceneCaptionsApply, EnglishKeepsItsCaptionsAndAnUnknownCodeIsLoggedAndChangesNothing) {
    engine::Text* title = nullptr;
    engine::Element& root = Build([&](engine::Element& r) { title = &AddLabel(r, "Title", "PRIVACY"); });
    // The English text equals the caption, so nothing counts as changed.
    EXPECT_EQ(SceneCaptions::Apply(root, "EN"), 0u);
    EXPECT_EQ(title->text(), "PRIVACY");

    engine::LogCapture log;
    // An unknown code gives the same count of 0 as English, so the warning is what sets the two
    // apart.
    EXPECT_EQ(SceneCaptions::Apply(root, "XX"), 0u);
    EXPECT_EQ(title->text(), "PRIVACY");
    EXPECT_TRUE(log.Contains("Unknown language code \"XX\"", engine::LogLevel::Warning));
}

}  // namespace
}  // namespace Lexilink
