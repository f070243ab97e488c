// The game's online services end to end: the real executable signs in to the development
// back-end on loopback, takes a coin grant once, applies the title data of the chosen language,
// shares its store page and receives a dynamic link; a second start pays nothing again. A grant
// is paid exactly once when its exchange is cut at every step, by a kill of the game or a
// restart of the back-end, and a hostile back-end's answers change no balance or price.
#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "e2e/DriverSession.h"

#include "DevBackend.h"
#include "engine/platform/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

std::vector<Json> RunSession(const fs::path& root, const std::string& baseUrl, const std::vector<Json>& commands,
                             const std::string& arguments = "") {
    const fs::path input = root / "commands.txt";
    {
        std::ofstream out(input);
        for (const Json& c : commands) out << c.dump() << "\n";
    }
    const std::string command = "SDL_AUDIODRIVER=dummy LEXILINK_DATA_DIR='" + (root / "data").string() +
                                "' LEXILINK_CONTENT_DIR='" LEXILINK_CONTENT "' LEXILINK_BACKEND_URL='" + baseUrl +
                                "' LEXILINK_TITLE_ID=E2E LEXILINK_STORE_URL='https://store.example/lexilink' '"
                                LEXILINK_EXECUTABLE "' --driver " + arguments + " < '" + input.string() + "' 2> '" +
                                (root / "stderr.txt").string() + "'";
    std::vector<Json> answers;
    for (const std::string& line : e2e::OutputLines(command)) answers.push_back(Json::parse(line));
    return answers;
}

Json Cmd(const char* name) { return Json{{"cmd", name}}; }
Json Tap(const char* name) { return Json{{"cmd", "tap"}, {"name", name}}; }
Json Advance(double seconds) { return Json{{"cmd", "advance"}, {"seconds", seconds}}; }
Json Clock() { return Json{{"cmd", "clock"}, {"local", "2026-03-10T10:00:00"}}; }

