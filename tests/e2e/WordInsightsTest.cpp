// The word feedback line, the level review with meanings and the statistics page, played through
// the built game on the shipped content.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <unordered_set>

#include "DriverSession.h"
#include "core/WordMeanings.h"
#include "engine/platform/Locale.h"

namespace e2e {
namespace {

// One language's shipped word list and levels, read from the files directly. The tests work out
// what they expect from here and compare it with what the running game answers.
struct Content {
    std::string locale;
    std::unordered_set<std::string> words;
    std::vector<Json> levels;  // in playing order

    explicit Content(const std::string& l) : locale(l) {
        const fs::path dir = fs::path(LEXILINK_CONTENT) / "languages" / locale;
        std::istringstream lines(ReadFile(dir / "words.txt"));
        for (std::string w; std::getline(lines, w);)
            if (!w.empty()) words.insert(w);
        // Packs, categories and level files are walked in the order the catalogue lists them, so a
        // position in levels is also the number of levels to be played before that one.
        const Json catalogue = Json::parse(ReadFile(dir / "catalogue.json"));
        for (const Json& pack : catalogue["packs"])
            for (const Json& category : pack["categories"])
                for (const Json& file : category["levelFiles"]) levels.push_back(Json::parse(ReadFile(dir / file.get<std::string>())));
    }

    static std::vector<std::string> LevelWords(const Json& level) {
        std::vector<std::string> out;
        for (const Json& w : level["words"]) out.push_back(w["word"].get<std::string>());
        return out;
    }

