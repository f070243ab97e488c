// The back-end client's address rule, its errors, and the development back-end's own promises.
#include <gtest/gtest.h>

#include <fstream>

#include "OnlineFixture.h"
#include "engine/backend/BackendClient.h"
#include "engine/platform/Files.h"

using namespace Lexilink;
using Lexilink::testing::OnlineFixture;

namespace {

TEST(BackendSettings, OnlyHttpsLeavesTheMachine) {
    const struct {
        const char* url;
        bool usable;
    } cases[] = {
        {"https://1a2b3.playfabapi.com", true},
        {"HTTPS://Example.com:8443/api", true},
        {"http://127.0.0.1:8080", true},
        {"http://localhost:9000", true},
        {"http://[::1]:9000", true},
        {"http://example.com", false},
        {"http://127.0.0.1.example.com", false},
        {"http://user@127.0.0.1:80", false},
        {"ftp://127.0.0.1", false},
        {"127.0.0.1:8080", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!engine::BackendSettings::AddressProblem(c.url), c.usable) << c.url;
}

TEST(BackendSettings, TheFileIsOverriddenByTheEnvironment) {
    engine::testing::TempDir dir;
    const auto file = dir / "online.json";
    ASSERT_TRUE(engine::Files::WriteTextAtomic(file, R"({"backendBaseUrl":"https://a.example/","titleId":"AB12","backendTimeoutMs":2500})"));
    // A value inherited from the shell would win over the file, so both variables are cleared
    // before the first load.
    unsetenv(engine::BackendSettings::kBaseUrlVariable);
    unsetenv(engine::BackendSettings::kTitleIdVariable);
    auto settings = engine::BackendSettings::Load(file);
    EXPECT_EQ(settings.baseUrl, "https://a.example");
    EXPECT_EQ(settings.titleId, "AB12");
    EXPECT_EQ(settings.timeoutMs, 2500);

    // Only the address is overridden here. The title id must still come from the file, which shows
    // that each setting is overridden on its own.
    setenv(engine::BackendSettings::kBaseUrlVariable, "http://127.0.0.1:1", 1);
    settings = engine::BackendSettings::Load(file);
    // Cleared again straight after the load, because the environment belongs to the whole process:
    // left set, it would fill the addresses that the checks below expect to be empty.
    unsetenv(engine::BackendSettings::kBaseUrlVariable);
    EXPECT_EQ(settings.baseUrl, "http://127.0.0.1:1");
    EXPECT_EQ(settings.titleId, "AB12");

    // Broken JSON and a missing file end the same way, with an empty address instead of an error
    // to the caller.
    ASSERT_TRUE(engine::Files::WriteTextAtomic(file, "{not json"));
    EXPECT_TRUE(engine::BackendSettings::Load(file).baseUrl.empty());
    EXPECT_TRUE(engine::BackendSettings::Load(dir / "missing.json").baseUrl.empty());
}

using BackendClientCalls = OnlineFixture;

TEST_F(BackendClientCalls, CallsBeforeTheLoginAndWithABadTicketOrTitleAreRefused) {
    engine::BackendClient client(&platform->http(), platform->mainThreadQueue(), Settings());
    std::vector<engine::BackendError> errors;
    auto collect = [&](const engine::BackendError& e) { errors.push_back(e); };
    client.GetTitleData({}, nullptr, collect);
    // Waits until nothing is pending instead of until an error arrives, so the count of one below
    // also shows that the refusal was reported once.
    ASSERT_TRUE(PumpUntil([&] { return client.pending() == 0; }));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].errorCode, engine::BackendError::kErrorNotLoggedIn);
    EXPECT_EQ(backend->RequestCount("/Client/GetTitleData"), 0) << "never sent without a ticket";

    // Put to the back-end directly, past the client and HTTP, since a client that has not logged
    // in sends nothing. This shows that the back-end itself checks the ticket.
    const auto answer = backend->Handle(devbackend::DevBackend::Request::Client("/Client/GetTitleData", "{}", "forged-ticket"));
    EXPECT_EQ(answer.status, 401);
    EXPECT_NE(answer.body.find("\"errorCode\":1074"), std::string::npos);

    client.SetTitleId("OTHER");
    client.LoginWithCustomID("device", true, nullptr, collect);
    ASSERT_TRUE(PumpUntil([&] { return client.pending() == 0; }));
    // The list still holds the refusal from the first call, so this login's error is the second
    // entry.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[1].httpStatus, 400);
    EXPECT_EQ(errors[1].error, "InvalidTitleId");
    EXPECT_FALSE(client.loggedIn());
}

TEST_F(BackendClientCalls, TitleDataComesInTheOrderTheBackEndListsIt) {
    backend->SetTitleData("Zeta", "1");
    backend->SetTitleData("Alpha", "2");
    backend->SetTitleData("Mid", "3");
    engine::BackendClient client(&platform->http(), platform->mainThreadQueue(), Settings());
    engine::TitleData received;
    // The request is made inside the login's callback because it needs the session ticket; made
    // beside the login it would be refused as not logged in.
    client.LoginWithCustomID("device", true, [&](const engine::LoginResult&) {
        client.GetTitleData({}, [&](const engine::TitleData& data) { received = data; }, nullptr);
    }, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return !received.empty(); }));
    // The comparison covers order too. Zeta, Alpha, Mid is not alphabetical, so sorting anywhere
    // on the way would fail it.
    EXPECT_EQ(received, (engine::TitleData{{"Zeta", "1"}, {"Alpha", "2"}, {"Mid", "3"}}));
}

