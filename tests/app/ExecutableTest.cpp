// The built lexilink executable: options, the headless frame loop, a driver session with a
// screenshot, and the one-line answer where there is no display.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "App.h"
#include "engine/render/PictureFile.h"

namespace Lexilink {
namespace {

namespace fs = std::filesystem;

// The exit code stays -1 when the shell could not be started, so such a run cannot pass for a
// success.
struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the executable through the shell with the given input; standard error goes to a file.
RunResult RunExecutable(const std::string& args, const std::string& input = "", const std::string& env = "") {
    // The process id keeps test programs running side by side apart. Runs within one process
    // follow each other and can reuse the names, as the files are removed at the end.
    const fs::path dir = fs::temp_directory_path();
    const std::string tag = std::to_string(::getpid());
    const fs::path inFile = dir / ("lexilink-in-" + tag), errFile = dir / ("lexilink-err-" + tag);
    // The temporary stream closes at the end of the statement, so the input is on disk before the
    // shell opens it.
    std::ofstream(inFile) << input;
    // The variables stand before the program and hold for this one command only. The paths are in
    // single quotes so that spaces survive, while args is left unquoted for the shell to split
    // into options.
    const std::string command = env + " '" LEXILINK_EXECUTABLE "' " + args + " < '" + inFile.string() + "' 2> '" + errFile.string() + "'";
    RunResult r;
    // The pipe carries standard output alone. With input and errors in files, the test never has
    // to feed one stream while draining another.
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) r.out.append(buffer, n);
    // Comes after the output was read to its end; closing the pipe earlier could cut off a program
    // that is still writing.
    const int status = pclose(pipe);
    // Only a normal exit carries an exit code. An end by a signal gives -1 here.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::stringstream err;
    // An empty error file inserts nothing and only sets the fail bit of the string stream; str()
    // still returns an empty string.
    err << std::ifstream(errFile).rdbuf();
    r.err = err.str();
    fs::remove(inFile);
    fs::remove(errFile);
    return r;
}

// Keeps the program's data out of the user's own directory. The runs that use this string share
// one data directory, so their checks must not depend on a first start.
const std::string kHeadlessEnv = "SDL_AUDIODRIVER=dummy LEXILINK_DATA_DIR=" + (fs::temp_directory_path() / "lexilink-exe-data").string();

TEST(Executable, RunsFramesHeadlessAndExitsReportingItsFirstFrameOnceWhenAsked) {
    // The plain run must print nothing at all, so the report in the second run can only come from
    // its option.
    const RunResult quiet = RunExecutable("--headless --frames 5", "", kHeadlessEnv);
    EXPECT_EQ(quiet.exitCode, 0) << quiet.err;
    EXPECT_EQ(quiet.out, "");

    // The two clock readings bracket the child process. The time it reports must fall between
    // them, so it has to count microseconds since the epoch on the system clock too.
    const auto before = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now().time_since_epoch()).count();
    const RunResult r = RunExecutable("--headless --frames 5 --report-first-frame", "", kHeadlessEnv);
    const auto after = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now().time_since_epoch()).count();
    EXPECT_EQ(r.exitCode, 0) << r.err;
    long long drawnAt = 0, mainThreadCpu = 0, processCpu = 0;
    // sscanf counts the converted numbers only, so 3 proves the text up to the last number and not
    // the words after it. The count of line breaks below rules out further lines.
    ASSERT_EQ(std::sscanf(r.out.c_str(), "first frame drawn at %lld\nfirst frame CPU %lld us on the main thread, %lld us in the process\n",
                          &drawnAt, &mainThreadCpu, &processCpu),
              3)
        << r.out;
    EXPECT_GT(drawnAt, before);
    EXPECT_LT(drawnAt, after);
    // The main thread loaded the program and drew the frame; the process adds its workers.
    EXPECT_GT(mainThreadCpu, 0);
    EXPECT_GE(processCpu, mainThreadCpu);
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 2) << "once, not once per frame: " << r.out;
}

