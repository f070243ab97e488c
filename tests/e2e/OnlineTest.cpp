// The game's online services end to end: the real executable signs in to the development
// back-end on loopback, takes a coin grant once, applies the title data of the chosen language,
// shares its store page and receives a dynamic link; a second start pays nothing again.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

}  // namespace