TEST_F(BackendClientCalls, NoCallbackRunsAfterTheClientIsGone) {
    // The late answer makes sure that the client is destroyed while its login is still under way.
    backend->SetFault("/Client/LoginWithCustomID", devbackend::DevBackend::Fault::Slow, 1);
    bool called = false;
    {
        engine::BackendClient client(&platform->http(), platform->mainThreadQueue(), Settings());
        client.LoginWithCustomID("device", true, [&](const engine::LoginResult&) { called = true; },
                                 [&](const engine::BackendError&) { called = true; });
    }
    // The condition is never true, so this pumps for the whole time: the back-end's delay in
    // seconds plus 0.3 as a margin for the late answer to arrive.
    PumpUntil([] { return false; }, devbackend::DevBackend::kSlowAnswerMs / 1000.0 + 0.3);
    EXPECT_FALSE(called);
}

TEST_F(BackendClientCalls, TheStoreSurvivesARestartAndABrokenStoreIsLeftAlone) {
    const std::string id = backend->CreatePlayer("dev-1");
    ASSERT_TRUE(backend->SetUserData(id, "BONUS", "40"));
    backend->SetTitleData("Update_Version", "1.5");
    // The first back-end is destroyed before another one opens the store, so what is read below
    // can only come from the disk.
    backend.reset();

    devbackend::DevBackend again(devbackend::DevBackend::Options::Local(dir / "store.json"));
    ASSERT_TRUE(again.Start());
    const auto player = again.Player(id);
    ASSERT_TRUE(player);
    // A player's value sits in an object under "Value", while title data further down is a plain
    // string under its key.
    EXPECT_EQ(engine::Json::GetString(engine::Json::Member(engine::Json::GetObject(*player, "userData"), "BONUS"), "Value"),
              "40");
    EXPECT_EQ(engine::Json::GetString(engine::Json::GetObject(again.Store(), "titleData"), "Update_Version"), "1.5");
    again.Stop();

    ASSERT_TRUE(engine::Files::WriteTextAtomic(dir / "broken.json", "[1,2"));
    devbackend::DevBackend broken(devbackend::DevBackend::Options::Local(dir / "broken.json"));
    std::string error;
    // Start must refuse a store it cannot parse, not begin with an empty one, since the next write
    // would then replace the operators' file.
    EXPECT_FALSE(broken.Start(&error));
    EXPECT_NE(error.find("left as it is"), std::string::npos);
    EXPECT_EQ(engine::Files::ReadText(dir / "broken.json"), "[1,2");
}

}  // namespace