    // Every word of the word file that the letters spell, each letter used at most as often as
    // it stands on the wheel.
    std::set<std::string> Spellable(const std::string& letters) const {
        // Counts the letters on the wheel and then in each word, and keeps a word when no letter
        // is needed more often than it is there. With the letters A, B, A the wheel holds A twice
        // and B once: "ABA" fits, while "ABBA" needs B twice and is left out. A letter missing
        // from the wheel reads as 0 and so refuses the word.
        std::map<std::string, int> wheel;
        for (const std::string& l : engine::Locale::SplitLetters(letters)) ++wheel[l];
        // An ordered set, although words is unordered, so that taking the first entry gives the
        // same word on every run.
        std::set<std::string> out;
        for (const std::string& word : words) {
            std::map<std::string, int> need;
            for (const std::string& l : engine::Locale::SplitLetters(word)) ++need[l];
            if (std::all_of(need.begin(), need.end(), [&](const auto& n) { return wheel[n.first] >= n.second; }))
                out.insert(word);
        }
        return out;
    }
};

// A level (from the third on, after the first level's tip) whose wheel spells a word the level
// does not need, and a three-letter arrangement of its letters that is no word.
struct Pick {
    // Zero-based place in Content::levels, which is also how many levels autoplay has to finish to
    // leave this one open.
    size_t index = 0;
    std::vector<std::string> levelWords;
    std::string extra, wrong, tooShort;
    // Holds the extra word as well; a test that spells it must take it out before comparing with
    // the words still unfound.
    std::set<std::string> others;  // spellable, not level words
};

// Goes through the levels from index 2 and returns the first that has an extra word, a wrong word
// and, when accept is given, its approval. The filter runs last, so it sees a Pick with its fields
// filled in.
Pick PickLevel(const Content& content, const std::function<bool(const Pick&)>& accept = nullptr) {
    for (size_t i = 2; i < content.levels.size(); ++i) {
        Pick p;
        p.index = i;
        p.levelWords = Content::LevelWords(content.levels[i]);
        const std::string letters = content.levels[i]["letters"].get<std::string>();
        for (const std::string& w : content.Spellable(letters))
            if (std::find(p.levelWords.begin(), p.levelWords.end(), w) == p.levelWords.end()) p.others.insert(w);
        if (p.others.empty()) continue;
        p.extra = *p.others.begin();
        const std::vector<std::string> l = engine::Locale::SplitLetters(letters);
        p.tooShort = l[0] + l[1];
        // Tries three different places on the wheel, so no letter is used more often than it is
        // there, and stops at the first arrangement missing from the word list. With the letters
        // C, A, T it tries "CAT" first; if that is a word, "CTA" comes next. If each arrangement
        // is a word, wrong stays empty and the level is passed over.
        for (size_t a = 0; a < l.size() && p.wrong.empty(); ++a)
            for (size_t b = 0; b < l.size() && p.wrong.empty(); ++b)
                for (size_t c = 0; c < l.size() && p.wrong.empty(); ++c)
                    if (a != b && b != c && a != c && !content.words.count(l[a] + l[b] + l[c])) p.wrong = l[a] + l[b] + l[c];
        if (p.wrong.empty() || (accept && !accept(p))) continue;
        return p;
    }
    // ADD_FAILURE records the failure and lets the function go on to its return; the ASSERT macros
    // can only be used in functions that return void.
    ADD_FAILURE() << "no level fits in " << content.locale;
    return {};
}

Json Spell(const std::string& word) { return Json{{"cmd", "spell"}, {"word", word}}; }
Json TapName(const std::string& name) { return Json{{"cmd", "tap"}, {"name", name}}; }

// The first start in a language and the levels before the picked one played: autoplay leaves
// the next one open.
std::vector<Json> OpenPickedLevel(const std::string& code, const Pick& pick) {
    std::vector<Json> commands = FirstStart(code);
    // With index 2 this plays the first two levels and leaves levels[2] open. Hints and extra
    // words are switched off, so the extra words in play are those the test spells itself.
    commands.push_back(Json{{"cmd", "autoplay"}, {"levels", pick.index}, {"hintEvery", 0}, {"extraWords", false}});
    commands.push_back(Advance(2));
    return commands;
}

// The answers to the state commands, in order.
std::vector<Json> States(const Session& session) {
    // State answers are recognised by having both a scene and popups. The tests therefore number
    // them by state command alone, and adding taps or advances between them does not shift the
    // indices.
    std::vector<Json> states;
    for (const Json& a : session.answers)
        if (a.contains("scene") && a.contains("popups")) states.push_back(a);
    return states;
}

// The code chooses the language at the first start, while the locale names the content folder, the
// scratch directory and the test. The remaining fields are the exact texts the player should read.
struct FeedbackCase {
    const char* code;
    const char* locale;
    const char* wrong;
    const char* tooShort;
    const char* alreadyFound;
    const char* extra;
    const char* extraAgain;
};
// Test names show the language, not the bytes of the struct (its texts are not all ASCII).
void PrintTo(const FeedbackCase& c, std::ostream* out) { *out << c.code << " (" << c.locale << ")"; }

class WordFeedback : public testing::TestWithParam<FeedbackCase> {};

// Spells six words on one level and asks for the state after each, then once more after a wait.
// The order matters: the level word and the extra word each come twice in a row, and it is the
// first spelling that makes the second one a repeat.
TEST_P(WordFeedback, EachRefusedWordSaysWhyInThePlayersLanguage) {
    const FeedbackCase& c = GetParam();
    const Content content(c.locale);
    const Pick pick = PickLevel(content);
    std::vector<Json> commands = OpenPickedLevel(c.code, pick);
    for (const std::string& word : {pick.wrong, pick.tooShort, pick.levelWords.front(), pick.levelWords.front(), pick.extra,
                                    pick.extra}) {
        commands.push_back(Spell(word));
        commands.push_back(Cmd("state"));
    }
    // The line goes away by itself and does not outlive the next word begun.
    commands.push_back(Advance(3));
    commands.push_back(Cmd("state"));
    commands.push_back(Cmd("quit"));
    const fs::path dir = ScratchDirectory(std::string("feedback-") + c.locale);
    const Session session = RunSession(dir / "data", commands);
    const std::vector<Json> states = States(session);
    // Six states after the six spellings and one after the wait.
    ASSERT_EQ(states.size(), 7u) << session.log;
    // Makes sure autoplay stopped at the level the words were picked from; on another level the
    // reasons below would mean nothing.
    ASSERT_EQ(states[0]["level"]["id"], content.levels[pick.index]["id"]);
    // Row i belongs to states[i], in the order the words were spelled. Row 3, for example, is the
    // second spelling of the level's first word and expects "already_found". An empty reason marks
    // the word that is accepted.
    const struct {
        std::string word, reason, text;
    } expected[] = {{pick.wrong, "not_in_word_list", c.wrong},
                    {pick.tooShort, "too_short", c.tooShort},
                    {pick.levelWords.front(), "", ""},
                    {pick.levelWords.front(), "already_found", c.alreadyFound},
                    {pick.extra, "extra_counted", c.extra},
                    {pick.extra, "extra_already_counted", c.extraAgain}};
    for (size_t i = 0; i < std::size(expected); ++i) {
        const Json& feedback = states[i]["feedback"];
        if (expected[i].reason.empty()) {
            EXPECT_TRUE(feedback.is_null()) << "a word taken says nothing: " << feedback;
            continue;
        }
        ASSERT_TRUE(feedback.is_object()) << expected[i].word;
        EXPECT_EQ(feedback["word"], expected[i].word);
        EXPECT_EQ(feedback["reason"], expected[i].reason);
        EXPECT_EQ(feedback["text"], expected[i].text);
    }
    // The extra word spelled last did leave a line, checked as row 5, so a null here means that
    // the three seconds cleared it.
    EXPECT_TRUE(states[6]["feedback"].is_null());
    EXPECT_TRUE(ErrorLines(session.log).empty()) << session.log;
    // Reached only when no ASSERT has failed, since those return from the test at once; after such
    // a failure the directory stays and can be looked into.
    fs::remove_all(dir);
}

// The locale serves as the test's name because GoogleTest allows only ASCII letters, digits and
// underscores there, which the translated texts would break.
INSTANTIATE_TEST_SUITE_P(
    Languages, WordFeedback,
    testing::Values(FeedbackCase{"EN", "en", "Not in the word list", "Too short: words have three letters or more",
                                 "Already found", "Not a word of this level: counted as an extra word",
                                 "Not a word of this level: already counted"},
                    FeedbackCase{"TR", "tr", "Kelime listesinde yok", "Çok kısa: kelimeler en az üç harflidir",
                                 "Zaten bulundu", "Bu seviyenin kelimesi değil: bonus kelime sayıldı",
                                 "Bu seviyenin kelimesi değil: zaten sayıldı"}),
    [](const testing::TestParamInfo<FeedbackCase>& info) { return std::string(info.param.locale); });

// hasMeanings says whether the language is expected to offer meanings. When false, the test skips
// its own dictionary lookups and expects the selected word to come without senses.
struct ReviewCase {
    const char* code;
    const char* locale;
    bool hasMeanings;
};
void PrintTo(const ReviewCase& c, std::ostream* out) { *out << c.code << " (" << c.locale << ")"; }

class LevelReview : public testing::TestWithParam<ReviewCase> {};

// Spells one extra word and then the whole level, opens the review and takes three states: as it
// opens, after the remaining words are shown and a word is selected, and after closing. The
// expected lists come from Content and the dictionary file, not from the game.
TEST_P(LevelReview, ListsTheLevelsWordsTheExtrasFoundAndTheRestOnASecondTapWithMeanings) {
    const ReviewCase& c = GetParam();
    const Content content(c.locale);
    // Opened for each language but looked up only where meanings are expected: the filter below
    // tests hasMeanings first and so never reaches the lookup otherwise.
    Lexilink::WordMeanings meanings(fs::path(LEXILINK_CONTENT) / "languages" / c.locale / "meanings.gz");
    // A word to tap that the dictionary explains, where there is a dictionary.
    const Pick pick = PickLevel(content, [&](const Pick& p) {
        // Two other words are asked for because one is spelled as the extra; at least one is then
        // left for the list behind the second tap.
        return !c.hasMeanings || (p.others.size() >= 2 && meanings.Lookup(p.levelWords.front()).has_value());
    });
    std::vector<Json> commands = OpenPickedLevel(c.code, pick);
    // The extra word goes first, while the level is still open; the level words after it complete
    // the level.
    commands.push_back(Spell(pick.extra));
    for (const std::string& word : pick.levelWords) commands.push_back(Spell(word));
    commands.push_back(Advance(3));
    // Every fifth level completed shows an interstitial over the popup.
    if ((pick.index + 1) % 5 == 0) {
        // With index 4, the fifth level, (4 + 1) % 5 is 0 and the advert must be closed before the
        // review button is tapped. With index 2 the remainder is 3 and no such tap is sent, as
        // there would be nothing to close.
        commands.push_back(TapName("TestAd_Close"));
        commands.push_back(Advance(0.5));
    }
    commands.push_back(TapName("ReviewWordsButton"));
    commands.push_back(Advance(0.5));
    commands.push_back(Cmd("state"));
    commands.push_back(TapName("ReviewShowMoreButton"));
    commands.push_back(Advance(0.2));
    // The first level word is selected because the filter made sure that it has a meaning in the
    // languages with a dictionary.
    commands.push_back(TapName("ReviewWord_" + pick.levelWords.front()));
    commands.push_back(Advance(0.2));
    commands.push_back(Cmd("state"));
    commands.push_back(TapName("ReviewCloseButton"));
    commands.push_back(Advance(0.5));
    commands.push_back(Cmd("state"));
    commands.push_back(Cmd("quit"));
    const fs::path dir = ScratchDirectory(std::string("review-") + c.locale);
    const Session session = RunSession(dir / "data", commands);
    const std::vector<Json> states = States(session);
    ASSERT_EQ(states.size(), 3u) << session.log;

    const Json& first = states[0]["review"];
    ASSERT_TRUE(first.is_object()) << states[0].dump();
    // Exactly the level's words, in the board's order (shortest first).
    const auto listed = first["levelWords"].get<std::vector<std::string>>();
    // Compared as multisets: the order is not tested, but a word missing, added or listed twice is
    // noticed.
    EXPECT_EQ(std::multiset<std::string>(listed.begin(), listed.end()),
              std::multiset<std::string>(pick.levelWords.begin(), pick.levelWords.end()));
    EXPECT_EQ(first["extraWords"].get<std::vector<std::string>>(), std::vector<std::string>{pick.extra});
    // What should remain behind the second tap: all words the wheel spells, less the level's own
    // and the one spelled as an extra.
    std::set<std::string> others = pick.others;
    others.erase(pick.extra);
    // The number is given from the start, while the list itself stays empty until it is asked for.
    EXPECT_EQ(first["otherWordsCount"].get<size_t>(), others.size());
    EXPECT_FALSE(first["otherWordsShown"].get<bool>());
    EXPECT_TRUE(first["otherWords"].empty());
    EXPECT_EQ(first["hasMeanings"].get<bool>(), c.hasMeanings);

    const Json& second = states[1]["review"];
    ASSERT_TRUE(second.is_object());
    // If the extra was the only other word, nothing is left to show and the flag stays false even
    // after the tap. That can only happen without a dictionary, where the filter does not ask for
    // two.
    EXPECT_EQ(second["otherWordsShown"].get<bool>(), !others.empty());
    const auto shown = second["otherWords"].get<std::vector<std::string>>();
    EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()), others);
    const Json& selected = second["selected"];
    ASSERT_TRUE(selected.is_object());
    EXPECT_EQ(selected["word"], pick.levelWords.front());
    if (c.hasMeanings) {
        ASSERT_FALSE(selected["senses"].empty()) << selected;
        // The lookup has a value here, since PickLevel accepted the level on the condition that
        // this same word has one.
        const auto meaning = meanings.Lookup(pick.levelWords.front());
        EXPECT_EQ(selected["senses"].get<std::vector<std::string>>(), meaning->senses);
    } else {
        EXPECT_TRUE(selected["senses"].empty());
    }
    EXPECT_TRUE(states[2]["review"].is_null()) << "closed";
    EXPECT_TRUE(ErrorLines(session.log).empty()) << session.log;
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Languages, LevelReview,
                         testing::Values(ReviewCase{"EN", "en", true}, ReviewCase{"AL", "de", true},
                                         ReviewCase{"BU", "bg", false}),
                         [](const testing::TestParamInfo<ReviewCase>& info) { return std::string(info.param.locale); });

