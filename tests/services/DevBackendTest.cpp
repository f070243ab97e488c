// The development back-end over real HTTP on loopback: identities kept apart, the operator calls
// behind their token and away from web pages, CORS for the configured origins only, writes
// answered only once stored, its limits and its clean start.
#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "DevBackend.h"
#include "engine/platform/Files.h"
#include "engine/platform/Json.h"
#include "engine/platform/TempDir.h"

namespace {

using devbackend::DevBackend;
using engine::Json;
using engine::JsonValue;

// Shared by the back-end's options and the Admin helper. The wrong token tried further down
// differs from it only in the last digit, so a comparison of the beginning alone would let it
// pass.
constexpr const char* kToken = "operator-secret-0123456789";

// Every test gets its own directory, a running back-end with a token and one allowed origin, and
// an HTTP client for it. Tests look at results both through HTTP and directly in the back-end.
class DevBackendHttp : public ::testing::Test {
protected:
    // The new back-end is built before the assignment destroys the old one. A test that reopens
    // the same store therefore resets the pointer first, so that two back-ends never share the
    // file. The client is made anew because the port belongs to the back-end.
    void StartWith(DevBackend::Options options) {
        backend = std::make_unique<DevBackend>(std::move(options));
        std::string error;
        ASSERT_TRUE(backend->Start(&error)) << error;
        client = std::make_unique<httplib::Client>("127.0.0.1", backend->port());
        client->set_read_timeout(5, 0);
    }
    void SetUp() override {
        DevBackend::Options options = DevBackend::Options::Local(dir / "store.json");
        options.adminToken = kToken;
        options.allowedOrigins = {"http://localhost:8080"};
        StartWith(options);
    }
    // A request that gets no answer gives an empty result, so check it before reading the status
    // or body.
    httplib::Result Post(const std::string& path, const JsonValue& body, httplib::Headers headers = {}) {
        return client->Post(path.c_str(), headers, Json::Write(body), "application/json");
    }
    httplib::Result Admin(const std::string& path, const JsonValue& body) {
        return Post(path, body, {{"X-Admin-Token", kToken}});
    }
    // Logs in with a custom id; answers {ticket, player id}.
    std::pair<std::string, std::string> Login(const std::string& customId) {
        // CreateAccount makes the first login with an id create its player; later logins with that
        // id find the same one.
        auto answer = Post("/Client/LoginWithCustomID", {{"CustomId", customId}, {"CreateAccount", true}});
        EXPECT_TRUE(answer && answer->status == 200);
        const JsonValue data = Json::GetObject(*Json::Parse(answer->body), "data");
        return {Json::GetString(data, "SessionTicket"), Json::GetString(data, "PlayFabId")};
    }
    httplib::Result WriteBonus(const std::string& ticket, const std::string& value) {
        return Post("/Client/UpdateUserData", {{"Data", {{"BONUS", value}}}}, {{"X-Authorization", ticket}});
    }
    std::string BonusOf(const std::string& playFabId) {
        auto player = backend->Player(playFabId);
        // Keeps a missing player apart from a player without a bonus, which gives an empty string.
        if (!player) return "<no player>";
        return Json::GetString(Json::Member(Json::GetObject(*player, "userData"), "BONUS"), "Value");
    }