std::string ReadFile(const fs::path& path) {
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

TEST(Online, GrantTitleDataInvitesAndLinksThroughTheRealExecutable) {
    engine::testing::TempDir root;
    devbackend::DevBackend backend(devbackend::DevBackend::Options::Local(root / "store.json", "E2E"));
    ASSERT_TRUE(backend.Start());
    backend.SetTitleData("Game_Economy",
                         R"({"EN":{"hint_Price":"90","multiHint_Price":"290","CategoryFinish_Price":"190",)"
                         R"("DailyBonusFirstDay_Price":"180","ExtraWord_Price":"25","LevelComplete_Price":"20",)"
                         R"("Video_Price":"45","Tutorial_Price":"280","AwardCoins_Price":"3","PassedUsers_Price":"80"}})");

    // A first start signs in, makes the account, and the player picks English: the answer to
    // the language choice brings that language's economy. The privacy notice and the first
    // day's bonus come first. The operators then grant 250 coins. Every start is on one day,
    // so the daily bonus opens only once.
    const std::vector<Json> firstScript{Clock(), Json{{"cmd", "wait_online"}}, Advance(12), Tap("Language_EN"),
                                        Tap("OkButton"), Advance(3), Tap("ConfirmButton"), Tap("DailyBonusBox2"),
                                        Advance(6), Tap("DailyBonusCollectButton"), Advance(3),
                                        Json{{"cmd", "wait_online"}}, Cmd("state"), Cmd("quit")};
    auto first = RunSession(root.path(), backend.baseUrl(), firstScript);
    ASSERT_EQ(first.size(), firstScript.size()) << ReadFile(root / "stderr.txt");
    for (const Json& answer : first) EXPECT_TRUE(answer["ok"]) << answer.dump();
    ASSERT_TRUE(first[1]["isLogin"]) << first[1].dump() << ReadFile(root / "stderr.txt");
    EXPECT_EQ(first[11]["hint_Price"], 90) << "the language choice brought its economy";
    ASSERT_EQ(first[12]["scene"], "Main_Grid_English");
    const int coinsBefore = first[12]["coins"];
    const std::string playFabId = first[1]["playFabId"];
    ASSERT_TRUE(backend.SetUserData(playFabId, "BONUS", "250"));

    // The next start takes the grant at the login and pays it when the game scene starts.
    const std::vector<Json> script{Clock(), Json{{"cmd", "wait_online"}}, Advance(12), Cmd("state"),
                                   Tap("InviteButton"), Tap("WhatsappButton"), Cmd("opened_urls"), Cmd("online"),
                                   Cmd("quit")};
    auto second = RunSession(root.path(), backend.baseUrl(), script, "lexilink://invite?from=e2e");
    ASSERT_EQ(second.size(), script.size()) << ReadFile(root / "stderr.txt");
    for (const Json& answer : second) EXPECT_TRUE(answer["ok"]) << answer.dump();
    EXPECT_EQ(second[1]["bonusPending"], 250) << "taken at the login, paid at the next game scene";
    EXPECT_EQ(second[3]["scene"], "Main_Grid_English");
    EXPECT_EQ(second[3]["coins"], coinsBefore + 250);
    EXPECT_EQ(second[4]["target"], "InviteButton");
    EXPECT_EQ(second[6]["urls"], Json::array({"whatsapp://send?text=https%3A%2F%2Fstore.example%2Flexilink"}));
    EXPECT_EQ(second[7]["bonusPending"], 0);
    EXPECT_TRUE(second[7]["isUserCame"]);

    const auto player = backend.Player(playFabId);
    ASSERT_TRUE(player);
    EXPECT_EQ((*player)["userData"]["BONUS"]["Value"], "0");

    // A start after that: the same grant is not paid again; the cached economy is in the store.
    auto third = RunSession(root.path(), backend.baseUrl(),
                            {Clock(), Json{{"cmd", "wait_online"}}, Advance(12), Cmd("state"), Cmd("prefs"), Cmd("quit")});
    ASSERT_EQ(third.size(), 6u) << ReadFile(root / "stderr.txt");
    EXPECT_EQ(third[3]["coins"], coinsBefore + 250);
    EXPECT_EQ(third[4]["prefs"]["hint_Price"], 90) << third[4].dump();
}

// The executable under the driver, fed one command at a time, so a test can kill it at any
// moment between two of them.
class LiveGame {
public:
    LiveGame(const fs::path& root, const std::string& baseUrl) {
        int toGame[2], fromGame[2];
        if (::pipe(toGame) != 0 || ::pipe(fromGame) != 0) return;
        const std::string errors = (root / "stderr.txt").string();
        const std::string data = (root / "data").string();
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(toGame[0], 0);
            ::dup2(fromGame[1], 1);
            const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            if (err >= 0) ::dup2(err, 2);
            for (int fd : {toGame[0], toGame[1], fromGame[0], fromGame[1]}) ::close(fd);
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            ::setenv("LEXILINK_DATA_DIR", data.c_str(), 1);
            ::setenv("LEXILINK_CONTENT_DIR", LEXILINK_CONTENT, 1);
            ::setenv("LEXILINK_BACKEND_URL", baseUrl.c_str(), 1);
            ::setenv("LEXILINK_TITLE_ID", "E2E", 1);
            ::execl(LEXILINK_EXECUTABLE, LEXILINK_EXECUTABLE, "--driver", "--null-renderer", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(toGame[0]);
        ::close(fromGame[1]);
        to_ = toGame[1];
        from_ = fromGame[0];
    }
    ~LiveGame() {
        if (pid_ > 0) Kill();
        if (to_ >= 0) ::close(to_);
        if (from_ >= 0) ::close(from_);
    }
    // One command and its answer; null when the game does not answer within a minute.
    Json Send(const Json& command) {
        const std::string line = command.dump() + "\n";
        if (::write(to_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return nullptr;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (buffer_.find('\n') == std::string::npos) {
            pollfd waiting{from_, POLLIN, 0};
            if (std::chrono::steady_clock::now() > deadline || ::poll(&waiting, 1, 1000) < 0) return nullptr;
            char chunk[65536];
            if (waiting.revents == 0) continue;
            const ssize_t n = ::read(from_, chunk, sizeof chunk);
            if (n <= 0) return nullptr;
            buffer_.append(chunk, static_cast<size_t>(n));
        }
        const size_t end = buffer_.find('\n');
        Json answer = Json::parse(buffer_.substr(0, end), nullptr, false);
        buffer_.erase(0, end + 1);
        return answer;
    }
    // Sends short waits for the back-end until `condition` holds (at most 30 s).
    bool WaitFor(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            if (Send(Json{{"cmd", "wait_online"}, {"seconds", 0.05}}).is_null()) return false;
        }
        return true;
    }
    void Kill() {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    void Quit() {
        Send(Cmd("quit"));
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int to_ = -1, from_ = -1;
    std::string buffer_;
};

class GrantExchange : public ::testing::Test {
protected:
    void SetUp() override {
        StartBackEnd();
        // The first start: the account, English, the first day's bonus.
        std::vector<Json> script{Clock(), Json{{"cmd", "wait_online"}}};
        for (const Json& step : e2e::FirstStart("EN")) script.push_back(step);
        script.push_back(Json{{"cmd", "wait_online"}});
        script.push_back(Cmd("state"));
        script.push_back(Cmd("quit"));
        auto first = RunSession(root.path(), backend->baseUrl(), script);
        ASSERT_EQ(first.size(), script.size()) << ReadFile(root / "stderr.txt");
        playFabId = first[1]["playFabId"];
        ASSERT_FALSE(playFabId.empty());
        coins = first[first.size() - 2]["coins"];
    }
    void StartBackEnd() {
        backend = std::make_unique<devbackend::DevBackend>(devbackend::DevBackend::Options::Local(root / "store.json", "E2E"));
        ASSERT_TRUE(backend->Start());
    }
    std::string Bonus() {
        auto player = backend->Player(playFabId);
        return player ? std::string((*player)["userData"]["BONUS"]["Value"]) : "<no player>";
    }
    // A start that runs until the game scene and quits: the coins it shows.
    int CoinsAfterAStart() {
        auto answers = RunSession(root.path(), backend->baseUrl(),
                                  {Clock(), Json{{"cmd", "wait_online"}}, Advance(12), Json{{"cmd", "wait_online"}},
                                   Cmd("state"), Cmd("quit")});
        EXPECT_EQ(answers.size(), 6u) << ReadFile(root / "stderr.txt");
        return answers.size() == 6 ? int(answers[4]["coins"]) : -1;
    }

    engine::testing::TempDir root;
    std::unique_ptr<devbackend::DevBackend> backend;
    std::string playFabId;
    int coins = 0;
};

using Fault = devbackend::DevBackend::Fault;

// Every step of the exchange cut once: the read of "BONUS", the write-back of "0" before and
// after the back-end applied it, its failure, and the credit. Each cut is a SIGKILL of the game
// or a restart of the back-end; after it, the game starts twice more, and the grant must have been
// paid exactly once.
TEST_F(GrantExchange, AGrantIsPaidExactlyOnceWhereverTheExchangeIsCut) {
    enum class Then { KillGame, RestartBackEnd, Quit };
    const struct {
        const char* name;
        const char* path;    // where the fault is set
        Fault fault;
        bool untilApplied;   // the cut waits for the server to apply the request, not only receive it
        Then then;
    } cuts[] = {
        {"killed while the user data is read", "/Client/GetUserData", Fault::Silent, false, Then::KillGame},
        {"killed with the write-back sent, not applied", "/Client/UpdateUserData", Fault::Silent, false, Then::KillGame},
        {"killed with the write-back applied, its answer lost", "/Client/UpdateUserData", Fault::Lost, true, Then::KillGame},
        {"the write-back refused", "/Client/UpdateUserData", Fault::Status500, false, Then::Quit},
        {"the write-back answered with garbage", "/Client/UpdateUserData", Fault::Garbage, false, Then::Quit},
        {"killed just after the credit", "", Fault::None, false, Then::KillGame},
        {"back-end restarted with the write-back in flight", "/Client/UpdateUserData", Fault::Silent, false,
         Then::RestartBackEnd},
        {"back-end restarted after applying it, the answer lost", "/Client/UpdateUserData", Fault::Lost, true,
         Then::RestartBackEnd},
        {"back-end restarted while the user data is read", "/Client/GetUserData", Fault::Silent, false,
         Then::RestartBackEnd},
    };
    int expected = coins;
    int round = 0;
    for (const auto& cut : cuts) {
        SCOPED_TRACE(cut.name);
        // Plain amounts and amounts with an id take the same road.
        const std::string grant = ++round % 2 ? "100" : "100:cut-" + std::to_string(round);
        ASSERT_TRUE(backend->SetUserData(playFabId, "BONUS", grant));
        const std::string watched = *cut.path ? cut.path : "/Client/UpdateUserData";
        const int received = backend->RequestCount(watched);
        const int applied = backend->AppliedCount(watched);
        if (*cut.path) backend->SetFault(cut.path, cut.fault, 1);
        {
            LiveGame game(root.path(), backend->baseUrl());
            ASSERT_FALSE(game.Send(Clock()).is_null()) << ReadFile(root / "stderr.txt");
            ASSERT_TRUE(game.WaitFor([&] {
                return cut.untilApplied || cut.fault == Fault::None ? backend->AppliedCount(watched) > applied
                                                                    : backend->RequestCount(watched) > received;
            })) << ReadFile(root / "stderr.txt");
            if (cut.fault == Fault::None || cut.then == Then::Quit) game.Send(Json{{"cmd", "wait_online"}});
            switch (cut.then) {
                case Then::KillGame: game.Kill(); break;
                case Then::Quit: game.Quit(); break;
                case Then::RestartBackEnd:
                    backend.reset();
                    StartBackEnd();
                    game.Send(Json{{"cmd", "wait_online"}});
                    game.Quit();
                    break;
            }
        }
        backend->SetFault(cut.path, Fault::None);
        expected += 100;
        EXPECT_EQ(CoinsAfterAStart(), expected) << ReadFile(root / "stderr.txt");
        EXPECT_EQ(CoinsAfterAStart(), expected) << "paid once, never again";
        EXPECT_EQ(Bonus(), "0");
    }
}

// A grant that arrives while the game screen is already showing is paid at once and stored:
// killed right after, the game keeps it.
TEST_F(GrantExchange, AGrantArrivingDuringPlayIsPaidAndStoredAtOnce) {
    ASSERT_TRUE(backend->SetUserData(playFabId, "BONUS", "75"));
    backend->SetFault("/Client/GetUserData", Fault::Slow, 1, 3000);
    {
        LiveGame game(root.path(), backend->baseUrl());
        ASSERT_FALSE(game.Send(Clock()).is_null());
        ASSERT_FALSE(game.Send(Advance(12)).is_null());
        const Json before = game.Send(Cmd("state"));
        ASSERT_EQ(before["scene"], "Main_Grid_English");
        EXPECT_EQ(before["coins"], coins) << "the answer has not come yet";
        ASSERT_TRUE(game.WaitFor([&] { return backend->AppliedCount("/Client/UpdateUserData") > 0; }));
        game.Send(Json{{"cmd", "wait_online"}});
        const Json after = game.Send(Cmd("state"));
        EXPECT_EQ(after["coins"], coins + 75);
        EXPECT_EQ(game.Send(Cmd("prefs"))["prefs"]["Coins"], coins + 75) << "stored, not only shown";
        game.Kill();
    }
    EXPECT_EQ(CoinsAfterAStart(), coins + 75);
}

// A back-end that answers the game's calls with wrong types, huge and negative numbers and lost
// answers: the game plays on, on its last good values, and pays nothing it should not.
TEST_F(GrantExchange, AHostileBackEndChangesNoBalanceAndNoPrice) {
    httplib::Server hostile;
    int scenario = 0;
    auto envelope = [](const Json& data) { return Json{{"code", 200}, {"status", "OK"}, {"data", data}}.dump(); };
    const Json badEconomy = Json{{"EN",
                                  {{"hint_Price", "-1000"}, {"multiHint_Price", "2147483647"},
                                   {"CategoryFinish_Price", "99999999999"}, {"DailyBonusFirstDay_Price", Json::array()},
                                   {"ExtraWord_Price", "-30"}, {"LevelComplete_Price", "2147483647"},
                                   {"Video_Price", 1e300}, {"Tutorial_Price", "-2147483648"},
                                   {"AwardCoins_Price", "1000000"}, {"PassedUsers_Price", "7"}}}};
    hostile.Post("/Client/LoginWithCustomID", [&](const httplib::Request&, httplib::Response& res) {
        if (scenario == 3) {  // a ticket and an id of the wrong types
            res.set_content(envelope({{"SessionTicket", 12345}, {"PlayFabId", Json::array({1})}}), "application/json");
            return;
        }
        res.set_content(envelope({{"SessionTicket", "hostile-ticket"}, {"PlayFabId", "H0ST1LE"}}), "application/json");
    });
    hostile.Post("/Client/GetTitleData", [&](const httplib::Request&, httplib::Response& res) {
        // An answer that never comes in time: the connection is held past the game's wait.
        if (scenario == 4) std::this_thread::sleep_for(std::chrono::seconds(11));
        res.set_content(envelope({{"Data",
                                   {{"Ad_QuestionCount_Json", R"({"AdsCount":{"1":"-5","2":"0","3":"2147483647"}})"},
                                    {"Game_Economy", badEconomy.dump()},
                                    {"Stop_Logs", scenario == 1 ? Json(42) : Json("2")}}}}),
                        "application/json");
    });
    hostile.Post("/Client/GetUserData", [&](const httplib::Request&, httplib::Response& res) {
        const Json values[] = {"2147483647", "-5000", Json(5000), Json{{"nested", 1}}, "99999999999"};
        res.set_content(envelope({{"Data", {{"BONUS", {{"Value", values[scenario % 5]}}}}}}), "application/json");
    });
    const int port = hostile.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread serving([&] { hostile.listen_after_bind(); });
    const std::string url = "http://127.0.0.1:" + std::to_string(port);

    for (scenario = 0; scenario < 5; ++scenario) {
        SCOPED_TRACE(scenario);
        auto answers = RunSession(root.path(), url,
                                  {Clock(), Json{{"cmd", "wait_online"}}, Advance(12), Json{{"cmd", "wait_online"}, {"seconds", 1}},
                                   Cmd("state"), Cmd("online"), Cmd("prefs"), Cmd("quit")});
        ASSERT_EQ(answers.size(), 8u) << ReadFile(root / "stderr.txt");
        EXPECT_EQ(answers[4]["coins"], coins);
        EXPECT_EQ(answers[5]["bonusPending"], 0);
        EXPECT_EQ(answers[5]["hint_Price"], 100);
        EXPECT_EQ(answers[5]["LevelComplete_Price"], 30);
        const Json& prefs = answers[6]["prefs"];
        EXPECT_EQ(prefs["Coins"], coins);
        for (const char* key : {"hint_Price", "multiHint_Price", "LevelComplete_Price", "ExtraWord_Price"})
            if (prefs.contains(key)) {
                EXPECT_GE(int(prefs[key]), 0) << key;
                EXPECT_LE(int(prefs[key]), 100000) << key;
            }
    }
    hostile.stop();
    serving.join();
    // Back on the real back-end, the game is as it was.
    EXPECT_EQ(CoinsAfterAStart(), coins);
}

}  // namespace
