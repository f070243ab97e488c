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
        folder_ = fs::temp_directory_path() / ("lexilink-validator-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "levels");
        fs::create_directories(folder_ / "daily" / "levels");
    }
    void TearDown() override { fs::remove_all(folder_); }

    void Write(const std::string& name, const std::string& text) {
        std::ofstream(folder_ / name, std::ios::binary) << text;
    }

    bool Reports(const LanguageReport& report, const std::string& part) {
        for (const std::string& p : report.problems)
            if (p.find(part) != std::string::npos) return true;
        return false;
    }

    fs::path folder_;
};

const char* kCatalogue = R"({"language":"EN","wordFile":"words.txt","packs":[
  {"packName":"SUNRISE","color":[1,1,1,1],"categories":[{"displayName":"SUNRISE_LEVEL1","coinsAwarded":100,
   "levelFiles":["levels/0001.json","levels/0002.json","levels/0003.json","levels/0004.json"]}]}]})";

}  // namespace

TEST_F(ContentValidatorFolder, ReportsBrokenWordFileCatalogueAndLevels) {
    Write("words.txt", "CAT\r\nACT\ndog\nCATS\nCATS\n");
    Write("catalogue.json", kCatalogue);
    // A sound level, then one repeating its wheel and id, one with a word missing from the
    // word file, and one that is not JSON.
    Write("levels/0001.json",
          R"({"id":"en-0001","type":1,"letters":"TCA","words":[{"word":"CAT","awardCoins":false},{"word":"ACT","awardCoins":false}]})");
    Write("levels/0002.json",
          R"({"id":"en-0001","type":1,"letters":"ACT","words":[{"word":"CAT","awardCoins":false}]})");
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
    EXPECT_EQ(report.mainLevels, 4);
}

TEST_F(ContentValidatorFolder, ReportsMissingFilesAndUnknownLanguages) {
    LanguageReport missing = ContentValidator::CheckLanguage(folder_.string(), "en");
    EXPECT_TRUE(Reports(missing, "words.txt: missing"));
    LanguageReport unknown = ContentValidator::CheckLanguage(folder_.string(), "xx");
    EXPECT_TRUE(Reports(unknown, "not one of the fourteen"));
}