    // Declared first and so destroyed last: the client and the back-end are gone before the
    // directory with the store is removed.
    engine::testing::TempDir dir;
    std::unique_ptr<DevBackend> backend;
    std::unique_ptr<httplib::Client> client;
};

TEST_F(DevBackendHttp, ACustomIdThatIsAnotherPlayersIdGetsItsOwnAccount) {
    const auto [victimTicket, victimId] = Login("victim-device");
    // 900 serves as a marker that is searched for in the other player's answer.
    ASSERT_EQ(WriteBonus(victimTicket, "900")->status, 200);
    // Logs in with the victim's player id as the custom id. A lookup that mixed the two kinds of
    // id would open the victim's account here.
    const auto [ticket, id] = Login(victimId);
    EXPECT_NE(id, victimId);
    auto read = Post("/Client/GetUserData", JsonValue::object(), {{"X-Authorization", ticket}});
    ASSERT_TRUE(read);
    EXPECT_EQ(read->body.find("900"), std::string::npos) << "the victim's data is not reachable";
    // The operator calls name a player by one identity, never the other.
    auto byCustomId = Admin("/Admin/GetPlayer", {{"CustomId", victimId}});
    ASSERT_TRUE(byCustomId);
    EXPECT_EQ(Json::GetString(Json::GetObject(*Json::Parse(byCustomId->body), "data"), "customId"), victimId);
}

TEST_F(DevBackendHttp, OperatorCallsNeedTheTokenTheLoopbackHostAndNoWebPage) {
    const JsonValue body{{"Key", "Update_Version"}, {"Value", "9.9"}};
    // The one accepted case has to stay last. The store is checked after each case, and once "9.9"
    // is written, a later refused case would no longer find the value empty.
    const struct {
        const char* name;
        httplib::Headers headers;
        int status;
    } cases[] = {
        {"no token", {}, 401},
        {"a wrong token", {{"X-Admin-Token", "operator-secret-0123456780"}}, 401},
        {"a page's origin", {{"X-Admin-Token", kToken}, {"Origin", "http://localhost:8080"}}, 403},
        {"another host name", {{"X-Admin-Token", kToken}, {"Host", "rebound.example:80"}}, 403},
        {"the token", {{"X-Admin-Token", kToken}}, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto answer = Post("/Admin/SetTitleData", body, c.headers);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, c.status);
        // Holds even for the page whose origin is configured: that origin opens the game's calls,
        // not the operator calls.
        EXPECT_FALSE(answer->has_header("Access-Control-Allow-Origin"));
        EXPECT_EQ(Json::GetString(Json::GetObject(backend->Store(), "titleData"), "Update_Version"),
                  c.status == 200 ? "9.9" : "");
    }
    // The question a browser asks before it sends a JSON request to another origin. Refusing it
    // keeps the real call from being sent.
    auto preflight = client->Options("/Admin/SetTitleData", {{"Origin", "http://localhost:8080"},
                                                            {"Access-Control-Request-Method", "POST"}});
    ASSERT_TRUE(preflight);
    EXPECT_EQ(preflight->status, 403);
    EXPECT_FALSE(preflight->has_header("Access-Control-Allow-Origin"));

    // Without a token set, no operator call is served over HTTP at all.
    StartWith(DevBackend::Options::Local(dir / "other.json"));
    // The empty header equals a token that was never set, so a bare comparison would accept it.
    // The answer is 403, not 401, because no token could open these calls.
    auto refused = Post("/Admin/GetStore", JsonValue::object(), {{"X-Admin-Token", ""}});
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 403);
}

TEST_F(DevBackendHttp, TheGamesCallsGetCorsAnswersOnlyForTheConfiguredOrigins) {
    const JsonValue login{{"CustomId", "web-device"}, {"CreateAccount", true}};
    auto allowed = Post("/Client/LoginWithCustomID", login, {{"Origin", "http://localhost:8080"}});
    ASSERT_TRUE(allowed);
    EXPECT_EQ(allowed->status, 200);
    EXPECT_EQ(allowed->get_header_value("Access-Control-Allow-Origin"), "http://localhost:8080");

    // An origin that is not configured is turned away with 403. Merely leaving out the header
    // would hide the answer from the page but still run the login.
    auto other = Post("/Client/LoginWithCustomID", login, {{"Origin", "https://elsewhere.example"}});
    ASSERT_TRUE(other);
    EXPECT_EQ(other->status, 403);
    EXPECT_FALSE(other->has_header("Access-Control-Allow-Origin"));

    auto preflight = client->Options("/Client/UpdateUserData", {{"Origin", "http://localhost:8080"},
                                                               {"Access-Control-Request-Method", "POST"}});
    ASSERT_TRUE(preflight);
    EXPECT_EQ(preflight->status, 204);
    // The ticket travels in a header of its own, which a browser sends across origins only when
    // the preflight answer lists it.
    EXPECT_NE(preflight->get_header_value("Access-Control-Allow-Headers").find("X-Authorization"), std::string::npos);
}

TEST_F(DevBackendHttp, AWriteThatCannotBeStoredIsAnsweredAsAFailureAndNotApplied) {
    const auto [ticket, id] = Login("device");
    ASSERT_EQ(WriteBonus(ticket, "250")->status, 200);
    // The store's directory gone: the next write cannot reach the disk.
    const auto moved = dir.path().parent_path() / (dir.path().filename().string() + "-moved");
    std::filesystem::rename(dir.path(), moved);
    auto answer = WriteBonus(ticket, "0");
    // Moved back before any assertion, since a failed one leaves the test at once and the
    // directory would remain under the other name.
    std::filesystem::rename(moved, dir.path());
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 500);
    // The value in memory must stay at 250 too. If the "0" were kept there, players would read
    // something that a restart undoes.
    EXPECT_EQ(BonusOf(id), "250") << "what is answered is what is stored";
    // Counts the writes that took effect: the first one, not the one that failed.
    EXPECT_EQ(backend->AppliedCount("/Client/UpdateUserData"), 1);

    // After a restart the store holds what was answered 200, nothing else.
    backend.reset();
    DevBackend::Options options = DevBackend::Options::Local(dir / "store.json");
    StartWith(options);
    EXPECT_EQ(BonusOf(id), "250");
}

