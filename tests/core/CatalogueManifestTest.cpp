#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/CatalogueManifest.h"
#include "engine/core/Log.h"

using namespace Lexilink;
namespace fs = std::filesystem;

namespace {

class CatalogueManifestTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("lexilink-manifest-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_ / "levels");
    }
    void TearDown() override { fs::remove_all(dir_); }
    void Write(const fs::path& relative, const std::string& text) {
        std::ofstream(dir_ / relative, std::ios::binary) << text;
    }
    fs::path dir_;
};

}  // namespace

TEST_F(CatalogueManifestTest, ReadsTheTreeAndReadsLevelFilesOnlyWhenUsed) {
    Write("catalogue.json", R"({"language":"EN","wordFile":"words.txt","packs":[
        {"packName":"SUNRISE","color":[0.25,0.5,0.75,1.0],"categories":[
          {"displayName":"SUNRISE_LEVEL1","coinsAwarded":100,"levelFiles":["levels/1.json",null,"levels/3.json"]}]},
        {"packName":"SKY","categories":[]}]})");
    Write("words.txt", "CAT\n");
    Write("levels/1.json", R"({"id":"en-0001"})");
    auto manifest = CatalogueManifest::Load(dir_ / "catalogue.json");
    ASSERT_TRUE(manifest.has_value());
    EXPECT_EQ(manifest->language, "EN");
    ASSERT_EQ(manifest->packInfos.size(), 2u);
    const PackInfo& sunrise = manifest->packInfos[0];
    EXPECT_EQ(sunrise.packName, "SUNRISE");
    EXPECT_EQ(sunrise.color, engine::Color(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_EQ(manifest->packInfos[1].color, engine::Color::White());
    const CategoryInfo& category = sunrise.categoryInfos[0];
    EXPECT_EQ(category.displayName, "SUNRISE_LEVEL1");
    EXPECT_EQ(category.coinsAwarded, 100);
    ASSERT_EQ(category.levelFiles.size(), 3u);
    EXPECT_TRUE(category.levelFiles[1].isNull());

    // Written after loading the manifest: proves the level file is read on first use.
    Write("levels/3.json", R"({"id":"en-0003"})");
    EXPECT_EQ(*category.levelFiles[2].text(), R"({"id":"en-0003"})");
    EXPECT_EQ(*manifest->wordFile.text(), "CAT\n");
}

TEST_F(CatalogueManifestTest, UnreadableOrMalformedManifestIsRefusedWithALogLine) {
    engine::LogCapture log;
    EXPECT_FALSE(CatalogueManifest::Load(dir_ / "missing.json").has_value());
    EXPECT_TRUE(log.Contains("Cannot read catalogue", engine::LogLevel::Error));
    Write("bad.json", "[\"packs\"]");
    EXPECT_FALSE(CatalogueManifest::Load(dir_ / "bad.json").has_value());
    EXPECT_TRUE(log.Contains("is not a JSON object", engine::LogLevel::Error));
}

TEST_F(CatalogueManifestTest, ShippedEnglishCatalogueLoadsWhenPresent) {
    const char* contentDir = std::getenv("LEXILINK_CONTENT_DIR");
    if (!contentDir || !fs::exists(fs::path(contentDir) / "languages/en/catalogue.json"))
        GTEST_SKIP() << "content not built yet";
    auto manifest = CatalogueManifest::Load(fs::path(contentDir) / "languages/en/catalogue.json");
    ASSERT_TRUE(manifest.has_value());
    EXPECT_EQ(manifest->language, "EN");
    EXPECT_FALSE(manifest->packInfos.empty());
    ASSERT_TRUE(manifest->wordFile.text().has_value());
}
