// The game killed with SIGKILL at random moments while it plays and saves, and started again each
// time: the save files and the preference file are always whole (the old or the new content),
// parse, and never lose a completed level or coins already stored. Also a data directory the game
// cannot write to: it keeps running and keeps the old files. LEXILINK_CRASH_KILLS sets the number
// of kills (200 by default, 50 in the sanitizer build, where each start costs several times more).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <thread>

#include "e2e/DriverSession.h"

extern char** environ;

namespace {

using namespace e2e;
using Clock = std::chrono::steady_clock;

// The files whose content must survive; a daily puzzle save only once that scene has run.
const char* const kGuardedFiles[] = {"save.json", "save_DailyPuzzle.json", "prefs.json"};

struct Snapshot {
    std::map<std::string, std::string> files;  // name → content, for the files that exist
    std::set<std::string> completedLevels;
    long long coins = -1, points = -1;
};

// Reads the guarded files; a file that does not parse as a JSON object is reported.
Snapshot TakeSnapshot(const fs::path& dataDir, std::vector<std::string>& faults) {
    Snapshot s;
    for (const char* name : kGuardedFiles) {
        const fs::path file = dataDir / name;
        if (!fs::exists(file)) continue;
        const std::string text = ReadFile(file);
        s.files[name] = text;
        const Json root = Json::parse(text, nullptr, false);
        if (!root.is_object()) {
            faults.push_back(std::string(name) + " does not parse as a JSON object (" + std::to_string(text.size()) +
                             " bytes)");
            continue;
        }
        if (std::string(name) == "prefs.json" && root.contains("Coins") && root["Coins"].is_number())
            s.coins = root["Coins"];
        if (std::string(name) == "save.json") {
            if (root.contains("game_points") && root["game_points"].is_number()) s.points = root["game_points"];
            if (root.contains("levels") && root["levels"].is_array())
                for (const Json& entry : root["levels"])
                    if (entry.is_object() && entry.value("data", Json::object()).value("completed", false))
                        s.completedLevels.insert(entry.value("id", ""));
        }
    }
    return s;
}

// What a later snapshot must keep of an earlier one.
void CompareSnapshots(const Snapshot& before, const Snapshot& after, std::vector<std::string>& faults) {
    for (const auto& [name, text] : before.files)
        if (!after.files.count(name)) faults.push_back(name + " disappeared");
    for (const std::string& id : before.completedLevels)
        if (!after.completedLevels.count(id)) faults.push_back("completed level " + id + " was lost");
    if (after.coins < before.coins)
        faults.push_back("stored coins fell from " + std::to_string(before.coins) + " to " + std::to_string(after.coins));
    if (after.points < before.points)
        faults.push_back("stored points fell from " + std::to_string(before.points) + " to " +
                         std::to_string(after.points));
}

// The executable under the driver, its commands written to a pipe that stays open.
class Game {
public:
    Game(const fs::path& dataDir, const fs::path& log) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        std::vector<std::string> environment{"SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=dummy",
                                             "LEXILINK_DATA_DIR=" + dataDir.string(),
                                             std::string("LEXILINK_CONTENT_DIR=") + LEXILINK_CONTENT};
        for (char** e = environ; *e; ++e)
            if (std::string(*e).rfind("LEXILINK_", 0) != 0) environment.push_back(*e);
        std::vector<char*> envp;
        for (std::string& e : environment) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string exe = LEXILINK_EXECUTABLE, driverFlag = "--driver", nullRenderer = "--null-renderer";
        char* argv[] = {exe.data(), driverFlag.data(), nullRenderer.data(), nullptr};
        if (posix_spawn(&pid_, exe.c_str(), &actions, nullptr, argv, envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[0]);
        input_ = fds[1];
    }
    ~Game() {
        if (input_ >= 0) ::close(input_);
        if (pid_ > 0) Kill();
    }
    bool started() const { return pid_ > 0; }
    void Send(const Json& command) {
        const std::string line = command.dump() + "\n";
        if (::write(input_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {}
    }
    void Kill() {
        ::kill(pid_, SIGKILL);
        Wait();
    }
    // Closes the input (the driver then quits as a player closing the game) and waits.
    int Finish() {
        ::close(input_);
        input_ = -1;
        return Wait();
    }

private:
    int Wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return status;
    }
    pid_t pid_ = -1;
    int input_ = -1;
};

Json Autoplay(int levels) { return Json{{"cmd", "autoplay"}, {"levels", levels}, {"hintEvery", 0}}; }

// One lane: its own data directory, started and killed `kills` times.
void RunLane(const fs::path& root, int lane, int kills, unsigned seed, std::vector<std::string>& faults,
             int& completedAtEnd) {
    const fs::path data = root / ("lane" + std::to_string(lane));
    fs::create_directories(data);
    const fs::path log = root / ("lane" + std::to_string(lane) + ".log");

    // A first, clean session: the language chosen, two levels played; its length sets the range
    // of moments to kill at, from start-up to well into play.
    const auto began = Clock::now();
    {
        Game game(data, log);
        if (!game.started()) {
            faults.push_back("the game did not start");
            return;
        }
        for (const Json& c : ChooseEnglish()) game.Send(c);
        game.Send(Autoplay(2));
        game.Finish();
    }
    const double session = std::chrono::duration<double>(Clock::now() - began).count();
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> moment(0.0, 2.0 * session + 1.0);

    Snapshot previous = TakeSnapshot(data, faults);
    for (int k = 0; k < kills; ++k) {
        {
            Game game(data, log);
            game.Send(Advance(12));
            game.Send(Autoplay(1000));
            std::this_thread::sleep_for(std::chrono::duration<double>(moment(random)));
            game.Kill();
        }
        std::vector<std::string> found;
        const Snapshot now = TakeSnapshot(data, found);
        CompareSnapshots(previous, now, found);
        for (const std::string& f : found) faults.push_back("lane " + std::to_string(lane) + ", kill " + std::to_string(k) + ": " + f);
        previous = now;
    }
    completedAtEnd = static_cast<int>(previous.completedLevels.size());

    // Leftovers of writes cut short are cleared at the next start.
    {
        Game game(data, log);
        game.Send(Advance(1));
        game.Send(Cmd("quit"));
        game.Finish();
    }
    for (const auto& entry : fs::directory_iterator(data))
        if (entry.path().filename().string().find(".tmp-") != std::string::npos)
            faults.push_back("lane " + std::to_string(lane) + ": a temporary file was left: " + entry.path().string());
}

class CrashSafety : public ::testing::Test {
protected:
    void SetUp() override { root = ScratchDirectory("crash"); }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

// Each lane is a test case of its own, with its own data directory and seed, so that ctest runs
// the lanes side by side instead of one long test holding up the suite.
constexpr int kLanes = 4;

class CrashSafetyLane : public CrashSafety, public ::testing::WithParamInterface<int> {};

TEST_P(CrashSafetyLane, KilledAtRandomMomentsTheFilesStayWholeAndKeepWhatWasStored) {
#if defined(__SANITIZE_ADDRESS__)
    constexpr int kDefaultKills = 50;
#else
    constexpr int kDefaultKills = 200;
#endif
    // LEXILINK_CRASH_KILLS counts the kills of all lanes together.
    const int kills = std::max(kLanes, EnvInt("LEXILINK_CRASH_KILLS", kDefaultKills));
    const int lane = GetParam();
    const unsigned seed = static_cast<unsigned>(EnvInt("LEXILINK_CRASH_SEED", 20261223)) + static_cast<unsigned>(lane);
    std::vector<std::string> faults;
    int completed = 0;
    RunLane(root, lane, kills / kLanes + (lane < kills % kLanes), seed, faults, completed);
    SCOPED_TRACE("lane " + std::to_string(lane) + " (seed " + std::to_string(seed) + ")");
    for (const std::string& f : faults) ADD_FAILURE() << f;
    // The kills must also have fallen into play, not only into start-up.
    EXPECT_GT(completed, 2);
}

INSTANTIATE_TEST_SUITE_P(Lanes, CrashSafetyLane, ::testing::Range(0, kLanes),
                         [](const ::testing::TestParamInfo<int>& info) { return "Lane" + std::to_string(info.param); });

// A player with stored progress whose next session cannot write its files.
class UnwritableData : public CrashSafety {
protected:
    void Prepare() {
        data = root / "data";
        Game game(data, root / "first.log");
        for (const Json& c : ChooseEnglish()) game.Send(c);
        game.Send(Autoplay(2));
        game.Finish();
        std::vector<std::string> faults;
        before = TakeSnapshot(data, faults);
        ASSERT_TRUE(faults.empty()) << faults.front();
        ASSERT_TRUE(before.files.count("save.json") && before.files.count("prefs.json"));
    }
    void CheckAfter(const std::string& log) {
        std::vector<std::string> faults;
        const Snapshot after = TakeSnapshot(data, faults);
        for (const std::string& f : faults) ADD_FAILURE() << f;
        EXPECT_EQ(after.files, before.files) << "the old files must stay as they were";
        // One line per file that failed, however often the game tried again.
        std::map<std::string, int> failures;
        for (const std::string& line : ErrorLines(log))
            for (const char* name : kGuardedFiles)
                if (line.find(std::string("/") + name) != std::string::npos) ++failures[name];
        EXPECT_EQ(failures["save.json"], 1) << log;
        EXPECT_EQ(failures["prefs.json"], 1) << log;
    }
    fs::path data;
    Snapshot before;
};

// Plays on where nothing can be written: the autoplay answers for every level. Returns the log.
std::string PlayWithoutWriting(const fs::path& root, const fs::path& data, bool fullDisk, bool asNobody) {
    const fs::path log = root / "unwritable.log", answers = root / "answers.txt", input = root / "commands.txt";
    {
        std::ofstream out(input);
        out << Advance(12).dump() << "\n" << Autoplay(3).dump() << "\n" << Cmd("state").dump() << "\n"
            << Cmd("quit").dump() << "\n";
    }
    std::string game = "env SDL_AUDIODRIVER=dummy LEXILINK_DATA_DIR='" + data.string() + "' LEXILINK_CONTENT_DIR='" +
                       LEXILINK_CONTENT + "' '" LEXILINK_EXECUTABLE "' --driver --null-renderer";
    if (asNobody) game = "setpriv --reuid=65534 --regid=65534 --clear-groups " + game;
    // A file-size limit of zero makes every write to a file fail as on a full disk; the answers
    // and the log leave through pipes, which the limit does not cover.
    const std::string limit = fullDisk ? "ulimit -f 0; " : "";
    const std::string command = "{ ( " + limit + "exec " + game + " ) < '" + input.string() + "' 2>&3 | cat > '" +
                                answers.string() + "'; } 3>&1 | cat > '" + log.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::istringstream lines(ReadFile(answers));
    int answered = 0;
    for (std::string line; std::getline(lines, line);) {
        const Json answer = Json::parse(line, nullptr, false);
        EXPECT_TRUE(answer.value("ok", false)) << line;
        if (answer.contains("played")) {
            EXPECT_EQ(answer["played"], 3) << line;
        }
        ++answered;
    }
    EXPECT_EQ(answered, 4) << ReadFile(log);
    return ReadFile(log);
}

TEST_F(UnwritableData, AFullDiskKeepsTheGameRunningAndTheOldFilesWhole) {
    Prepare();
    CheckAfter(PlayWithoutWriting(root, data, true, false));
}

TEST_F(UnwritableData, AReadOnlyDataDirectoryKeepsTheGameRunningAndTheOldFilesWhole) {
    Prepare();
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(data, readOnly);
    // The superuser writes anywhere; the game then runs as an unprivileged user.
    const bool asNobody = ::geteuid() == 0;
    if (asNobody) fs::permissions(root, fs::perms::others_exec, fs::perm_options::add);
    const std::string log = PlayWithoutWriting(root, data, false, asNobody);
    fs::permissions(data, fs::perms::owner_all, fs::perm_options::add);
    CheckAfter(log);
}

}  // namespace
