// The game as a player gets it from an install: the executable of an installed prefix or of an
// unpacked portable folder (LEXILINK_INSTALL_PREFIX names it), started with nothing pointing it
// at its content or its data, finds both on its own, plays a first start and level 1, keeps the
// progress in the XDG data directory and writes nothing into the folder it was installed in.
// scripts/install-check.sh runs it with the source tree's content moved out of sight.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

std::string ReadFile(const fs::path& path) {
    std::stringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

Json Advance(double seconds) { return Json{{"cmd", "advance"}, {"seconds", seconds}}; }
Json Tap(const char* name) { return Json{{"cmd", "tap"}, {"name", name}}; }
Json Cmd(const char* name) { return Json{{"cmd", name}}; }

// Every file and folder under a root with its size and modification time.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        std::error_code ec;
        const auto time = fs::last_write_time(entry.path(), ec).time_since_epoch().count();
        const auto size = entry.is_regular_file() ? entry.file_size() : 0;
        out[fs::relative(entry.path(), root).string()] = std::to_string(size) + "@" + std::to_string(time);
    }
    return out;
}

class InstalledGame : public ::testing::Test {
protected:
    void SetUp() override {
        const char* prefixEnv = std::getenv("LEXILINK_INSTALL_PREFIX");
        ASSERT_TRUE(prefixEnv && *prefixEnv) << "LEXILINK_INSTALL_PREFIX names the installed folder to check";
        prefix = fs::absolute(prefixEnv);
        for (const char* bin : {"games", "bin"})
            if (fs::is_regular_file(prefix / bin / "lexilink")) executable = prefix / bin / "lexilink";
        ASSERT_FALSE(executable.empty()) << "no games/lexilink or bin/lexilink under " << prefix;
        scratch = fs::temp_directory_path() / ("lexilink-installed-" + std::to_string(::getpid()));
        fs::remove_all(scratch);
        fs::create_directories(scratch / "home");
        fs::create_directories(scratch / "xdg-data");
        // Started from the scratch folder, so that a file written to the working directory does
        // not land in the prefix either.
        before = Snapshot(prefix);
    }
    void TearDown() override {
        if (!scratch.empty()) fs::remove_all(scratch);
    }

    // Runs the installed executable with a fresh player's environment: no content or data
    // override, a home and an XDG data directory of its own.
    std::vector<Json> Run(const std::string& arguments, const std::vector<Json>& commands, std::string* log) {
        const fs::path input = scratch / "commands.txt";
        const fs::path errors = scratch / "stderr.txt";
        {
            std::ofstream out(input);
            for (const Json& c : commands) out << c.dump() << "\n";
        }
        const std::string command = "cd " + Quoted(scratch) +
                                    " && env -u LEXILINK_CONTENT_DIR -u LEXILINK_DATA_DIR SDL_AUDIODRIVER=dummy HOME=" +
                                    Quoted(scratch / "home") + " XDG_DATA_HOME=" + Quoted(scratch / "xdg-data") + " " +
                                    Quoted(executable) + " " + arguments + " < " + Quoted(input) + " 2> " + Quoted(errors);
        std::vector<Json> answers;
        output.clear();
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[65536];
            while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
            exitStatus = pclose(pipe);
            std::istringstream lines(output);
            for (std::string line; std::getline(lines, line);)
                if (!line.empty()) answers.push_back(Json::parse(line, nullptr, false));
        }
        *log = ReadFile(errors);
        return answers;
    }

    static std::vector<std::string> ErrorLines(const std::string& log) {
        std::vector<std::string> out;
        std::istringstream lines(log);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("[error]", 0) == 0) out.push_back(line);
        return out;
    }

    fs::path prefix, executable, scratch;
    std::map<std::string, std::string> before;
    std::string output;  // standard output of the last run
    int exitStatus = -1;
};

TEST_F(InstalledGame, FirstStartAndLevelOneKeepTheirProgressOutsideThePrefix) {
    const std::vector<Json> script{Advance(12),
                                   Tap("Language_EN"),
                                   Tap("OkButton"),
                                   Advance(3),
                                   Tap("ConfirmButton"),
                                   Tap("DailyBonusBox2"),
                                   Advance(6),
                                   Tap("DailyBonusCollectButton"),
                                   Advance(3),
                                   Cmd("state"),
                                   Json{{"cmd", "autoplay"}, {"levels", 1}, {"hintEvery", 0}},
                                   Cmd("state"),
                                   Json{{"cmd", "screenshot"}, {"path", (scratch / "level2.png").string()}},
                                   Cmd("quit")};
    std::string log;
    const std::vector<Json> answers = Run("--headless --driver", script, &log);
    ASSERT_EQ(answers.size(), script.size()) << log;
    EXPECT_EQ(exitStatus, 0) << log;
    for (size_t i = 0; i < answers.size(); ++i)
        EXPECT_TRUE(answers[i].value("ok", false)) << script[i].dump() << " → " << answers[i].dump();
    EXPECT_EQ(ErrorLines(log), std::vector<std::string>()) << "every picture, font and level file was found";
    EXPECT_NE(log.find("[Texts] Read the texts of 14 languages from "), std::string::npos)
        << "the languages' texts were installed with the rest of the content\n" << log;

    const Json& first = answers[9];
    EXPECT_EQ(first["scene"], "Main_Grid_English");
    EXPECT_EQ(first["screen"], "main");
    const Json& played = answers[10];
    ASSERT_EQ(played["played"], 1) << played.dump();
    EXPECT_EQ(played["levels"][0]["gameLevelNumber"], 1);
    EXPECT_EQ(played["levels"][0]["record"]["completed"], true);
    const Json& after = answers[11];
    EXPECT_EQ(after["level"]["gameLevelNumber"], 2);
    EXPECT_GT(after["gamePoints"].get<int>(), 0);
    EXPECT_GT(fs::file_size(scratch / "level2.png"), 10000u) << "the level was drawn";

    // The progress is in the XDG data directory and comes back on the next start.
    const fs::path data = scratch / "xdg-data" / "Lexilink" / "Lexilink";
    EXPECT_TRUE(fs::is_regular_file(data / "save.json"));
    EXPECT_TRUE(fs::is_regular_file(data / "prefs.json"));
    const std::vector<Json> again = Run("--headless --driver --null-renderer", {Advance(12), Cmd("state"), Cmd("quit")}, &log);
    ASSERT_EQ(again.size(), 3u) << log;
    EXPECT_EQ(again[1]["scene"], "Main_Grid_English");
    EXPECT_EQ(again[1]["gamePoints"], after["gamePoints"]);
    EXPECT_EQ(again[1]["coins"], after["coins"]);
    EXPECT_EQ(again[1]["next"], Json({{"packIndex", 0}, {"categoryIndex", 0}, {"levelIndex", 1}}));

    EXPECT_EQ(Snapshot(prefix), before) << "the installed game wrote into " << prefix;
    EXPECT_TRUE(fs::is_empty(scratch / "home")) << "nothing outside the XDG data directory";
}

TEST_F(InstalledGame, RunsItsFramesHeadlessAndAnswersItsVersion) {
    std::string log;
    Run("--headless --frames 60", {}, &log);
    EXPECT_EQ(exitStatus, 0) << log;
    EXPECT_EQ(ErrorLines(log), std::vector<std::string>()) << log;
    Run("--version", {}, &log);
    EXPECT_EQ(exitStatus, 0);
    EXPECT_EQ(output, "lexilink " LEXILINK_VERSION_TEXT "\n");
    EXPECT_EQ(Snapshot(prefix), before);
}

}  // namespace