TEST(Executable, ADriverSessionAnswersEveryLineAndWritesAScreenshot) {
    // The process id keeps this picture apart from one written by another test process.
    const fs::path shot = fs::temp_directory_path() / ("lexilink-exe-shot-" + std::to_string(::getpid()) + ".png");
    // The third command is unknown on purpose: the session must answer it with an error, carry on
    // to the screenshot and still exit with 0.
    const std::string input = R"({"cmd":"advance","seconds":0.25})" "\n"
                              R"({"cmd":"elements"})" "\n"
                              R"({"cmd":"bogus"})" "\n"
                              R"({"cmd":"screenshot","path":")" + shot.string() + R"("})" "\n"
                              R"({"cmd":"quit"})" "\n";
    const RunResult r = RunExecutable("--headless --driver", input, kHeadlessEnv);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::istringstream lines(r.out);
    std::vector<nlohmann::json> answers;
    for (std::string line; std::getline(lines, line);) answers.push_back(nlohmann::json::parse(line));
    // Every line has one answer, quit included. The assertion also guards the indexing below.
    ASSERT_EQ(answers.size(), 5u) << r.out;
    // 0.25 s at 60 frames a second is 15 frames.
    EXPECT_EQ(answers[0]["frames"], 15);
    EXPECT_TRUE(answers[1]["elements"].is_array());
    EXPECT_FALSE(answers[2]["ok"].get<bool>());
    EXPECT_TRUE(answers[3]["ok"].get<bool>()) << answers[3].dump();
    // Loading the file shows that it holds a readable picture, not merely that something was
    // written. The assertion stops the test before a null picture is used.
    auto picture = engine::LoadPictureFile(shot.string());
    ASSERT_NE(picture, nullptr);
    // No size option was given, so this is also a check of the default size.
    EXPECT_EQ(picture->width(), 540);
    EXPECT_EQ(picture->height(), 960);
    fs::remove(shot);
}

TEST(Executable, HostileDriverLinesAnswerAnError) {
    const struct {
        const char* line;
        const char* error;  // nullptr: answered ok
    } cases[] = {
        {R"({"cmd":"screenshot","path":"/dev/full"})", "cannot write a screenshot to /dev/full"},
        {R"({"cmd":"clock","local":"2025-02-29T10:00:00"})", "a date and time that exists"},
        {R"({"cmd":"clock","local":"2025-04-31T10:00:00"})", "a date and time that exists"},
        {R"({"cmd":"clock","local":"2025-01-01T10:00:00\u0000junk"})", "a date and time that exists"},
        {R"({"cmd":"clock","local":"2025-01-01T10:00:00Z"})", "a date and time that exists"},
        {R"({"cmd":"clock","local":"2025-1-01T10:00:00"})", "a date and time that exists"},
        {R"({"cmd":"clock","local":"2024-02-29T23:59:59"})", nullptr},
        {R"({"cmd":"tap","x":3.5e38,"y":10})", "\"x\" must be a screen coordinate"},
        {R"({"cmd":"tap","x":10,"y":-1e300})", "\"y\" must be a screen coordinate"},
        {R"({"cmd":"pointer","action":"down","x":-3.5e38,"y":10})", "\"x\" must be a screen coordinate"},
        {R"({"cmd":"tap","x":3.4e38,"y":10})", nullptr},
    };
    // All lines go into one session, so each answer also shows that the bad lines before it did
    // not stop the driver.
    std::string input;
    for (const auto& c : cases) input += std::string(c.line) + "\n";
    const RunResult r = RunExecutable("--headless --driver", input, kHeadlessEnv);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::istringstream lines(r.out);
    std::vector<nlohmann::json> answers;
    for (std::string line; std::getline(lines, line);) answers.push_back(nlohmann::json::parse(line));
    // The loop below indexes both lists together, so their sizes must match first.
    ASSERT_EQ(answers.size(), std::size(cases)) << r.out;
    for (size_t i = 0; i < answers.size(); ++i) {
        SCOPED_TRACE(cases[i].line);
        EXPECT_EQ(answers[i]["ok"].get<bool>(), cases[i].error == nullptr) << answers[i].dump();
        if (cases[i].error) {
            EXPECT_NE(answers[i].value("error", "").find(cases[i].error), std::string::npos) << answers[i].dump();
        }
        // The JSON library writes an infinite or undefined number as null, so a coordinate that
        // overflowed would show up here as a non-number.
        if (answers[i].contains("x")) {
            EXPECT_TRUE(answers[i]["x"].is_number()) << answers[i].dump();
        }
    }
}