// The daily puzzle's finish opens the same review, and a finished puzzle starts the streak.
TEST(DailyPuzzleReview, ListsThePuzzlesWordsAndTheStreakStarts) {
    // The words are read from the puzzle's own level file, so the test spells the answers without
    // asking the game for them.
    const fs::path daily = fs::path(LEXILINK_CONTENT) / "languages" / "en" / "daily";
    const Json catalogue = Json::parse(ReadFile(daily / "catalogue.json"));
    // A first start at 21:00 releases the second question at once.
    const Json level =
        Json::parse(ReadFile(daily / catalogue["packs"][0]["categories"][0]["levelFiles"][2].get<std::string>()));
    const std::vector<std::string> words = Content::LevelWords(level);
    // The clock is set before the language is chosen, so the first start already happens at that
    // local time.
    std::vector<Json> commands{Json{{"cmd", "clock"}, {"local", "2026-03-10T21:00:00"}}};
    for (const Json& c : ChooseEnglish()) commands.push_back(c);
    commands.push_back(Tap("DailyPuzzleButton"));
    commands.push_back(Advance(3));
    for (const std::string& w : words) commands.push_back(Spell(w));
    commands.push_back(Advance(1));
    commands.push_back(TapName("DailyReviewWordsButton"));
    commands.push_back(Advance(0.5));
    commands.push_back(Cmd("state"));
    // The review lies over the finish popup, so it is closed first and the finish button tapped
    // after it; the second state is then taken back on the main screen.
    commands.push_back(TapName("ReviewCloseButton"));
    commands.push_back(Advance(0.5));
    commands.push_back(Tap("DailyPuzzleFinishOkButton"));
    commands.push_back(Advance(1));
    commands.push_back(Cmd("state"));
    commands.push_back(Cmd("quit"));
    const fs::path dir = ScratchDirectory("daily-review");
    const Session session = RunSession(dir / "data", commands);
    const std::vector<Json> states = States(session);
    ASSERT_EQ(states.size(), 2u) << session.log;
    const Json& review = states[0]["review"];
    ASSERT_TRUE(review.is_object()) << states[0].dump();
    const auto listed = review["levelWords"].get<std::vector<std::string>>();
    EXPECT_EQ(std::multiset<std::string>(listed.begin(), listed.end()), std::multiset<std::string>(words.begin(), words.end()));
    EXPECT_EQ(states[1]["scene"], "Main_Grid_English");
    // One finished puzzle on fresh data makes both the current and the best streak exactly 1.
    EXPECT_EQ(states[1]["statistics"]["dailyStreak"], 1);
    EXPECT_EQ(states[1]["statistics"]["dailyBestStreak"], 1);
    EXPECT_TRUE(ErrorLines(session.log).empty()) << session.log;
    fs::remove_all(dir);
}

