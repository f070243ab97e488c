/*
 * Writes real files in temporary directories and checks how the data and content directories are
 * chosen. An atomic write is judged by what it leaves behind: the exact bytes, no stray file
 * beside them, and one call to the observer. The directory tests steer the choice through
 * environment variables. These belong to the whole process, as the observer does, so each test
 * puts back what it changed.
 */
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "tests/engine/platform/TempDir.h"

namespace engine {
namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    // A null value removes the variable for the scope, while an empty string sets it to nothing;
    // the two are different cases for the code under test.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied before the change, since setenv may overwrite the storage getenv points into. A
        // variable that was not set leaves old_ empty, and the destructor then removes it again.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name has to outlive this object, as a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(Files, ReadsBackExactlyWhatWasWritten) {
    testing::TempDir dir;
    // The length is given because the text holds a zero byte, where the plain constructor would
    // stop. The 14 bytes are 4 + 2 + 1 + 6 characters and the literal's closing zero.
    const std::string text = std::string("line\r\n\0binary", 14) + "ğ";
    ASSERT_TRUE(Files::WriteTextAtomic(dir / "save.json", text));
    EXPECT_EQ(Files::ReadText(dir / "save.json"), text);
    // Shorter than the text before, so any rest of the old content would show.
    ASSERT_TRUE(Files::WriteTextAtomic(dir / "save.json", "short"));
    EXPECT_EQ(Files::ReadText(dir / "save.json"), "short");
    ASSERT_TRUE(Files::WriteTextAtomic(dir / "save.json", ""));
    EXPECT_EQ(Files::ReadText(dir / "save.json"), "");
    std::string large(3 << 20, '\0');
    // A pattern of 251 values does not line up with blocks whose size is a power of two, so a lost
    // or repeated block changes the text.
    for (size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i % 251);
    ASSERT_TRUE(Files::WriteTextAtomic(dir / "save.json", large));
    EXPECT_EQ(Files::ReadText(dir / "save.json"), large);
    // After four writes the directory holds just save.json; no temporary file is left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(Files, MissingFileAndFailedWriteAreLoggedAndReported) {
    testing::TempDir dir;
    LogCapture log;
    EXPECT_FALSE(Files::ReadText(dir / "absent.json").has_value());
    EXPECT_TRUE(log.Contains("absent.json", LogLevel::Warning));
    EXPECT_FALSE(Files::Exists(dir / "absent.json"));
    // A directory gives no value at all, which differs from the empty text of an empty file.
    EXPECT_FALSE(Files::ReadText(dir.path()).has_value());

