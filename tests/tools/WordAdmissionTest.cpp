/*
 * Checks which candidate words are refused for a language and for what reason. A blocklist is
 * filled from text entries and asked about capital-letter words, with a WordText supplying the
 * spelling rules of the language both times. The admission tests then fill the word lists by hand,
 * build a WordAdmission over them and compare the rule it names for a word, where no rule means
 * the word is admitted. Check only answers, while Refuse also feeds the counts and examples that
 * Report returns, so the report is read after the refusals.
 */
#include <gtest/gtest.h>

#include "Blocklist.h"
#include "WordAdmission.h"

using namespace LexilinkTools;

TEST(Blocklist, StemsCatchEveryFormAndWholeWordsOnlyThemselves) {
    const WordText english("en");
    Blocklist list;
    // A star leaves that end of the entry open, "!" marks a slur and "+" exempts a word that a
    // stem would catch. Comments and outer spaces are dropped, so the last entry becomes plain
    // "hell". Add returns the entries it could not take, here the one with a star in front only,
    // reported without its star.
    std::vector<std::string> bad = list.Add({"# comment", "piss*", "ass", "*fuck*", "!fag", "!nigger*", "+pissarro",
                                             "*broken", "  hell  # trailing comment"},
                                            english);
    EXPECT_EQ(bad, std::vector<std::string>{"broken"});
    struct Case {
        const char* word;
        bool blocked, slur;
    };
    // PISSARRO begins with the stem "piss" and passes only through its "+" entry. ASSIST and BASS
    // contain "ass", but that entry has no star and so matches the whole word alone. The two slurs
    // are expected to be blocked as well.
    for (const Case& c : {Case{"PISS", true, false}, Case{"PISSED", true, false}, Case{"PISSES", true, false},
                          Case{"PISSARRO", false, false}, Case{"ASS", true, false}, Case{"ASSIST", false, false},
                          Case{"BASS", false, false}, Case{"MOTHERFUCKER", true, false}, Case{"FAG", true, true},
                          Case{"FAGOT", false, false}, Case{"NIGGERS", true, true}, Case{"HELL", true, false},
                          Case{"HELLO", false, false}}) {
        EXPECT_EQ(list.Matches(c.word, english), c.blocked) << c.word;
        EXPECT_EQ(list.IsSlur(c.word, english), c.slur) << c.word;
    }
}

TEST(Blocklist, MatchesInTheWheelsSpelling) {
    // A French entry written with its accents blocks the folded word, and a Russian one written
    // with Е blocks the word written with Ё.
    const WordText french("fr"), russian("ru"), turkish("tr");
    Blocklist fr, ru, tr;
    fr.Add({"!nègre*"}, french);
    ru.Add({"ёбан*"}, russian);
    tr.Add({"amına*"}, turkish);
    // The accent is folded before comparing, so the stem becomes NEGRE and NEGRESSE begins with
    // it.
    EXPECT_TRUE(fr.IsSlur("NEGRESSE", french));
    EXPECT_TRUE(ru.Matches("ЕБАНЫЙ", russian));
    EXPECT_TRUE(ru.Matches("ЁБАНЫЙ", russian));
    // Capitalising by Turkish rules turns the dotless ı of the entry into plain I, which gives
    // AMINA.
    EXPECT_TRUE(tr.Matches("AMINA", turkish));
    EXPECT_FALSE(tr.Matches("AMİN", turkish)) << "dotted and dotless I are different letters";
}

