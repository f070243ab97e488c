// The executable on content and data a hostile tester changed: a directory in place of the word
// file, a broken texts file, levels beyond the limits or with a wheel of dozens of letters, a preference file broken
// between two runs, and a termination request in the middle of a long autoplay.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "DriverSession.h"

namespace e2e {
namespace {

// A copy of the shipped content made of links, with the English folder's own entries linked one
// by one, so that a test can replace any of them.
fs::path MirrorContent(const fs::path& root) {
    const fs::path content = root / "content", real = LEXILINK_CONTENT;
    // The English folder and its parent are real directories, so a test can remove or add entries
    // here without touching the shipped files. Writing through one of the links below would change
    // the shipped file itself, so a test has to remove the link first.
    fs::create_directories(content / "languages" / "en");
    // The languages folder is skipped because it already exists in the mirror, and making a link
    // under a name that is taken throws.
    for (const auto& entry : fs::directory_iterator(real))
        if (entry.path().filename() != "languages") fs::create_directory_symlink(entry.path(), content / entry.path().filename());
    // Other languages are linked as whole folders, so a change inside one of them would reach the
    // shipped content.
    for (const auto& entry : fs::directory_iterator(real / "languages"))
        if (entry.path().filename() != "en")
            fs::create_directory_symlink(entry.path(), content / "languages" / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(real / "languages" / "en"))
        fs::create_symlink(entry.path(), content / "languages" / "en" / entry.path().filename());
    return content;
}

// Puts a level file of its own in the place of the English game's first level.
void ReplaceFirstLevel(const fs::path& content, const Json& level) {
    const fs::path en = content / "languages" / "en";
    // The catalogue is read through its link, then the link is removed and a plain file written in
    // its place. Without the removal the stream would open the link's target and overwrite the
    // shipped catalogue.
    Json catalogue = Json::parse(ReadFile(en / "catalogue.json"));
    // The path is relative to the language folder, as with the other level files.
    catalogue["packs"][0]["categories"][0]["levelFiles"][0] = "custom/first.json";
    fs::remove(en / "catalogue.json");
    std::ofstream(en / "catalogue.json") << catalogue.dump();
    fs::create_directories(en / "custom");
    // The temporary stream is closed at the end of the statement, so the level is on disk before a
    // session starts.
    std::ofstream(en / "custom" / "first.json") << level.dump();
}

// The alphabet repeated up to n letters: 300 gives eleven whole rounds (286 letters) and then A to
// N.
std::string Letters(int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += static_cast<char>('A' + i % 26);
    return out;
}

// Seven consonants in a fixed cycle: 32 letters are four whole rounds (28) and then Q, X, Z, J.
std::string NoWords(int n) {
    static const char kLetters[] = "QXZJVKW";
    std::string out;
    for (int i = 0; i < n; ++i) out += kLetters[i % 7];
    return out;
}

// Appends to its own copy of the first list, so one start sequence can be extended differently by
// each test.
std::vector<Json> Then(std::vector<Json> first, const std::vector<Json>& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

TEST(HostileContent, ADirectoryInPlaceOfTheWordFileIsNamedAndPlayGoesOn) {
    const fs::path root = ScratchDirectory("words-directory");
    const fs::path content = MirrorContent(root), words = content / "languages" / "en" / "words.txt";
    // This removes the link and leaves its target alone. The name is then free for a directory,
    // which is given an entry so that it is not empty.
    fs::remove(words);
    fs::create_directories(words / "inside");
    const Session session = RunSession(
        root / "data",
        Then(ChooseEnglish(), {Tap("PlayButton"), Advance(3), Json{{"cmd", "spell"}, {"word", "ERA"}}, Cmd("state")}),
        "", "", content);
    ASSERT_EQ(session.answers.size(), ChooseEnglish().size() + 4) << session.log;
    // Answers come in the order of the commands, so the last but one belongs to the spelling and
    // the last to the state.
    const Json& spelled = session.answers[session.answers.size() - 2];
    EXPECT_EQ(spelled.value("ending", ""), "correct") << spelled.dump();
    EXPECT_EQ(session.answers.back()["level"]["id"], "en-0001");
    EXPECT_NE(session.log.find("Cannot read " + words.string() + ": it is a directory"), std::string::npos) << session.log;
    EXPECT_NE(session.log.find("No word file"), std::string::npos) << session.log;
    fs::remove_all(root);
}

TEST(HostileContent, ABrokenTextsFileAndADirectoryInPlaceOfAnotherAreNamedAndTheirLanguagesPlay) {
    const fs::path root = ScratchDirectory("texts-broken");
    const fs::path content = MirrorContent(root), texts = content / "texts";
    // In the mirror this is a single link to the shipped folder. It has to become a real directory
    // of links before single files can be swapped.
    fs::remove(texts);
    fs::create_directory(texts);
    for (const auto& entry : fs::directory_iterator(fs::path(LEXILINK_CONTENT) / "texts"))
        fs::create_symlink(entry.path(), texts / entry.path().filename());
    fs::remove(texts / "de.json");
    // The first 300 bytes leave the JSON object unclosed, so it cannot be parsed.
    std::ofstream(texts / "de.json") << ReadFile(fs::path(LEXILINK_CONTENT) / "texts" / "de.json").substr(0, 300);
    fs::remove(texts / "fr.json");
    fs::create_directories(texts / "fr.json" / "inside");
    // The session starts in AL, the language whose texts file was cut, so the scene below shows
    // that it still plays.
    const Session session = RunSession(root / "data", Then(FirstStart("AL"), {Cmd("state")}), "", "", content);
    ASSERT_EQ(session.answers.size(), FirstStart("AL").size() + 1) << session.log;
    EXPECT_EQ(session.answers.back()["scene"], "Main_Grid_Almanca") << session.answers.back().dump();
    EXPECT_EQ(session.answers.back()["language"], "AL");
    EXPECT_NE(session.log.find((texts / "de.json").string() + " is no JSON object of texts"), std::string::npos)
        << session.log;
    EXPECT_NE(session.log.find("Cannot read " + (texts / "fr.json").string() + ": it is a directory"), std::string::npos)
        << session.log;
    EXPECT_NE(session.log.find("[Texts] Read the texts of 12 languages"), std::string::npos) << session.log;
    EXPECT_NE(session.log.find("these keep the designed texts: AL FR"), std::string::npos) << session.log;
    // Both faults must be logged, but below error level.
    EXPECT_TRUE(ErrorLines(session.log).empty()) << session.log;
    fs::remove_all(root);
}

TEST(HostileContent, AutoplayOnLevelsBeyondTheLimitsOrWithAWheelOfDozensOfLettersEnds) {
    const struct {
        const char* name;
        Json level;
        int played;  // -1: the answer is what counts (so many letters crowd the wheel, a drag across it may fail)
    } cases[] = {
        {"a 300-letter word on a 300-letter wheel",
         Json{{"id", "en-0001"}, {"type", 1}, {"letters", Letters(300)}, {"words", {{{"word", Letters(300)}}}}}, 1},
        // No word of the dictionary in it: the search for an extra word would try every sequence
        // of up to six of its letters, about 32^6.
        {"a wheel of 32 letters that spell no word", Json{{"id", "en-0001"}, {"type", 1}, {"letters", NoWords(32)},
                                                          {"words", {{{"word", "Q"}}}}}, -1},
    };
    // Each case starts on fresh data and a fresh mirror; the shared directory name is free again
    // because each round removes it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path root = ScratchDirectory("big-wheel");
        const fs::path content = MirrorContent(root);
        ReplaceFirstLevel(content, c.level);
        const Session session = RunSession(root / "data", Then(ChooseEnglish(), {Json{{"cmd", "autoplay"}, {"levels", 1}}}), "", "", content);
        // RunSession reads until the process closes its output and has no time limit, so an
        // endless search would hang here instead of failing an expectation. For 32 letters, 32^6
        // is 1,073,741,824 sequences.
        ASSERT_EQ(session.answers.size(), ChooseEnglish().size() + 1) << session.log;
        const Json& autoplay = session.answers.back();
        EXPECT_TRUE(autoplay.value("ok", false)) << autoplay.dump();
        if (c.played == 1) {
            // The refused level is passed over: the next one is played.
            EXPECT_EQ(autoplay.value("played", -1), 1) << autoplay.dump();
            // The replacement level carries the id en-0001, so en-0002 shows that it was skipped
            // and not played.
            EXPECT_EQ(autoplay["levels"][0]["id"], "en-0002") << autoplay.dump();
            EXPECT_NE(session.log.find("its wheel has 300 letters, more than 32"), std::string::npos) << session.log;
        }
        fs::remove_all(root);
    }
}

TEST(HostileContent, ABrokenPreferenceFileIsRestoredFromItsLastGoodCopy) {
    const fs::path root = ScratchDirectory("prefs-restore");
    const fs::path data = root / "data";
    const Session first = RunSession(data, Then(ChooseEnglish(), {Tap("PlayButton"), Advance(3), Cmd("prefs")}));
    ASSERT_EQ(first.answers.size(), ChooseEnglish().size() + 3) << first.log;
    const Json stored = first.answers.back()["prefs"];
    ASSERT_TRUE(stored.contains("Language")) << stored.dump();
    ASSERT_TRUE(stored.contains("Device_UniqueIdentifier")) << stored.dump();
    // The copy is the file as it was before the last save: that save is what a broken file costs.
    const Json before = Json::parse(ReadFile(data / "prefs.json.bak"), nullptr, false);
    // Parsing without exceptions turns a missing or damaged copy into a discarded value, which is
    // no object and stops the test here.
    ASSERT_TRUE(before.is_object());
    // Just these two keys are compared with the live preferences, since others may differ by the
    // last save.
    for (const char* key : {"Language", "Device_UniqueIdentifier"}) EXPECT_EQ(before.value(key, Json()), stored[key]) << key;

    std::ofstream(data / "prefs.json", std::ios::trunc) << "{\"Coins\": 7";  // cut short
    // No first-start commands this time: the language choice has to come from the restored file.
    const Session second = RunSession(data, {Advance(12), Cmd("state"), Cmd("prefs")});
    ASSERT_EQ(second.answers.size(), 3u) << second.log;
    EXPECT_NE(second.answers[1]["scene"], "LanguagePage") << "the language is kept: no first start again";
    const Json after = second.answers[2]["prefs"];
    // The comparison is with the copy, not with the first run's last answer, because the final
    // save is lost with the broken file.
    for (const auto& [key, value] : before.items()) EXPECT_EQ(after.value(key, Json()), value) << key;
    EXPECT_NE(second.log.find("Restored"), std::string::npos) << second.log;
    fs::remove_all(root);
}

// RunSession blocks until the game ends and gives no process id, so this test forks the game
// itself. It polls the answers file, sends the signal, then checks the exit status, the last
// answer and the save.
TEST(HostileContent, ATerminationRequestEndsALongAutoplayAndTheGameSavesOnTheWayOut) {
    const fs::path root = ScratchDirectory("sigterm");
    const fs::path data = root / "data", input = root / "commands.txt", answers = root / "answers.txt",
                   errors = root / "stderr.txt";
    {
        // The inner block closes the file before the fork, so the child finds every command in it.
        std::ofstream out(input);
        for (const Json& c : Then(ChooseEnglish(), {Json{{"cmd", "autoplay"}, {"levels", 5000}}})) out << c.dump() << "\n";
    }
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child takes files as its standard streams and becomes the game. If that fails it leaves
    // with 127 at once, because returning would run the rest of the tests a second time in the
    // copy.
    if (pid == 0) {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::setenv("LEXILINK_DATA_DIR", data.c_str(), 1);
        ::setenv("LEXILINK_CONTENT_DIR", LEXILINK_CONTENT, 1);
        const int in = ::open(input.c_str(), O_RDONLY), out = ::open(answers.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644),
                  err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(in, 0), ::dup2(out, 1), ::dup2(err, 2);
        ::execl(LEXILINK_EXECUTABLE, LEXILINK_EXECUTABLE, "--driver", "--null-renderer", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Once the first start is answered, autoplay is under way.
    const auto answered = [&answers] {
        const std::string text = ReadFile(answers);
        // Counting line ends leaves out an answer that is still being written.
        return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
    };
    // Waits up to 600 times 100 ms, about a minute.
    for (int i = 0; i < 600 && answered() < ChooseEnglish().size(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // One answer more would mean that the autoplay had already finished and there was nothing left
    // to interrupt.
    ASSERT_EQ(answered(), ChooseEnglish().size()) << ReadFile(errors);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    int status = 0;
    bool ended = false;
    for (int i = 0; i < 1200 && !ended; ++i) {
        // With WNOHANG the call returns 0 while the child runs and its id once it has ended. The
        // loop stops there, as a child can be collected just once.
        ended = ::waitpid(pid, &status, WNOHANG) == pid;
        if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // After about two minutes the child is killed and collected so that it does not outlive the
    // test; the flag stays false, so the next assertion still fails.
    if (!ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
    ASSERT_TRUE(ended) << "the game went on after the termination request";
    // A process that dies of SIGTERM's default action has not exited normally, so this requires
    // the game to handle the signal and return by itself.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);

    std::istringstream lines(ReadFile(answers));
    std::vector<Json> out;
    for (std::string line; std::getline(lines, line);) out.push_back(Json::parse(line, nullptr, false));
    // The interrupted command must still give its one answer, on top of those of the first start.
    ASSERT_EQ(out.size(), ChooseEnglish().size() + 1) << "the autoplay answers before the game ends";
    const Json& autoplay = out.back();
    EXPECT_EQ(autoplay.value("stopped", ""), "the process was asked to end") << autoplay.dump();
    const int played = autoplay.value("played", 0);
    EXPECT_LT(played, 5000);
    const Json save = Json::parse(ReadFile(data / "save.json"), nullptr, false);
    ASSERT_TRUE(save.is_object()) << "saved on the way out";
    int completed = 0;
    for (const Json& entry : save["levels"]) completed += entry["data"].value("completed", false);
    // The save may hold more completed levels than the autoplay counted, but not fewer: with 40
    // played, 39 saved would mean lost progress.
    EXPECT_GE(completed, played);
    fs::remove_all(root);
}

}  // namespace
}  // namespace e2e