TEST_F(DevBackendHttp, BodiesAndEachPlayersDataAreBounded) {
    const auto [ticket, id] = Login("big");
    const auto [otherTicket, otherId] = Login("small");
    // One byte above the limit, sent through the client directly because Post would turn the body
    // into JSON. The size alone must decide, before any parsing.
    auto huge = client->Post("/Client/UpdateUserData", {{"X-Authorization", ticket}},
                             std::string(DevBackend::kMaxBodyBytes + 1, ' '), "application/json");
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->status, 413);

    // One value of half the limit fits. Two of them alone come to about the limit, and their keys
    // push the player's data over it.
    const std::string large(DevBackend::kMaxPlayerDataBytes / 2, 'x');
    ASSERT_EQ(Post("/Client/UpdateUserData", {{"Data", {{"A", large}}}}, {{"X-Authorization", ticket}})->status, 200);
    auto over = Post("/Client/UpdateUserData", {{"Data", {{"B", large}}}}, {{"X-Authorization", ticket}});
    ASSERT_TRUE(over);
    EXPECT_EQ(over->status, 400);
    EXPECT_NE(over->body.find("DataTooLarge"), std::string::npos);
    // A refused write leaves nothing behind, not even the key.
    EXPECT_FALSE(Json::Has(Json::GetObject(*backend->Player(id), "userData"), "B"));
    // The limit counts for each player alone, so one player's full data does not stop another's
    // write.
    EXPECT_EQ(WriteBonus(otherTicket, "5")->status, 200);
    EXPECT_EQ(BonusOf(otherId), "5");
}

TEST_F(DevBackendHttp, TemporaryFilesOfCutWritesOfTheStoreAreRemovedAtStart) {
    backend.reset();
    // Named after the store file with a leading dot and a random ending, as an interrupted write
    // leaves it. The second file differs only in the name it was made for.
    ASSERT_TRUE(engine::Files::WriteTextAtomic(dir / ".store.json.tmp-Ab12Cd", "half a sto"));
    ASSERT_TRUE(engine::Files::WriteTextAtomic(dir / ".notes.json.tmp-Ab12Cd", "someone else's"));
    StartWith(DevBackend::Options::Local(dir / "store.json"));
    EXPECT_FALSE(std::filesystem::exists(dir / ".store.json.tmp-Ab12Cd"));
    EXPECT_TRUE(std::filesystem::exists(dir / ".notes.json.tmp-Ab12Cd")) << "only the store's own are removed";
}

// Clients that connect and trickle bytes are ended at the connection deadline, and the server
// still answers others.
TEST_F(DevBackendHttp, SlowClientsAreEndedAtTheirDeadline) {
    std::vector<int> sockets;
    // Four connections more than there are workers, so every worker is held and some connections
    // have to wait for one.
    for (int i = 0; i < DevBackend::kWorkerThreads + 4; ++i) {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(backend->port());
        ASSERT_EQ(::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        sockets.push_back(s);
    }
    const auto start = std::chrono::steady_clock::now();
    // Connections beyond the number of workers may be served only after the first ones have ended,
    // so one deadline is not enough. Three leave room for that second round and some slack.
    const auto limit = start + std::chrono::seconds(DevBackend::kConnectionDeadlineSeconds * 3);
    size_t ended = 0;
    // Marks each socket's end so that it is counted once. The descriptors themselves stay open
    // until the loop is over.
    std::vector<bool> open(sockets.size(), true);
    while (ended < sockets.size() && std::chrono::steady_clock::now() < limit) {
        for (size_t i = 0; i < sockets.size(); ++i) {
            if (!open[i]) continue;
            // One byte of a request line at a time, never finishing it.
            if (::send(sockets[i], "G", 1, MSG_NOSIGNAL) < 0) {
                // Sending fails once the server has closed the connection. MSG_NOSIGNAL makes that
                // an error result instead of a signal that would end the test program.
                open[i] = false;
                ++ended;
                continue;
            }
            pollfd waiting{sockets[i], POLLIN, 0};
            char byte;
            // Zero bytes mean the server closed the connection, a negative result that it was
            // reset. Received bytes, such as an error answer, do not count as the end yet.
            if (::poll(&waiting, 1, 0) > 0 && ::recv(sockets[i], &byte, 1, MSG_DONTWAIT) <= 0) {
                open[i] = false;
                ++ended;
            }
        }
        // A byte every half second keeps each connection active, so a timeout that starts over
        // with every byte would not end it; a limit on the whole connection does.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    for (int s : sockets) ::close(s);
    EXPECT_EQ(ended, sockets.size()) << "every trickling connection is ended by the server";
    // The workers must be free again after the slow clients, so an ordinary login has to succeed.
    auto answer = Post("/Client/LoginWithCustomID", {{"CustomId", "after"}, {"CreateAccount", true}});
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
}

}  // namespace
