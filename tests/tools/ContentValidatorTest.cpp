/*
 * Runs the content checker over small language folders written to disk for each test. The fixture
 * makes an empty folder tree, a test fills it with a word file, catalogues and levels, and
 * CheckLanguage returns a report whose problems are searched for pieces of text. Such small
 * folders also break the rules on size, so the tests look for the problems they planted and never
 * expect a clean report. The word lists and the English dictionary are optional arguments that
 * switch on further checks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ContentValidator.h"

using namespace LexilinkTools;
namespace fs = std::filesystem;

namespace {

class ContentValidatorFolder : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs that go on at the same time out of each other's folder.
        // Clearing it first removes what a run that broke off under the same id may have left.
        folder_ = fs::temp_directory_path() / ("lexilink-validator-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "levels");
        fs::create_directories(folder_ / "daily" / "levels");
    }
    void TearDown() override { fs::remove_all(folder_); }

    void Write(const std::string& name, const std::string& text) {
        // Binary mode keeps line ends as written on every platform, which the carriage return
        // check depends on. The temporary stream closes at the end of the statement, so the file
        // is complete before the checker reads it.
        std::ofstream(folder_ / name, std::ios::binary) << text;
    }

    // Matches part of a problem's text. For an EXPECT_FALSE a shorter part is stricter: a bare
    // file name rules out every problem that mentions the file.
    bool Reports(const LanguageReport& report, const std::string& part) {
        for (const std::string& p : report.problems)
            if (p.find(part) != std::string::npos) return true;
        return false;
    }

    fs::path folder_;
};

// One pack with four levels, far below the 14 packs and 1020 levels asked for, which the first
// test uses to provoke those two reports.
const char* kCatalogue = R"({"language":"EN","wordFile":"words.txt","packs":[
  {"packName":"SUNRISE","color":[1,1,1,1],"categories":[{"displayName":"SUNRISE_LEVEL1","coinsAwarded":100,
   "levelFiles":["levels/0001.json","levels/0002.json","levels/0003.json","levels/0004.json"]}]}]})";

}  // namespace

TEST_F(ContentValidatorFolder, ReportsBrokenWordFileCatalogueAndLevels) {
    // One problem after another: a carriage return after CAT, ACT sorted behind it, a lower-case
    // word and CATS twice.
    Write("words.txt", "CAT\r\nACT\ndog\nCATS\nCATS\n");
    Write("catalogue.json", kCatalogue);
    // A sound level, then one repeating its wheel and id, one with a word missing from the
    // word file, and one that is not JSON.
    Write("levels/0001.json",
          R"({"id":"en-0001","type":1,"letters":"TCA","words":[{"word":"CAT","awardCoins":false},{"word":"ACT","awardCoins":false}]})");
    // ACT has the same letters as the TCA of the first level, so the wheel counts as repeated
    // whatever the order. The id is reported twice over, as wrong for the second place and as
    // already used.
    Write("levels/0002.json",
          R"({"id":"en-0001","type":1,"letters":"ACT","words":[{"word":"CAT","awardCoins":false}]})");
    // SCAT can be spelled from this wheel, so what is left to report about the word is its absence
    // from the word file.
    Write("levels/0003.json",
          R"({"id":"en-0003","type":1,"letters":"STAC","words":[{"word":"SCAT","awardCoins":false}]})");
    Write("levels/0004.json", "{not json");
    Write("daily/catalogue.json", R"({"language":"EN","wordFile":"words.txt","packs":[]})");

    LanguageReport report = ContentValidator::CheckLanguage(folder_.string(), "en");
    EXPECT_TRUE(Reports(report, "carriage returns"));
    EXPECT_TRUE(Reports(report, "\"dog\" is not an upper-cased word"));
    EXPECT_TRUE(Reports(report, "out of order or repeated"));
    EXPECT_TRUE(Reports(report, "id \"en-0001\" should be \"en-0002\""));
    EXPECT_TRUE(Reports(report, "id \"en-0001\" is used twice"));
    EXPECT_TRUE(Reports(report, "wheel letters repeat"));
    EXPECT_TRUE(Reports(report, "\"SCAT\" is not in the word file"));
    EXPECT_TRUE(Reports(report, "levels/0004.json: not a JSON object"));
    EXPECT_TRUE(Reports(report, "has 1 packs, not 14"));
    EXPECT_TRUE(Reports(report, "not 1020 to 2200"));
    EXPECT_TRUE(Reports(report, "wordFile is \"words.txt\""));  // the daily one must point up a folder
    EXPECT_TRUE(Reports(report, "fewer than 365"));
    // The level that is not JSON is counted too: the total follows the catalogue's list.
    EXPECT_EQ(report.mainLevels, 4);
}

TEST_F(ContentValidatorFolder, ReportsMissingFilesAndUnknownLanguages) {
    // SetUp makes only folders, so the word file is missing here.
    LanguageReport missing = ContentValidator::CheckLanguage(folder_.string(), "en");
    EXPECT_TRUE(Reports(missing, "words.txt: missing"));
    LanguageReport unknown = ContentValidator::CheckLanguage(folder_.string(), "xx");
    EXPECT_TRUE(Reports(unknown, "not one of the fourteen"));
}

TEST_F(ContentValidatorFolder, HoldsLevelWordsToTheBlockListsNamesAndFullLengthRule) {
    fs::create_directories(folder_ / "tools" / "blocklists");
    fs::create_directories(folder_ / "tools" / "wordlists");
    // The starred entry matches by its beginning and so catches PISSED in a level. The entry with
    // the exclamation mark is a slur, which is reported in the word file itself.
    Write("tools/blocklists/en.txt", "piss*\n!fag\n");
    Write("tools/wordlists/names.txt", "CHARLIE\n");
    Write("tools/wordlists/en-spelled.txt", "PISSED\nPLANETS\nPLANET\n");
    // Left empty so that no level word can be reported as English.
    Write("english.txt", "");
    Write("words.txt", "CHARLIE\nFAG\nPISSED\nPLANET\nPLANETS\n");
    Write("catalogue.json", kCatalogue);
    // PLANET uses six of the seven letters. PLANETS would use them all and is in the word file,
    // but the level doesn't list it, and only listed words count.
    Write("levels/0001.json",
          R"({"id":"en-0001","type":1,"letters":"SPLANET","words":[{"word":"PLANET","awardCoins":false}]})");
    Write("levels/0002.json",
          R"({"id":"en-0002","type":1,"letters":"PISSDE","words":[{"word":"PISSED","awardCoins":false}]})");
    Write("levels/0003.json",
          R"({"id":"en-0003","type":1,"letters":"ELIRACH","words":[{"word":"CHARLIE","awardCoins":false}]})");
    // The X makes eight letters, so even PLANETS with its seven falls short.
    Write("levels/0004.json",
          R"({"id":"en-0004","type":1,"letters":"TSNPLEAX","words":[{"word":"PLANETS","awardCoins":false}]})");

    LanguageReport report = ContentValidator::CheckLanguage(folder_.string(), "en", (folder_ / "tools").string(),
                                                            (folder_ / "english.txt").string());
    EXPECT_TRUE(Reports(report, "words.txt:2: \"FAG\" is a slur"));
    EXPECT_TRUE(Reports(report, "levels/0001.json: no level word uses all 7 letters"));
    EXPECT_TRUE(Reports(report, "levels/0002.json: \"PISSED\" is offensive"));
    EXPECT_TRUE(Reports(report, "levels/0003.json: \"CHARLIE\" is a name"));
    EXPECT_TRUE(Reports(report, "levels/0004.json: no level word uses all 8 letters"));
    EXPECT_FALSE(Reports(report, "levels/0003.json: no level word")) << "CHARLIE uses all seven letters";

    // Without the lists only what the content itself shows is checked.
    LanguageReport plain = ContentValidator::CheckLanguage(folder_.string(), "en");
    // PISSED is still in the level, but without the block list nothing marks it.
    EXPECT_FALSE(Reports(plain, "is offensive"));
    EXPECT_TRUE(Reports(plain, "levels/0001.json: no level word uses all 7 letters"));
}

TEST_F(ContentValidatorFolder, FindsLettersTheLanguageFoldsAndEnglishWordsItsDictionaryLacks) {
    fs::create_directories(folder_ / "tools" / "blocklists");
    fs::create_directories(folder_ / "tools" / "wordlists");
    Write("tools/blocklists/fr.txt", "");
    Write("tools/wordlists/names.txt", "");
    // The language's dictionary holds folded spellings. OUT is missing here and present in
    // english.txt, so it is reported; THE is in both, so it passes.
    Write("tools/wordlists/fr-spelled.txt", "CAFE\nTHE\n");
    Write("english.txt", "OUT\nTHE\n");
    // CAFÉ is listed here too, so the level's word is reported for its accent and not as missing.
    Write("words.txt", "CAFE\nCAFÉ\nOUT\nTHE\n");
    Write("catalogue.json",
          R"({"language":"FR","wordFile":"words.txt","packs":[{"packName":"LEVER DU SOLEIL","color":[1,1,1,1],
              "categories":[{"displayName":"LEVERDUSOLEIL_LEVEL1","coinsAwarded":100,
              "levelFiles":["levels/0001.json","levels/0002.json","levels/0003.json"]}]}]})");
    Write("levels/0001.json",
          R"({"id":"fr-0001","type":1,"letters":"ÉFAC","words":[{"word":"CAFÉ","awardCoins":false}]})");
    Write("levels/0002.json", R"({"id":"fr-0002","type":1,"letters":"TOU","words":[{"word":"OUT","awardCoins":false}]})");
    Write("levels/0003.json", R"({"id":"fr-0003","type":1,"letters":"HET","words":[{"word":"THE","awardCoins":false}]})");

    LanguageReport report = ContentValidator::CheckLanguage(folder_.string(), "fr", (folder_ / "tools").string(),
                                                            (folder_ / "english.txt").string());
    EXPECT_TRUE(Reports(report, "\"CAFÉ\" is not an upper-cased word"));
    EXPECT_TRUE(Reports(report, "levels/0001.json: wheel \"ÉFAC\" is not folded"));
    EXPECT_TRUE(Reports(report, "levels/0001.json: \"CAFÉ\" is not folded"));
    EXPECT_TRUE(Reports(report, "levels/0002.json: \"OUT\" is English and not in the language's dictionary"));
    EXPECT_FALSE(Reports(report, "levels/0003.json")) << "the French dictionary has THE (thé)";
}
