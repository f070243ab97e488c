// Runs the built executable under the driver on a data directory and collects its answers, its
// log and the shipped catalogue's level order, for the end-to-end, soak and crash tests.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace e2e {

namespace fs = std::filesystem;
using Json = nlohmann::json;

inline std::string ReadFile(const fs::path& path) {
    std::stringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

inline Json Cmd(const char* name) { return Json{{"cmd", name}}; }
inline Json Advance(double seconds) { return Json{{"cmd", "advance"}, {"seconds", seconds}}; }
inline Json Tap(const char* name) { return Json{{"cmd", "tap"}, {"name", name}}; }

// The first start: the language of `code` chosen on the language page, the privacy notice
// confirmed, the first day's bonus collected and the main screen showing.
inline std::vector<Json> FirstStart(const std::string& code) {
    return {Advance(12),        Json{{"cmd", "tap"}, {"name", "Language_" + code}}, Tap("OkButton"),
            Advance(3),         Tap("ConfirmButton"), Tap("DailyBonusBox2"), Advance(6),
            Tap("DailyBonusCollectButton"), Advance(3)};
}
inline std::vector<Json> ChooseEnglish() { return FirstStart("EN"); }

// The non-empty lines a shell command writes on its standard output (empty when it cannot start).
inline std::vector<std::string> OutputLines(const std::string& command) {
    std::vector<std::string> lines;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return lines;
    std::string out;
    char buffer[65536];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    pclose(pipe);
    std::istringstream stream(out);
    for (std::string line; std::getline(stream, line);)
        if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

struct Session {
    std::vector<Json> answers;
    std::string log;  // standard error
};

// One driver session on `dataDir`, without drawing (the software rasteriser would be most of the
// time); `prefix` may put the executable under a tool (valgrind …) or set its environment
// ("LEXILINK_ONLINE=1"); `options` are further command-line options of the executable; `content`
// is the content directory it reads.
inline Session RunSession(const fs::path& dataDir, const std::vector<Json>& commands, const std::string& prefix = "",
                          const std::string& options = "", const fs::path& content = LEXILINK_CONTENT) {
    const fs::path input = dataDir.parent_path() / "commands.txt";
    const fs::path errors = dataDir.parent_path() / "stderr.txt";
    {
        std::ofstream out(input);
        for (const Json& c : commands) out << c.dump() << "\n";
    }
    const std::string command = "SDL_AUDIODRIVER=dummy LEXILINK_DATA_DIR='" + dataDir.string() +
                                "' LEXILINK_CONTENT_DIR='" + content.string() + "' " + prefix + " '" +
                                LEXILINK_EXECUTABLE "' --driver --null-renderer " + options + " < '" + input.string() + "' 2> '" + errors.string() + "'";
    Session session;
    for (const std::string& line : OutputLines(command)) session.answers.push_back(Json::parse(line, nullptr, false));
    session.log = ReadFile(errors);
    return session;
}

// The lines of the log at error level.
inline std::vector<std::string> ErrorLines(const std::string& log) {
    std::vector<std::string> out;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("[error]", 0) == 0) out.push_back(line);
    return out;
}

struct LevelPlace {
    int packIndex = 0, categoryIndex = 0, levelIndex = 0;
    int categoryCoins = 0;       // what the category pays when it is done
    bool lastOfCategory = false;
};

// Every level of a language in playing order.
inline std::vector<LevelPlace> CatalogueOrder(const std::string& locale) {
    const Json catalogue = Json::parse(ReadFile(fs::path(LEXILINK_CONTENT) / "languages" / locale / "catalogue.json"));
    std::vector<LevelPlace> order;
    int p = 0;
    for (const Json& pack : catalogue["packs"]) {
        int c = 0;
        for (const Json& category : pack["categories"]) {
            const int count = static_cast<int>(category["levelFiles"].size());
            for (int l = 0; l < count; ++l)
                order.push_back({p, c, l, category.value("coinsAwarded", 0), l == count - 1});
            ++c;
        }
        ++p;
    }
    return order;
}

// The words of the level with a game level number (from 1) of a language, from the shipped files.
inline std::vector<std::string> LevelWords(const std::string& locale, int gameLevelNumber) {
    const fs::path dir = fs::path(LEXILINK_CONTENT) / "languages" / locale;
    const Json catalogue = Json::parse(ReadFile(dir / "catalogue.json"));
    int n = 0;
    for (const Json& pack : catalogue["packs"])
        for (const Json& category : pack["categories"])
            for (const Json& file : category["levelFiles"])
                if (++n == gameLevelNumber) {
                    const Json level = Json::parse(ReadFile(dir / file.get<std::string>()));
                    std::vector<std::string> words;
                    for (const Json& w : level["words"]) words.push_back(w["word"]);
                    return words;
                }
    return {};
}

// A scratch directory per test, removed afterwards.
inline fs::path ScratchDirectory(const std::string& name) {
    const fs::path root = fs::temp_directory_path() / ("lexilink-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "data");
    return root;
}

// A test with a scratch data directory of its own, removed afterwards, whose sessions must answer
// every command and log no error line.
class CleanSessionTest : public ::testing::Test {
protected:
    explicit CleanSessionTest(std::string name) : name_(std::move(name)) {}
    void SetUp() override { root = ScratchDirectory(name_); }
    void TearDown() override { fs::remove_all(root); }
    Session Run(const std::vector<Json>& commands) {
        Session session = RunSession(root / "data", commands);
        EXPECT_EQ(session.answers.size(), commands.size()) << session.log;
        EXPECT_TRUE(ErrorLines(session.log).empty()) << session.log;
        return session;
    }
    fs::path root;

private:
    std::string name_;
};

inline int EnvInt(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

}  // namespace e2e
