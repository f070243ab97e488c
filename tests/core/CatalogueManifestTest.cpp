/*
 * Checks how catalogue JSON becomes a CatalogueManifest, a tree of packs, categories and level
 * files whose text is fetched on demand. The first tests write files into a temporary folder and
 * go through Load, both for good input and for input it must refuse. The last test hands strings
 * straight to Parse and compares the outcome with ReadWithTree, a plain second reader that walks
 * the fully parsed JSON. Describe turns each result and its log lines into text, so a difference
 * in a value, a count or a message shows up as unequal strings. Shipped catalogues join in when
 * LEXILINK_CONTENT_DIR points to them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/CatalogueManifest.h"
#include "engine/core/Log.h"
#include "engine/platform/Json.h"

using namespace Lexilink;
namespace fs = std::filesystem;

namespace {

// Gives each test a folder of its own that exists before the body runs and is deleted after it.
// Level files are read late, so their text has to be asked for before TearDown.
class CatalogueManifestTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so tests of this fixture do not write into each
        // other's folder.
        dir_ = fs::temp_directory_path() / ("lexilink-manifest-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The levels folder is made here because an output stream creates files but not missing
        // directories.
        fs::create_directories(dir_ / "levels");
    }
    void TearDown() override { fs::remove_all(dir_); }
    void Write(const fs::path& relative, const std::string& text) {
        // The stream is a temporary that is flushed and closed at the end of the statement, so the
        // file is complete when Write returns. Binary mode keeps line ends as written, which the
        // comparison with \"CAT\\n\" needs on Windows.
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
    // levels/3.json does not exist yet at this point. Load must succeed all the same, since it
    // just records where the files are.
    auto manifest = CatalogueManifest::Load(dir_ / "catalogue.json");
    ASSERT_TRUE(manifest.has_value());
    EXPECT_EQ(manifest->language, "EN");
    ASSERT_EQ(manifest->packInfos.size(), 2u);
    const PackInfo& sunrise = manifest->packInfos[0];
    EXPECT_EQ(sunrise.packName, "SUNRISE");
    EXPECT_EQ(sunrise.color, engine::Color(0.25f, 0.5f, 0.75f, 1.0f));
    // SKY names no colour, so this is the default.
    EXPECT_EQ(manifest->packInfos[1].color, engine::Color::White());
    const CategoryInfo& category = sunrise.categoryInfos[0];
    EXPECT_EQ(category.displayName, "SUNRISE_LEVEL1");
    EXPECT_EQ(category.coinsAwarded, 100);
    // The null entry keeps its place as a null asset. Dropping it would move levels/3.json from
    // index 2 to 1 and shift every level after a gap.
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
    // Valid JSON of the wrong kind: it gets past the parser and must be stopped by the check for
    // an object. The missing file above fails earlier, at reading, with a message of its own.
    Write("bad.json", "[\"packs\"]");
    EXPECT_FALSE(CatalogueManifest::Load(dir_ / "bad.json").has_value());
    EXPECT_TRUE(log.Contains("is not a JSON object", engine::LogLevel::Error));
}

TEST_F(CatalogueManifestTest, ShippedEnglishCatalogueLoadsWhenPresent) {
    const char* contentDir = std::getenv("LEXILINK_CONTENT_DIR");
    // The null test comes first because a path cannot be built from a null pointer. GTEST_SKIP
    // leaves the test body, so the lines below run just when the catalogue is there.
    if (!contentDir || !fs::exists(fs::path(contentDir) / "languages/en/catalogue.json"))
        GTEST_SKIP() << "content not built yet";
    auto manifest = CatalogueManifest::Load(fs::path(contentDir) / "languages/en/catalogue.json");
    ASSERT_TRUE(manifest.has_value());
    EXPECT_EQ(manifest->language, "EN");
    EXPECT_FALSE(manifest->packInfos.empty());
    ASSERT_TRUE(manifest->wordFile.text().has_value());
}

namespace {

// The catalogue as a whole tree read it, member by member with the tree readers' defaults: the
// reference the streaming reader must agree with, log lines included.
std::optional<CatalogueManifest> ReadWithTree(const std::string& text, const fs::path& base, const std::string& name) {
    // Two ways lead to no manifest, text that does not parse and a root that is not an object.
    // Each has its own log line, and Describe compares those too.
    auto root = engine::Json::Parse(text, name);
    if (!root) {
        engine::Log::Error("[CatalogueManifest] " + name + " cannot be parsed");
        return std::nullopt;
    }
    if (!root->is_object()) {
        engine::Log::Error("[CatalogueManifest] " + name + " is not a JSON object");
        return std::nullopt;
    }
    CatalogueManifest manifest;
    manifest.language = engine::Json::GetString(*root, "language");
    const std::string wordFile = engine::Json::GetString(*root, "wordFile");
    // A missing word file is logged as an error but does not refuse the catalogue; the asset stays
    // null and reading goes on.
    if (wordFile.empty()) engine::Log::Error("[CatalogueManifest] " + name + " names no \"wordFile\"");
    else manifest.wordFile = TextAsset::FromFile(base / wordFile);
    for (const auto& pack : engine::Json::GetArray(*root, "packs")) {
        // The pack is added before anything about the entry is checked, so an entry such as 5 or
        // null still yields a pack with defaults and the count matches the JSON array. The
        // reference stays valid because packInfos does not grow again until the next round.
        PackInfo& info = manifest.packInfos.emplace_back();
        info.packName = engine::Json::GetString(pack, "packName");
        if (auto it = pack.find("color"); it != pack.end()) {
            // A colour that is present but unusable, null included, is warned about and leaves the
            // default. A pack without the member stays silent.
            if (!it->is_array() || it->size() < 3) {
                engine::Log::Warning("[CatalogueManifest] " + name + ", pack \"" + info.packName +
                                     "\": \"color\" is not [r,g,b,a]; white is used");
            } else {
                // A missing or non-numeric channel counts as 1: [0.1, 0.2, 0.3] gets alpha 1, and
                // [0, \"x\", [2], 0.5] becomes 0, 1, 1, 0.5.
                auto channel = [&](size_t i) { return i < it->size() && (*it)[i].is_number() ? (*it)[i].get<float>() : 1.0f; };
                info.color = {channel(0), channel(1), channel(2), channel(3)};
            }
        }
        for (const auto& category : engine::Json::GetArray(pack, "categories")) {
            CategoryInfo& cat = info.categoryInfos.emplace_back();
            cat.displayName = engine::Json::GetString(category, "displayName");
            cat.coinsAwarded = engine::Json::GetInt(category, "coinsAwarded");
            for (const auto& file : engine::Json::GetArray(category, "levelFiles")) {
                // Empty strings and values of other kinds become null assets to hold their
                // position. The seven entries of the \"ordinary\" case give seven assets, of which
                // the first and last have a name.
                if (file.is_string() && !file.get_ref<const std::string&>().empty())
                    cat.levelFiles.push_back(TextAsset::FromFile(base.string(), file.get_ref<const std::string&>()));
                else
                    cat.levelFiles.emplace_back();
            }
        }
    }
    return manifest;
}

// Everything a manifest holds, and the log lines reading it wrote, as text to compare.
std::string Describe(const std::optional<CatalogueManifest>& manifest, const engine::LogCapture& log) {
    std::string out;
    // Log lines are written ahead of the early return below, so two refusals are equal only if
    // they also logged the same.
    for (const auto& entry : log.entries()) out += "log " + std::to_string(static_cast<int>(entry.level)) + " " + entry.message + "\n";
    if (!manifest) return out + "none\n";
    out += "language " + manifest->language + "\nwords " + (manifest->wordFile.isNull() ? "-" : manifest->wordFile.name()) + "\n";
    for (const PackInfo& pack : manifest->packInfos) {
        out += "pack " + pack.packName + " " + std::to_string(pack.color.r) + "," + std::to_string(pack.color.g) + "," +
               std::to_string(pack.color.b) + "," + std::to_string(pack.color.a) + "\n";
        for (const CategoryInfo& category : pack.categoryInfos) {
            out += " category " + category.displayName + " " + std::to_string(category.coinsAwarded) + ":";
            // Files are compared by name and their text is not fetched, so the level files named
            // in the cases need not exist. A dash marks a null asset.
            for (const TextAsset& file : category.levelFiles) out += " " + (file.isNull() ? std::string("-") : file.name());
            out += "\n";
        }
    }
    return out;
}

}  // namespace

TEST_F(CatalogueManifestTest, ReadsEveryCatalogueAsTheWholeTreeWould) {
    // The streaming reader meets members one at a time, so the hard cases are those where a later
    // value must undo an earlier one. In the repeated case the second \"packs\" replaces pack X,
    // the name ends as Z, the colour falls back to white with a warning because its last value is
    // an object, and the last \"levelFiles\" leaves just 2.json. Where \"packs\" is repeated as 5,
    // pack A must vanish. For odd values such as 99999999999 coins no result is written down; the
    // tree reader's answer is the expected one.
    std::vector<std::pair<std::string, std::string>> cases = {
        {"ordinary", R"({"language":"EN","wordFile":"w.txt","packs":[{"packName":"A","color":[0.1,0.2,0.3],"categories":[
            {"displayName":"A_LEVEL1","coinsAwarded":100,"levelFiles":["l/1.json","",null,7,["x"],{"y":1},"l/2.json"]}]}]})"},
        {"members in any order, unknown ones skipped", R"({"packs":[{"categories":[{"levelFiles":["a.json"],"extra":{"deep":[[1]]},
            "coinsAwarded":"25","displayName":"D"}],"color":[1,0,0,0.5],"packName":"P"}],"x":[{}],"wordFile":"w.txt","language":"TR"})"},
        {"repeated members count as the last", R"({"language":"A","language":"B","wordFile":"w.txt","packs":[{"packName":"X"}],
            "packs":[{"packName":"Y","packName":"Z","color":[0,0,0],"color":{"r":1},"categories":[{"displayName":"C"}],
            "categories":[{"levelFiles":["1.json"],"levelFiles":["2.json"]}]}]})"},
        {"a repeated list whose last value is not a list", R"({"wordFile":"w","packs":[{"packName":"A"}],"packs":5})"},
        {"repeated members inside whose last values are scalars", R"({"wordFile":"w","packs":[{"packName":"A",
            "categories":[{"levelFiles":["1.json"],"levelFiles":null,"displayName":"N","displayName":{}}],"color":[1,1,1],
            "color":5},{"packName":"B","categories":[{}],"categories":"none"}]})"},
        {"wrong kinds read as defaults", R"({"language":7,"wordFile":true,"packs":[5,"pack",null,[1],{"packName":1.5,
            "color":"red","categories":{"a":1}},{"packName":{"n":1},"color":[0,"x",[2],0.5],"categories":[3,{"displayName":[1],
            "coinsAwarded":1.5,"levelFiles":"a.json"},{"coinsAwarded":99999999999}]}]})"},
        {"no packs, no word file", R"({"language":"EN","packs":{"a":[]}})"},
        {"colour too short", R"({"wordFile":"w","packs":[{"packName":"S","color":[1,1]},{"packName":"T","color":null}]})"},
        {"not an object", R"(["packs"])"},
        {"a scalar", "42"},
        {"empty", ""},
        {"broken", R"({"language":"EN","packs":[{"packName":"A")"},
        {"trailing text", R"({"language":"EN"} x)"},
        {"too deep", std::string(100, '[') + std::string(100, ']')},
    };
    // Real catalogues are added as further cases, labelled by language folder and file. One that
    // cannot be opened is passed over, so a language without a daily catalogue is no failure.
    const char* contentDir = std::getenv("LEXILINK_CONTENT_DIR");
    if (contentDir && fs::exists(fs::path(contentDir) / "languages"))
        for (const auto& language : fs::directory_iterator(fs::path(contentDir) / "languages"))
            for (const char* file : {"catalogue.json", "daily/catalogue.json"})
                if (std::ifstream in(language.path() / file); in)
                    cases.emplace_back(language.path().filename().string() + "/" + file,
                                       std::string((std::istreambuf_iterator<char>(in)), {}));
    for (const auto& [label, text] : cases) {
        std::string streamed, tree;
        {
            // Each reader runs in a block with its own capture, which ends before the next begins,
            // so neither sees the other's lines. Describe takes the capture by reference and reads
            // it in its body, after Parse has returned, so the lines Parse logged are included.
            engine::LogCapture log;
            streamed = Describe(CatalogueManifest::Parse(text, dir_, "catalogue.json"), log);
        }
        {
            engine::LogCapture log;
            // Base folder and name are the same as for Parse, since both end up in the compared
            // text: the base in asset names, the name in log messages.
            tree = Describe(ReadWithTree(text, dir_, "catalogue.json"), log);
        }
        // An EXPECT lets the remaining cases run after a mismatch, and the label tells which input
        // caused it.
        EXPECT_EQ(streamed, tree) << label;
    }
}
