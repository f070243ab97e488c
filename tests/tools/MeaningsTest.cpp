/*
 * Follows word meanings from raw dictionary entries to the finished text. FreeDict entries are
 * reduced to a headword and plain senses, and long senses are shortened within a byte limit.
 * BuildMeanings then matches accepted words to dictionary entries by their capitals, irregular
 * forms or endings, and MeaningsText writes the lines out.
 */
#include <gtest/gtest.h>

#include "Meanings.h"
#include "WordText.h"

using namespace LexilinkTools;

namespace {

std::function<std::string(std::string_view)> UpperFor(const std::string& locale) {
    // Shared ownership keeps the WordText alive after this returns, and std::function needs a
    // callable that can be copied.
    auto text = std::make_shared<WordText>(locale);
    return [text](std::string_view word) { return text->Upper(word); };
}

}  // namespace

TEST(FreeDictEntry, KeepsGlossesAndDropsTagsExamplesAndCrossReferences) {
    const std::string entry =
        "Haus /hˈaʊs/ <neut, n, sg>\n"
        "1. house <n>, home <n>\n"
        "      \"ein Haus bauen\"  - build a house\n"
        "   Synonyms: {Gebäude}\n"
        " see: {Häuser}\n"
        "2. [adm.] establishment <n>, institution /ɪnstɪˈtjuːʃn/\n"
        "σπίτι μου\n";
    EXPECT_EQ(FreeDictHeadword(entry), "Haus");
    // Each numbered line gives one sense; the quoted example, the synonyms, the cross-reference
    // and the last unnumbered line give none.
    EXPECT_EQ(FreeDictSenses(entry), (std::vector<std::string>{"house, home", "establishment, institution"}));
    EXPECT_TRUE(FreeDictSenses("lonely headword /x/").empty());
}

TEST(ShortenSense, CutsAtAWordWithAnEllipsisAndNeverInsideALetter) {
    EXPECT_EQ(ShortenSense("short", 90), "short");
    // The limit counts bytes, including three for the ellipsis: "one two" takes 7 + 3 = 10, while
    // adding " three" would take 16.
    EXPECT_EQ(ShortenSense("one two three four", 12), "one two\u2026");
    const std::string cut = ShortenSense("ééééééééééé", 10);
    EXPECT_EQ(cut, "ééé\u2026");  // four would need 11 bytes
}

TEST(BuildMeanings, MatchesThroughTheLanguagesCapitalsAndLemmas) {
    Dictionary german;
    // Haus and haus share the capitals HAUS, so their senses merge.
    german.entries = {{"Haus", {"house"}}, {"haus", {"home", "house"}}, {"Kind", {"child"}}, {"Hund", {"dog"}}};
    const MeaningsResult de = BuildMeanings({"HAUS", "HAUSES", "KINDERN", "KATZE"}, german, UpperFor("de"), InflectionsFor("de"));
    EXPECT_EQ(de.lines.at("HAUS"), "house\thome");  // both spellings' senses, each once
    EXPECT_EQ(de.lines.at("HAUSES"), "=HAUS");
    EXPECT_EQ(de.lines.at("KINDERN"), "=KIND");
    // The lemma of a form is written even though it is not an accepted word itself.
    EXPECT_EQ(de.lines.at("KIND"), "child");
    EXPECT_FALSE(de.lines.count("KATZE"));
    EXPECT_FALSE(de.lines.count("HUND"));  // not accepted, and no form leads to it
    // Counts HAUS alone: KIND has a line but was not asked for. HAUSES and KINDERN are the two
    // found by lemma.
    EXPECT_EQ(de.wordsWithSenses, 1u);
    EXPECT_EQ(de.wordsByLemma, 2u);

    // Turkish capitals keep the dotted İ; Greek capitals drop the accents of the headword.
    Dictionary turkish;
    turkish.entries = {{"iğne", {"needle"}}};
    EXPECT_EQ(BuildMeanings({"İĞNE", "İĞNELER"}, turkish, UpperFor("tr"), InflectionsFor("tr")).lines.at("İĞNELER"), "=İĞNE");
    Dictionary greek;
    greek.entries = {{"σπίτι", {"house"}}};
    EXPECT_EQ(BuildMeanings({"ΣΠΙΤΙ"}, greek, UpperFor("el"), InflectionsFor("el")).lines.at("ΣΠΙΤΙ"), "house");
}

TEST(BuildMeanings, IrregularFormsComeBeforeEndingsAndFileIsSorted) {
    Dictionary english;
    english.entries = {{"mouse", {"(n.) a small rodent"}}, {"mic", {"(n.) a microphone"}}, {"run", {"(v.) move fast"}}};
    // Irregular forms map to their lemma, both in capitals.
    english.irregular = {{"MICE", "MOUSE"}, {"RAN", "RUN"}};
    const MeaningsResult en = BuildMeanings({"RAN", "MICE", "RUNS", "ZZZ"}, english, UpperFor("en"), InflectionsFor("en"));
    EXPECT_EQ(en.lines.at("MICE"), "=MOUSE");  // not "MIC" + "E"
    EXPECT_EQ(en.lines.at("RAN"), "=RUN");
    EXPECT_EQ(en.lines.at("RUNS"), "=RUN");
    // MOUSE and RUN are added as lemmas, while ZZZ, without a match, gets no line.
    EXPECT_EQ(MeaningsText(en, "test"), "# test\nMICE\t=MOUSE\nMOUSE\t(n.) a small rodent\nRAN\t=RUN\nRUN\t(v.) move fast\nRUNS\t=RUN\n");
}