TEST(WordAdmission, RefusesByTheFirstRuleAndCountsEachRule) {
    const WordText hungarian("hu");
    AdmissionLists lists;
    lists.offensive.Add({"kurv*"}, hungarian);
    // The lists overlap on purpose: TOM is both a name and an English word, and KURVA is spelled
    // correctly yet matches the blocked stem. Such words show which rule is asked first.
    lists.reviewed = {"NEK"};
    lists.names = {"LEE", "TOM", "VAN"};
    lists.english = {"THE", "TOM", "HAT"};
    lists.spelled = {"VAN", "HAT", "HÁZ", "KURVA"};
    lists.haveSpelling = true;
    WordAdmission admission(lists, hungarian);
    struct Case {
        const char* word;
        std::optional<AdmissionRule> rule;
    };
    // KURVA is refused although it is in the spelling list, so a correct spelling does not rescue
    // a blocked word. TOM counts as a name, not as foreign, because names are asked first. ÉS is
    // in no list and falls through to the spelling rule.
    for (const Case& c : {Case{"KURVÁK", AdmissionRule::Offensive}, Case{"KURVA", AdmissionRule::Offensive},
                          Case{"NEK", AdmissionRule::Reviewed}, Case{"LEE", AdmissionRule::Name},
                          Case{"TOM", AdmissionRule::Name}, Case{"THE", AdmissionRule::Foreign},
                          Case{"ÉS", AdmissionRule::Unspelled},
                          // A name or an English word that the language's own dictionary has is its word.
                          Case{"VAN", std::nullopt}, Case{"HAT", std::nullopt}, Case{"HÁZ", std::nullopt}})
        EXPECT_EQ(admission.Refuse(c.word), c.rule) << c.word;
    // The report is indexed by the rule's numeric value, so its lines must stay in the order of
    // the enum. Words stand in the order they were refused, and a rule that refused nothing keeps
    // its line with a zero and no brackets.
    const std::vector<std::string> report = admission.Report();
    EXPECT_EQ(report[size_t(AdmissionRule::Offensive)], "offensive: 2 (KURVÁK KURVA)");
    EXPECT_EQ(report[size_t(AdmissionRule::Name)], "name: 2 (LEE TOM)");
    EXPECT_EQ(report[size_t(AdmissionRule::Clipped)], "clipped form: 0");
}

TEST(WordAdmission, GermanNamesAreToldByTheLowerCaseAndUkrainianRussianFormsRefused) {
    // The German dictionary spells BEN and BERLIN capitalised, as it spells nouns; only words it
    // knows in lower case (WILL, "wants") are words where a name is written alike.
    AdmissionLists german;
    german.names = {"BEN", "BERLIN", "WILL", "ROSE"};
    german.spelled = {"BEN", "BERLIN", "HAUS", "WILL", "ROSE"};
    german.haveSpelling = true;
    // Once haveKnown is set, a name needs an entry here to be admitted; being in the spelling list
    // is no longer enough. ROSE is spelled but not known, so it stays a name. HAUS is not a name
    // and needs no entry.
    german.known = {"WILL"};
    german.haveKnown = true;
    const WordAdmission admission(german, WordText("de"));
    EXPECT_EQ(admission.Check("BEN"), AdmissionRule::Name);
    EXPECT_EQ(admission.Check("BERLIN"), AdmissionRule::Name);
    EXPECT_EQ(admission.Check("ROSE"), AdmissionRule::Name);
    EXPECT_EQ(admission.Check("WILL"), std::nullopt);
    EXPECT_EQ(admission.Check("HAUS"), std::nullopt);

    AdmissionLists ukrainian;
    // МНЕ is also in the spelling list below, which shows that the neighbour rule refuses a word
    // even when the dictionary accepts it.
    ukrainian.neighbour = {"МНЕ", "НАДО"};
    ukrainian.spelled = {"МНЕ", "НАДО", "МЕНІ"};
    ukrainian.haveSpelling = true;
    EXPECT_EQ(WordAdmission(ukrainian, WordText("uk")).Check("МНЕ"), AdmissionRule::Neighbour);
    EXPECT_EQ(WordAdmission(ukrainian, WordText("uk")).Check("МЕНІ"), std::nullopt);

    // Azerbaijani has the project's everyday words in place of a spelling dictionary.
    AdmissionLists azerbaijani;
    // With haveSpelling left unset, no word is refused for lacking a spelling entry. ADAM and DOST
    // are rescued by the known list from the name and the foreign rule. ALMA is in both refusing
    // lists and is reported as a name.
    azerbaijani.names = {"ADAM", "ALMA"};
    azerbaijani.english = {"DOST", "TAP", "ALMA"};
    azerbaijani.known = {"ADAM", "DOST"};
    azerbaijani.haveKnown = true;
    const WordAdmission az(azerbaijani, WordText("az"));
    EXPECT_EQ(az.Check("ADAM"), std::nullopt);
    EXPECT_EQ(az.Check("DOST"), std::nullopt);
    EXPECT_EQ(az.Check("ALMA"), AdmissionRule::Name);
    EXPECT_EQ(az.Check("TAP"), AdmissionRule::Foreign);
}
