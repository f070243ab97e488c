/*
 * Tests a key-value store of integers and strings kept in one JSON file, from plain round trips to
 * damaged files and failing writes. Most cases write through one Preferences object and read back
 * through another on the same path, so the values must have gone through the file. Damage is made
 * by overwriting that file directly, after which a new store moves it aside and falls back on the
 * copy kept from the save before, or starts empty. Warnings and errors are read through a
 * LogCapture, which has to exist before the store whose constructor logs them.
 */
#include "engine/platform/Preferences.h"

#include <sys/resource.h>

#include <algorithm>
#include <csignal>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Json.h"
#include "tests/engine/platform/TempDir.h"

namespace engine {
namespace {

// GoogleTest builds a new fixture for each test, so each starts with an empty directory.
class PreferencesTest : public ::testing::Test {
protected:
    testing::TempDir dir;
    // Initialised from dir, so it must stay declared after it.
    std::filesystem::path file = dir / "prefs.json";

    // Returns bare file names. They are sorted because directory iteration has no defined order,
    // and the tests compare the whole list.
    std::vector<std::filesystem::path> FilesInDir() const {
        std::vector<std::filesystem::path> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(PreferencesTest, ValuesKeepTheirTypeAcrossASaveAndReload) {
    {
        Preferences prefs(file);
        prefs.SetInt("Coins", 120);
        // The smallest 32-bit int is written as a subtraction because 2147483648 does not fit an
        // int before the minus is applied.
        prefs.SetInt("Negative", -2147483647 - 1);
        prefs.SetString("Language", "L\xC4\xB0");
        prefs.SetString("Digits", "42");
        ASSERT_TRUE(prefs.Save());
    }
    Preferences prefs(file);
    EXPECT_EQ(prefs.GetInt("Coins"), 120);
    EXPECT_EQ(prefs.GetInt("Negative"), -2147483647 - 1);
    EXPECT_EQ(prefs.GetString("Language"), "L\xC4\xB0");
    // A key holding the other type reads as the default.
    EXPECT_EQ(prefs.GetInt("Digits", 7), 7);
    EXPECT_EQ(prefs.GetString("Coins", "none"), "none");
    EXPECT_EQ(prefs.GetInt("Missing", 500), 500);
    // Keys come back in alphabetical order, not in the order they were set.
    EXPECT_EQ(prefs.Keys(), (std::vector<std::string>{"Coins", "Digits", "Language", "Negative"}));
}

TEST_F(PreferencesTest, SettingAKeyToTheOtherTypeReplacesIt) {
    Preferences prefs(file);
    prefs.SetInt("k", 1);
    prefs.SetString("k", "one");
    EXPECT_EQ(prefs.GetString("k"), "one");
    EXPECT_EQ(prefs.GetInt("k", -1), -1);
    prefs.SetInt("k", 2);
    EXPECT_EQ(prefs.GetInt("k"), 2);
}

TEST_F(PreferencesTest, DeleteKeyAndDeleteAllReachTheFile) {
    {
        Preferences prefs(file);
        prefs.SetInt("a", 1);
        prefs.SetInt("b", 2);
        // Saving both keys first means the deletion below has to remove "a" from a file that
        // already holds it.
        prefs.Save();
        prefs.DeleteKey("a");
        EXPECT_FALSE(prefs.HasKey("a"));
        EXPECT_TRUE(prefs.HasKey("b"));
        prefs.Save();
    }
    {
        Preferences prefs(file);
        EXPECT_FALSE(prefs.HasKey("a"));
        EXPECT_EQ(prefs.GetInt("b"), 2);
        prefs.DeleteAll();
        prefs.Save();
    }
    EXPECT_TRUE(Preferences(file).Keys().empty());
}

TEST_F(PreferencesTest, UnsavedChangesAreWrittenWhenTheStoreGoesAway) {
    { Preferences(file).SetInt("Coins", 9); }
    EXPECT_EQ(Preferences(file).GetInt("Coins"), 9);
}

TEST_F(PreferencesTest, SavingLeavesOnlyTheFileAndItIsPlainJson) {
    Preferences prefs(file);
    prefs.SetInt("Coins", 3);
    prefs.SetString("name", "a\"b");
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(FilesInDir(), std::vector<std::filesystem::path>{"prefs.json"});
    auto root = Json::Parse(*Files::ReadText(file));
    ASSERT_TRUE(root.has_value());
    EXPECT_EQ((*root)["Coins"], 3);
    EXPECT_EQ((*root)["name"], "a\"b");
}

TEST_F(PreferencesTest, CorruptFileIsMovedAsideAndTheStoreStartsEmpty) {
    // Four kinds of damage: an object cut short, valid JSON that is not an object, an empty file,
    // and bytes that are not JSON.
    const char* corruptions[] = {"{\"Coins\": 12", "[1,2,3]", "", "\x01\x02garbage"};
    for (const char* content : corruptions) {
        // Clearing the directory each round removes the files of the round before, which would
        // upset the count of two at the end of the loop.
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        ASSERT_TRUE(Files::WriteTextAtomic(file, content));
        LogCapture log;
        Preferences prefs(file);
        EXPECT_TRUE(prefs.Keys().empty()) << content;
        ASSERT_FALSE(prefs.movedAsideFile().empty()) << content;
        EXPECT_TRUE(log.Contains("moved it to " + prefs.movedAsideFile().string(), LogLevel::Warning));
        EXPECT_EQ(Files::ReadText(prefs.movedAsideFile()), content);
        EXPECT_FALSE(Files::Exists(file));
        // Calling rfind with position 0 tests for a prefix; what follows the last dash is left
        // open.
        EXPECT_EQ(prefs.movedAsideFile().filename().string().rfind("prefs.json.corrupt-", 0), 0u);

        // The next save writes a new file beside the kept one.
        prefs.SetInt("Coins", 1);
        ASSERT_TRUE(prefs.Save());
        // The two are the new prefs.json and the file moved aside. No .bak appears, because there
        // was no file in place for the save to replace.
        EXPECT_EQ(FilesInDir().size(), 2u);
    }
}

TEST_F(PreferencesTest, EachSaveKeepsTheFileItReplacesAsTheLastGoodCopy) {
    Preferences prefs(file);
    prefs.SetString("Device_UniqueIdentifier", "device-1");
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(FilesInDir(), std::vector<std::filesystem::path>{"prefs.json"}) << "nothing to keep before the first file";
    const std::string first = *Files::ReadText(file);
    prefs.SetInt("Coins", 700);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(FilesInDir(), (std::vector<std::filesystem::path>{"prefs.json", "prefs.json.bak"}));
    // The copy lags one save behind: after the second save it holds the first file, and after the
    // third it holds the second, byte for byte.
    EXPECT_EQ(Files::ReadText(prefs.lastGoodFile()), first);
    const std::string second = *Files::ReadText(file);
    prefs.SetInt("Coins", 650);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(Files::ReadText(prefs.lastGoodFile()), second);
}

// Three saves leave Coins at 720 in the file and 700 in the .bak copy, which also holds the three
// values set earlier. That makes the four restored values expected in the log.
TEST_F(PreferencesTest, ACorruptFileIsRestoredFromTheLastGoodCopyAndCostsOnlyTheLastSave) {
    {
        Preferences prefs(file);
        prefs.SetString("Language", "EN");
        prefs.SetString("Device_UniqueIdentifier", "device-1");
        prefs.SetInt("DailyBonus_Day", 3);
        ASSERT_TRUE(prefs.Save());
        prefs.SetInt("Coins", 700);
        ASSERT_TRUE(prefs.Save());
        prefs.SetInt("Coins", 720);  // the last save, which the corruption costs
        ASSERT_TRUE(prefs.Save());
    }
    // The directory is not cleared between rounds, so each round depends on the one before having
    // left a good copy with 700 coins.
    for (const char* corruption : {"{\"Coins\": 72", "", "[1]"}) {
        SCOPED_TRACE(corruption);
        ASSERT_TRUE(Files::WriteTextAtomic(file, corruption));
        LogCapture log;
        Preferences prefs(file);
        EXPECT_TRUE(prefs.restoredFromLastGood());
        EXPECT_EQ(prefs.GetString("Language"), "EN");
        EXPECT_EQ(prefs.GetString("Device_UniqueIdentifier"), "device-1");
        EXPECT_EQ(prefs.GetInt("DailyBonus_Day"), 3);
        EXPECT_EQ(prefs.GetInt("Coins"), 700);
        EXPECT_EQ(Files::ReadText(prefs.movedAsideFile()), corruption) << "the broken file is kept aside";
        EXPECT_TRUE(log.Contains("Restored 4 values from the last good copy", LogLevel::Warning));
        // Written back at once, and the copy is not replaced by the broken file.
        ASSERT_TRUE(prefs.Save());
        EXPECT_EQ(Preferences(file).GetInt("Coins"), 700);
        // Opening the copy as a store of its own shows that it still parses and was not
        // overwritten with the damaged text.
        EXPECT_EQ(Preferences(prefs.lastGoodFile()).GetInt("Coins"), 700);
    }
}

TEST_F(PreferencesTest, WithoutAUsableLastGoodCopyACorruptFileStartsEmpty) {
    ASSERT_TRUE(Files::WriteTextAtomic(file, "{broken"));
    {
        LogCapture log;
        Preferences prefs(file);
        EXPECT_TRUE(prefs.Keys().empty());
        EXPECT_TRUE(log.Contains("No last good copy", LogLevel::Warning));
    }
    // The first store has already dealt with the broken file, so it is written again, this time
    // beside a copy that is damaged as well.
    ASSERT_TRUE(Files::WriteTextAtomic(file, "{broken"));
    ASSERT_TRUE(Files::WriteTextAtomic(dir / "prefs.json.bak", "{broken too"));
    LogCapture log;
    Preferences prefs(file);
    EXPECT_TRUE(prefs.Keys().empty());
    EXPECT_FALSE(prefs.restoredFromLastGood());
    EXPECT_TRUE(log.Contains("is unusable too", LogLevel::Error));
}

TEST_F(PreferencesTest, RepeatedCorruptionNeverOverwritesAnEarlierCopy) {
    std::vector<std::filesystem::path> aside;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Files::WriteTextAtomic(file, "broken " + std::to_string(i)));
        LogCapture log;
        // Each temporary store moves the file away, which clears the path for the next round. The
        // rounds follow one another at once, so a name made from the time in seconds alone could
        // repeat.
        aside.push_back(Preferences(file).movedAsideFile());
    }
    std::sort(aside.begin(), aside.end());
    // std::unique drops only neighbouring duplicates, hence the sort before it. It returns the end
    // iterator when there was nothing to drop.
    EXPECT_EQ(std::unique(aside.begin(), aside.end()), aside.end());
    for (const auto& path : aside) EXPECT_TRUE(Files::Exists(path));
}

TEST_F(PreferencesTest, CorruptFileThatCannotBeMovedAsideIsNeverWrittenOver) {
    // Long enough that the moved-aside name is too long for the file system, while the
    // temporary file of a save still fits.
    const std::filesystem::path longFile = dir / (std::string(230, 'p') + ".json");
    ASSERT_TRUE(Files::WriteTextAtomic(longFile, "{broken"));
    LogCapture log;
    Preferences prefs(longFile);
    EXPECT_TRUE(log.Contains("could not be moved aside", LogLevel::Error));
    EXPECT_TRUE(prefs.movedAsideFile().empty());
    prefs.SetInt("Coins", 5);
    // The damaged file is still in place and is the sole copy of its data, so Save() refuses and
    // leaves it as it was.
    EXPECT_FALSE(prefs.Save());
    EXPECT_EQ(Files::ReadText(longFile), "{broken");
}

TEST_F(PreferencesTest, ValuesOfOtherTypesAreDroppedButTheOriginalIsKept) {
    // A fraction, a boolean and a number above 2147483647 are the three values the store cannot
    // hold as an int or a string.
    const std::string content = R"({"Coins":5,"ratio":0.5,"flag":true,"huge":99999999999,"Language":"TR"})";
    ASSERT_TRUE(Files::WriteTextAtomic(file, content));
    LogCapture log;
    Preferences prefs(file);
    EXPECT_EQ(prefs.Keys(), (std::vector<std::string>{"Coins", "Language"}));
    EXPECT_TRUE(log.Contains("Ignoring \"ratio\"", LogLevel::Warning));
    EXPECT_EQ(Files::ReadText(prefs.movedAsideFile()), content);
    // The two values kept are not yet on disk in their reduced form, so the store counts as
    // changed straight after loading.
    EXPECT_TRUE(prefs.hasUnsavedChanges());
}

// Files may not grow past a few hundred bytes while it lives, so writes fail even for root.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // Exceeding the limit raises SIGXFSZ, which ends the process by default. With the signal
        // ignored, the write call fails with an error instead.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        // Lowering just the soft limit lets the destructor raise it again without special rights,
        // since the hard limit stays where it was.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit is lifted before the signal handler returns, so no write can meet the low limit
    // with the default action in force.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    // The limits and the handler found at construction, held so that the destructor can put both
    // back.
    rlimit previous_{};
    void (*previousHandler_)(int);
};

TEST_F(PreferencesTest, FailedWriteIsLoggedOnceAndKeepsTheOldFile) {
    Preferences prefs(file);
    prefs.SetInt("Coins", 1);
    ASSERT_TRUE(prefs.Save());
    const std::string before = *Files::ReadText(file);
    {
        FileSizeLimit limit(256);
        LogCapture log;
        // 4096 characters cannot fit in 256 bytes. The value stays in the store, so the second
        // save fails as well, though the log gains no second error.
        prefs.SetString("notes", std::string(4096, 'x'));
        EXPECT_FALSE(prefs.Save());
        prefs.SetInt("Coins", 3);
        EXPECT_FALSE(prefs.Save());
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains("Writing " + file.string() + " failed", LogLevel::Error));
    }
    EXPECT_TRUE(prefs.hasUnsavedChanges());
    EXPECT_EQ(Files::ReadText(file), before);
    // Neither a temporary file nor a .bak is left behind by the failed saves.
    EXPECT_EQ(FilesInDir(), std::vector<std::filesystem::path>{"prefs.json"});

    // With the limit gone the same store saves everything it still holds, including the 3 coins
    // set while writing was failing.
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(Preferences(file).GetInt("Coins"), 3);
}

}  // namespace
}  // namespace engine