    EXPECT_FALSE(Files::WriteTextAtomic(dir / "no-such-dir" / "save.json", "x"));
    EXPECT_TRUE(log.Contains("Writing", LogLevel::Error));
    // A directory in the way of the target is not replaced.
    std::filesystem::create_directories(dir / "taken" / "inner");
    EXPECT_FALSE(Files::WriteTextAtomic(dir / "taken", "x"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "taken" / "inner"));
    // Only "taken" is there, so the failed writes left nothing behind either.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// The observer lambda captures nothing and reaches its list through this function. The list lives
// as long as the process, which is why the test clears it first.
std::vector<std::filesystem::path>& ObservedWrites() {
    static std::vector<std::filesystem::path> writes;
    return writes;
}

TEST(Files, TheObserverHearsOfEachCompletedAtomicWriteOnly) {
    testing::TempDir dir;
    ObservedWrites().clear();
    Files::SetAtomicWriteObserver([](const std::filesystem::path& file) {
        // The file is already in place when the observer hears of it: a copy taken here is whole.
        ObservedWrites().push_back(file);
        EXPECT_EQ(Files::ReadText(file), "new");
    });
    ASSERT_TRUE(Files::WriteTextAtomic(dir / "prefs.json", "new"));
    EXPECT_FALSE(Files::WriteTextAtomic(dir / "missing" / "save.json", "new", true));
    EXPECT_TRUE(Files::WriteInPlace(dir / "shot.png", "new"));
    // The write after this must go unheard. An observer left in place would also be called for the
    // writes of later tests.
    Files::SetAtomicWriteObserver(nullptr);
    ASSERT_TRUE(Files::WriteTextAtomic(dir / "save.json", "new"));
    EXPECT_EQ(ObservedWrites(), std::vector<std::filesystem::path>{dir / "prefs.json"});
}

TEST(Paths, EnvironmentOverridesBothDirectories) {
    testing::TempDir dir;
    // The temporary path may die at the end of this line, because setenv copies the value.
    ScopedEnv data("LEXILINK_DATA_DIR", (dir / "data").c_str());
    ScopedEnv content("LEXILINK_CONTENT_DIR", (dir / "content").c_str());
    EXPECT_EQ(Paths::DefaultDataDirectory(), dir / "data");
    EXPECT_EQ(Paths::DefaultContentDirectory(), dir / "content");
}

TEST(Paths, WithoutOverridesFallsBackToThePreferencePathAndTheShippedContent) {
    testing::TempDir home;
    ScopedEnv data("LEXILINK_DATA_DIR", nullptr);
    // An empty value counts as no override, just like a variable that is not set.
    ScopedEnv content("LEXILINK_CONTENT_DIR", "");
    // Leads the preference path into the temporary directory and away from the user's own data.
    ScopedEnv xdg("XDG_DATA_HOME", home.path().c_str());
    EXPECT_EQ(Paths::DefaultDataDirectory(), home / "Lexilink/Lexilink/");
    // The test runs from the build tree, which links the shipped content where an install
    // would put it.
    EXPECT_EQ(std::filesystem::weakly_canonical(Paths::DefaultContentDirectory()),
              std::filesystem::weakly_canonical(LEXILINK_CONTENT));
}

TEST(Paths, ContentIsFoundBesideTheExecutableOfAnyPrefixBinOrGames) {
    testing::TempDir dir;
    for (const char* bin : {"games", "bin"})
        for (const char* prefix : {"usr", "unpacked/lexilink-0.1"}) {
            SCOPED_TRACE(std::string(prefix) + "/" + bin);
            const std::filesystem::path root = dir / prefix;
            std::filesystem::create_directories(root / bin);
            std::filesystem::create_directories(root / "share/games/lexilink/languages");
            // The content is looked for from the parent of the executable's folder: usr/games and
            // usr/bin both lead to usr/share/games/lexilink.
            EXPECT_EQ(Paths::ContentDirectoryFor(root / bin), root / "share/games/lexilink");
        }
}

TEST(Paths, WithoutContentBesideTheExecutableOnlyTheInstalledPlaceIsTried) {
    testing::TempDir dir;
    std::filesystem::create_directories(dir / "games");
    // A folder named content beside the executable or above it is not the game's content.
    std::filesystem::create_directories(dir / "games/content/languages");
    std::filesystem::create_directories(dir / "content/languages");
    LogCapture log;
    const std::filesystem::path found = Paths::ContentDirectoryFor(dir / "games");
    std::error_code ec;
    // The outcome depends on the machine. If the game is installed, that place is used; if not,
    // the path beside the executable is returned although it does not exist, with an error that
    // names it and the variable to set.
    if (std::filesystem::is_directory(Paths::InstalledContentDirectory(), ec)) {
        EXPECT_EQ(found, Paths::InstalledContentDirectory());
    } else {
        EXPECT_EQ(found, dir / "share/games/lexilink");
        EXPECT_TRUE(log.Contains((dir / "share/games/lexilink").string(), LogLevel::Error));
        EXPECT_TRUE(log.Contains("LEXILINK_CONTENT_DIR", LogLevel::Error));
        log.Clear();
        // Asks a second time after clearing the log, to show that the same error is not written
        // again.
        Paths::ContentDirectoryFor(dir / "games");
        EXPECT_EQ(log.Count(LogLevel::Error), 0u) << "reported once";
    }
    EXPECT_NE(std::filesystem::weakly_canonical(found), std::filesystem::weakly_canonical(LEXILINK_CONTENT));
}

TEST(Paths, CreatesAMissingDataDirectory) {
    testing::TempDir dir;
    // The constructor makes the data directory together with its missing parent. The content
    // directory does not exist here, and ContentFile still gives the joined path.
    Paths paths(dir / "a" / "b", dir / "content");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "a" / "b"));
    EXPECT_EQ(paths.DataFile("save.json"), dir / "a" / "b" / "save.json");
    EXPECT_EQ(paths.ContentFile("TR/words.txt"), dir / "content" / "TR/words.txt");
}

}  // namespace
}  // namespace engine