// The game screen, where each frame has the most to draw: an hour of virtual time is stepped
// without drawing the frames nobody sees, and the state at its end is still drawn.
TEST(Executable, AnHourOfVirtualTimeOnTheGameScreenIsSteppedAndTheEndDrawn) {
    // Has its own data directory, emptied first, because the taps below follow the screens of a
    // first start and would miss their buttons with saved progress.
    const fs::path data = fs::temp_directory_path() / ("lexilink-exe-hour-" + std::to_string(::getpid()));
    const fs::path shot = data / "end.png";
    fs::remove_all(data);
    // The waits let one screen give way to the next before a button is tapped by name. These
    // answers are not checked one by one; a missed step shows later, when the state is not on the
    // game screen.
    const char* const firstStart[] = {
        R"({"cmd":"advance","seconds":12})", R"({"cmd":"tap","name":"Language_EN"})", R"({"cmd":"tap","name":"OkButton"})",
        R"({"cmd":"advance","seconds":3})", R"({"cmd":"tap","name":"ConfirmButton"})", R"({"cmd":"tap","name":"DailyBonusBox2"})",
        R"({"cmd":"advance","seconds":6})", R"({"cmd":"tap","name":"DailyBonusCollectButton"})", R"({"cmd":"advance","seconds":3})",
        R"({"cmd":"tap","name":"PlayButton"})", R"({"cmd":"advance","seconds":3})"};
    std::string input;
    for (const char* line : firstStart) input += std::string(line) + "\n";
    // There is no quit command: the session ends with the input.
    input += R"({"cmd":"advance","seconds":3600})" "\n"
             R"({"cmd":"state"})" "\n"
             R"({"cmd":"screenshot","path":")" + shot.string() + R"("})" "\n";
    const RunResult r = RunExecutable("--headless --driver", input, "SDL_AUDIODRIVER=dummy LEXILINK_DATA_DIR=" + data.string());
    std::istringstream lines(r.out);
    std::vector<nlohmann::json> answers;
    for (std::string line; std::getline(lines, line);) answers.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(answers.size(), std::size(firstStart) + 3) << r.out << r.err;
    // The opening has 11 commands, so the answer at index 11 belongs to the hour, 12 to the state
    // and 13 to the screenshot.
    const nlohmann::json& hour = answers[std::size(firstStart)];
    // 3600 s at 60 frames a second is 216,000 frames: every one is counted as stepped.
    EXPECT_EQ(hour["frames"], 216000) << hour.dump();
    EXPECT_EQ(answers[std::size(firstStart) + 1]["screen"], "game");
    EXPECT_TRUE(answers.back()["ok"].get<bool>()) << answers.back().dump();
    // The picture lies inside the data directory, so it must be loaded before that is removed.
    EXPECT_NE(engine::LoadPictureFile(shot.string()), nullptr);
    fs::remove_all(data);
}

TEST(Executable, WithoutADisplayItSaysSoAndNamesTheHeadlessOptions) {
    // The environment is set in full here, so the result does not depend on whether the machine
    // running the test has a display.
    const RunResult r = RunExecutable("--frames 1", "", "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy DISPLAY= WAYLAND_DISPLAY=");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
    // Exactly one line break: the user gets a single message and no trail of follow-up errors.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

TEST(AppOptionsTest, ParsesTheCommandLine) {
    std::string error;
    auto o = ParseAppOptions({"--headless", "--screenshot", "a.png", "--frames", "3", "--size", "1080x1920"}, &error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->screenshot, "a.png");
    EXPECT_EQ(o->frames, 3);
    EXPECT_EQ(o->width, 1080);
    EXPECT_EQ(o->height, 1920);
    // The driver option alone turns headless on.
    EXPECT_TRUE(ParseAppOptions({"--driver"}, &error)->headless);

    // Covers missing values, a negative and a non-numeric count, a size without its second number,
    // one that is too small, an unknown option, and a screenshot asked of the renderer that draws
    // nothing.
    for (const auto& bad : std::vector<std::vector<std::string>>{
             {"--frames"}, {"--frames", "-2"}, {"--frames", "ten"}, {"--size", "540"}, {"--size", "2x2"},
             {"--screenshot"}, {"--what"}, {"--null-renderer", "--screenshot", "a.png"}}) {
        // Cleared for each case, so that a message left by the one before cannot satisfy the check
        // below.
        error.clear();
        EXPECT_FALSE(ParseAppOptions(bad, &error)) << bad[0];
        EXPECT_FALSE(error.empty()) << bad[0];
    }
}

}  // namespace
}  // namespace Lexilink