// Plays thirty levels, adds up the actions autoplay reports and compares the sums with the game's
// own counters and with the page that shows them. The state taken before play gives the starting
// values for the coins.
TEST(Statistics, MatchTheSumsOfThirtyLevelsPlayed) {
    const Content content("en");
    std::vector<Json> commands = ChooseEnglish();
    commands.push_back(Cmd("state"));
    commands.push_back(Json{{"cmd", "autoplay"}, {"levels", 30}});
    // Autoplay leaves the next level open: back to the main screen, where the page opens.
    commands.push_back(Tap("BackButton"));
    commands.push_back(Advance(1));
    commands.push_back(Tap("StatisticsButton"));
    commands.push_back(Advance(0.5));
    commands.push_back(Cmd("state"));
    commands.push_back(Cmd("quit"));
    const fs::path dir = ScratchDirectory("statistics");
    const Session session = RunSession(dir / "data", commands);
    const std::vector<Json> states = States(session);
    ASSERT_EQ(states.size(), 2u) << session.log;
    const Json* autoplay = nullptr;
    // Autoplay's answer is found by its "played" field, so its place among the commands does not
    // matter.
    for (const Json& a : session.answers)
        if (a.contains("played")) autoplay = &a;
    ASSERT_TRUE(autoplay);
    ASSERT_EQ((*autoplay)["played"], 30);

    int64_t words = 0, extra = 0, hints = 0, earned = 0, spent = 0;
    for (const Json& level : (*autoplay)["levels"]) {
        // Autoplay's report is matched to the content by level id, and every word of a completed
        // level counts as found.
        for (const Json& l : content.levels)
            if (l["id"] == level["id"]) words += static_cast<int64_t>(l["words"].size());
        for (const Json& action : level["actions"]) {
            // The sign chooses the sum: 25 adds 25 to earned, while -40 adds 40 to spent. An
            // action without coins counts as 0 and changes neither.
            const int64_t coins = action.value("coins", 0);
            (coins > 0 ? earned : spent) += coins > 0 ? coins : -coins;
            if (action["action"] == "hint") ++hints;
            if (action["action"] == "spell" && action["ending"] == "extra") ++extra;
        }
    }
    // Without at least one hint and one extra word, the comparisons below would hold with counters
    // that never move.
    ASSERT_GT(hints, 0);
    ASSERT_GT(extra, 0);
    const Json& before = states[0]["statistics"];
    const Json& after = states[1]["statistics"];
    EXPECT_TRUE(after["pageOpen"].get<bool>());
    EXPECT_EQ(after["levelsCompleted"], 30);
    EXPECT_EQ(after["wordsFound"], words);
    EXPECT_EQ(after["extraWordsFound"], extra);
    EXPECT_EQ(after["hintsUsed"], hints);
    // Coins are compared as differences, so anything counted before the first level does not
    // disturb the sum.
    EXPECT_EQ(after["coinsEarned"].get<int64_t>() - before["coinsEarned"].get<int64_t>(), earned);
    EXPECT_EQ(after["coinsSpent"].get<int64_t>() - before["coinsSpent"].get<int64_t>(), spent);
    // The starting coins are not part of coinsEarned, hence the 500 added here: 300 earned and 120
    // spent must leave a balance of 680.
    EXPECT_EQ(after["coinsEarned"].get<int64_t>() - after["coinsSpent"].get<int64_t>() + 500, states[1]["coins"].get<int64_t>())
        << "every coin the balance holds beyond the starting 500 was earned and not spent";
    EXPECT_EQ(after["daysPlayed"], 1);
    // The page shows what the state counts.
    ASSERT_TRUE(after["shown"].is_object());
    // The page's values carry the same keys as the counters, so each pair is compared by name.
    for (const char* key : {"levelsCompleted", "wordsFound", "extraWordsFound", "hintsUsed", "coinsEarned", "coinsSpent", "daysPlayed"})
        EXPECT_EQ(after["shown"][key], after[key]) << key;
    EXPECT_TRUE(ErrorLines(session.log).empty()) << session.log;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace e2e
