// The login, the coin grant through "BONUS" and the failures of the back-end, against the
// development back-end on loopback.
#include <gtest/gtest.h>

#include "OnlineFixture.h"
#include "engine/core/Log.h"

using namespace Lexilink;
using Lexilink::testing::OnlineFixture;
using engine::LogCapture;
using engine::LogLevel;
using Fault = devbackend::DevBackend::Fault;

namespace {

using CloudPlayerData = OnlineFixture;

TEST_F(CloudPlayerData, FirstLoginCreatesTheAccountWithBonusZeroAndGivesNothing) {
    LogCapture log;
    // One call starts the whole chain: the login, then the user data and the title data. Settle
    // waits until that chain has finished.
    PlayFabLogin& cloud = StartCloud(std::nullopt);
    ASSERT_TRUE(Settle(cloud));
    EXPECT_TRUE(cloud.isLogin);
    ASSERT_FALSE(cloud.playfabIdString.empty());
    EXPECT_EQ(platform->prefs().GetString("PlayFabId"), cloud.playfabIdString);
    // The player id must already be on the disk, not just in memory, so that it outlasts a game
    // that is closed abruptly.
    EXPECT_FALSE(platform->prefs().hasUnsavedChanges());
    EXPECT_TRUE(log.Contains("Login Successful. Welcome Player:" + cloud.playfabIdString + "!", LogLevel::Info));
    EXPECT_TRUE(log.Contains("Successfully updated user data"));

    auto player = backend->PlayerWithCustomId(DeviceId());
    ASSERT_TRUE(player) << "the account is made for the device's identifier";
    // A new account has no BONUS, so the first login writes "0" for it. That gives the operators a
    // key to fill and credits nothing.
    EXPECT_EQ(BonusOnServer(), "0");
    EXPECT_EQ(cloud.bonus_Coin_Playfab, 0);

    // The session ticket travels in the header only; no log line carries it.
    const auto tickets = backend->SessionTickets();
    // One login makes one ticket, and that ticket is then searched for in every captured line,
    // whatever its level.
    ASSERT_EQ(tickets.size(), 1u);
    for (const auto& entry : log.entries()) EXPECT_EQ(entry.message.find(tickets[0]), std::string::npos) << entry.message;
}

TEST_F(CloudPlayerData, AGrantIsTakenOnceAndWrittenBackBeforeItIsCredited) {
    // The path of a grant: the login reads "250", writes "0" back, and credits the coins only when
    // that write is confirmed.
    BonusToServer("250");
    {
        LogCapture log;
        PlayFabLogin& cloud = StartCloud(std::nullopt);
        ASSERT_TRUE(Settle(cloud));
        EXPECT_EQ(cloud.bonus_Coin_Playfab, 250);
        EXPECT_TRUE(log.Contains("Bonus : 250"));
        EXPECT_EQ(BonusOnServer(), "0");
    }
    Restart();
    PlayFabLogin& again = StartCloud(std::nullopt);
    ASSERT_TRUE(Settle(again));
    EXPECT_TRUE(again.isLogin);
    EXPECT_EQ(again.bonus_Coin_Playfab, 250) << "the grant waits in the store for a game, and is not taken twice";
    // The second login finds "0" on the back-end, so its 250 comes from this key on the device. A
    // grant taken twice would show as 500.
    EXPECT_EQ(platform->prefs().GetInt(PlayFabLogin::kWaitingGrantKey), 250);
}

TEST_F(CloudPlayerData, AGrantWhoseWriteBackFailsIsNotCreditedAndStaysOnTheBackEnd) {
    BonusToServer("250");
    // The count of 1 spends the fault on this run's write-back. Reading the grant still works, and
    // the next run's write-back goes through.
    backend->SetFault("/Client/UpdateUserData", Fault::Status500, 1);
    {
        LogCapture log;
        PlayFabLogin& cloud = StartCloud(std::nullopt);
        ASSERT_TRUE(Settle(cloud));
        // Crediting before the confirmation would pay here and again on the next run, since the
        // back-end still holds the 250.
        EXPECT_EQ(cloud.bonus_Coin_Playfab, 0);
        EXPECT_TRUE(log.Contains("Got error setting user data Ancestor to Arthur", LogLevel::Warning));
        EXPECT_EQ(BonusOnServer(), "250");
    }
    Restart();
    PlayFabLogin& again = StartCloud(std::nullopt);
    ASSERT_TRUE(Settle(again));
    EXPECT_EQ(again.bonus_Coin_Playfab, 250) << "the next run takes the grant that was left";
    EXPECT_EQ(BonusOnServer(), "0");
}

// The write-back reaches the back-end and is applied, but its answer never comes back: the grant
// stays noted on the device, and the next login sees it gone from the back-end and pays it.
TEST_F(CloudPlayerData, AGrantWhoseWriteBackAnswerIsLostIsPaidAtTheNextLogin) {
    BonusToServer("250");
    backend->SetFault("/Client/UpdateUserData", Fault::Lost, 1);
    {
        PlayFabLogin& cloud = StartCloud(Settings(300));
        ASSERT_TRUE(Settle(cloud));
        EXPECT_EQ(cloud.bonus_Coin_Playfab, 0);
        EXPECT_EQ(BonusOnServer(), "0") << "the back-end applied the write-back";
        // The amount is noted before the write-back goes out. Without this note, a "0" found at
        // the next login would look like no grant at all, and the 250 coins would be lost.
        EXPECT_EQ(platform->prefs().GetString(PlayFabLogin::kPendingGrantKey), "250");
    }
    Restart();
    PlayFabLogin& again = StartCloud(std::nullopt);
    ASSERT_TRUE(Settle(again));
    EXPECT_EQ(again.bonus_Coin_Playfab, 250);
    // The note goes away with the payment. If it stayed, the third login below would pay again and
    // show 500.
    EXPECT_FALSE(platform->prefs().HasKey(PlayFabLogin::kPendingGrantKey));
    Restart();
    PlayFabLogin& third = StartCloud(std::nullopt);
    ASSERT_TRUE(Settle(third));
    EXPECT_EQ(third.bonus_Coin_Playfab, 250) << "paid once, still waiting for a game";
}

// A grant with an id is paid once even when the back-end is put back to an older state that
// still holds it.
TEST_F(CloudPlayerData, AGrantWithAnIdIsNeverPaidTwice) {
    // The text before the colon is the amount, the text after it the id of the grant.
    BonusToServer("300:spring-2026");
    {
        PlayFabLogin& cloud = StartCloud(std::nullopt);
        ASSERT_TRUE(Settle(cloud));
        EXPECT_EQ(cloud.bonus_Coin_Playfab, 300);
        EXPECT_EQ(BonusOnServer(), "0");
    }
    BonusToServer("300:spring-2026");  // a back-end restored from a backup
    Restart();
    engine::LogCapture log;
    PlayFabLogin& again = StartCloud(std::nullopt);
    ASSERT_TRUE(Settle(again));
    // Still the 300 waiting from the first run. A second payment would make it 600, so the id must
    // be remembered on the device across the restart.
    EXPECT_EQ(again.bonus_Coin_Playfab, 300);
    EXPECT_EQ(BonusOnServer(), "0") << "taken off the back-end without paying";
    EXPECT_TRUE(log.Contains("was paid before", LogLevel::Warning));

    BonusToServer("300:summer-2026");
    Restart();
    PlayFabLogin& third = StartCloud(std::nullopt);
    ASSERT_TRUE(Settle(third));
    // The amount matches the earlier grant and only the id differs. Grants waiting for a game add
    // up: 300 + 300 = 600.
    EXPECT_EQ(third.bonus_Coin_Playfab, 600) << "another id is another grant";
}

TEST_F(CloudPlayerData, AGrantOutOfRangeOrWithABadIdIsLeftOnTheBackEnd) {
    // The bounds and the id rule, one per value: negative, far too large, one above the limit of
    // 1000000, an empty id, an id with spaces, and an id on a grant of nothing.
    for (const char* bad : {"-5000", "2147483647", "1000001", "250:", "250:not an id", "0:zero-id"}) {
        SCOPED_TRACE(bad);
        // Set before the restart, because the value is read during the login that follows.
        BonusToServer(bad);
        Restart();
        LogCapture log;
        PlayFabLogin& cloud = StartCloud(std::nullopt);
        ASSERT_TRUE(Settle(cloud));
        EXPECT_EQ(cloud.bonus_Coin_Playfab, 0);
        // The text stays exactly as written, so the operators can see and correct it.
        EXPECT_EQ(BonusOnServer(), bad);
        EXPECT_GE(log.Count(LogLevel::Warning), 1u);
    }
    // The other side of the limit: 1000001 was refused above, 1000000 is paid in full.
    BonusToServer("1000000");
    Restart();
    PlayFabLogin& cloud = StartCloud(std::nullopt);
    ASSERT_TRUE(Settle(cloud));
    EXPECT_EQ(cloud.bonus_Coin_Playfab, 1000000) << "the largest grant is taken";
}

TEST_F(CloudPlayerData, ABonusThatIsNotANumberStopsTheHandlerBeforeAnyChange) {
    // None of these reads as a whole int: a word, a fraction, an empty text, and 99999999999,
    // which is beyond the int maximum of 2147483647. That maximum itself does parse, and is
    // refused by range in the test above.
    for (const char* bad : {"lots", "25.5", "", "99999999999"}) {
        SCOPED_TRACE(bad);
        BonusToServer(bad);
        Restart();
        PlayFabLogin& cloud = StartCloud(std::nullopt);
        ASSERT_TRUE(Settle(cloud));
        // The login itself succeeded, so a bad bonus must not log the player out.
        EXPECT_TRUE(cloud.isLogin);
        EXPECT_EQ(cloud.bonus_Coin_Playfab, 0);
        EXPECT_EQ(BonusOnServer(), bad) << "left as the operators wrote it";
    }
}

// Each failure of the login leaves the game logged out, on its defaults, with the logged report.
TEST_F(CloudPlayerData, ALoginThatFailsLeavesTheGameOfflineAndIsNotRetried) {
    // The three ways a server can fail: an error status, an answer that cannot be read, and no
    // answer at all. Each has its own word in the report.
    const struct {
        Fault fault;
        const char* report;
    } cases[] = {{Fault::Status500, "HTTP 500"}, {Fault::Garbage, "InvalidResponse"}, {Fault::Silent, "Timeout"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(devbackend::ToString(c.fault));
        Restart();
        backend->SetFault("/Client/LoginWithCustomID", c.fault);
        // The back-end and its counters live on through the restarts, so each round compares with
        // the count at its own start.
        const int before = backend->RequestCount("/Client/LoginWithCustomID");
        LogCapture log;
        PlayFabLogin& cloud = StartCloud(Settings(300));
        ASSERT_TRUE(Settle(cloud));
        EXPECT_FALSE(cloud.isLogin);
        // The built-in hint price, which applies when no title data has come.
        EXPECT_EQ(cloud.hint_Price, 100);
        EXPECT_TRUE(log.Contains("Something went wrong with your first API call.  :(", LogLevel::Warning));
        EXPECT_TRUE(log.Contains("Here's some debug information:", LogLevel::Error));
        EXPECT_TRUE(log.Contains(c.report, LogLevel::Error));
        // Gives a retry a tenth of a second to show itself before the requests are counted.
        PumpUntil([] { return false; }, 0.1);
        EXPECT_EQ(backend->RequestCount("/Client/LoginWithCustomID"), before + 1);
        // No round gets past the login, so this total stays at zero over all three.
        EXPECT_EQ(backend->RequestCount("/Client/GetTitleData"), 0);
    }
}

// After a good login, the user data and the title data failing: the grant stays on the back-end
// for a later run, the defaults stay, and neither request is sent again.
TEST_F(CloudPlayerData, UserAndTitleDataThatFailTakeNothingAndAreNotRetried) {
    BonusToServer("250");
    backend->SetTitleData("Update_Version", "1.3");
    // Each fault is set for one request, so it is used up within its round. A retry would succeed,
    // and would show in the counts and in the bonus.
    for (const Fault fault : {Fault::Status500, Fault::Garbage, Fault::Silent}) {
        SCOPED_TRACE(devbackend::ToString(fault));
        Restart();
        backend->SetFault("/Client/GetUserData", fault, 1);
        backend->SetFault("/Client/GetTitleData", fault, 1);
        const int userDataBefore = backend->RequestCount("/Client/GetUserData");
        const int titleDataBefore = backend->RequestCount("/Client/GetTitleData");
        LogCapture log;
        PlayFabLogin& cloud = StartCloud(Settings(300));
        ASSERT_TRUE(Settle(cloud));
        EXPECT_TRUE(cloud.isLogin);
        EXPECT_TRUE(log.Contains("Got error retrieving user data:", LogLevel::Warning));
        EXPECT_TRUE(log.Contains("Got error getting titleData:", LogLevel::Warning));
        EXPECT_EQ(cloud.bonus_Coin_Playfab, 0);
        // The back-end offers "1.3", so "1.0" shows that the built-in version is kept when the
        // title data fails.
        EXPECT_EQ(cloud.updateVersion, "1.0");
        EXPECT_EQ(BonusOnServer(), "250");
        PumpUntil([] { return false; }, 0.1);
        EXPECT_EQ(backend->RequestCount("/Client/GetUserData"), userDataBefore + 1);
        EXPECT_EQ(backend->RequestCount("/Client/GetTitleData"), titleDataBefore + 1);
        // A grant that could not be read must not be overwritten with "0". The total stays at zero
        // over all rounds.
        EXPECT_EQ(backend->RequestCount("/Client/UpdateUserData"), 0);
    }
}

TEST_F(CloudPlayerData, ASlowServerIsWaitedForWhileFramesGoOn) {
    backend->SetFault("/Client/LoginWithCustomID", Fault::Slow, 1);
    PlayFabLogin& cloud = StartCloud(std::nullopt);
    const auto framesBefore = engine->time().frameCount();
    // Waits for the login alone, so the frames counted below fall within the slow answer. The
    // calls that follow the login are settled afterwards.
    ASSERT_TRUE(PumpUntil([&] { return cloud.isLogin; }));
    EXPECT_GT(engine->time().frameCount() - framesBefore, 10u) << "the main thread ran frames while the answer was due";
    ASSERT_TRUE(Settle(cloud));
    EXPECT_EQ(BonusOnServer(), "0");
}

TEST_F(CloudPlayerData, WithoutABackEndAddressTheGameSaysOnceThatItPlaysOfflineOnTheCache) {
    // The cached price differs from the built-in 100, so 120 below can only come from the cache.
    platform->prefs().SetInt("hint_Price", 120);
    platform->device().SetInternetReachable(true);
    LogCapture log;
    // Settings without an address mean offline play by choice, which is why no warning or error is
    // expected at the end.
    PlayFabLogin& cloud = StartCloud(engine::BackendSettings{});
    ASSERT_TRUE(Settle(cloud));
    EXPECT_FALSE(cloud.isLogin);
    EXPECT_EQ(cloud.hint_Price, 120);
    cloud.ClientGetTitleData();  // as the language page asks when a language is chosen
    ASSERT_TRUE(Settle(cloud));
    size_t offlineLines = 0;
    // Adds one for each matching line. The second title data request must not add another.
    for (const auto& entry : log.entries()) offlineLines += entry.message.find("Playing offline") != std::string::npos;
    EXPECT_EQ(offlineLines, 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u);
}

TEST_F(CloudPlayerData, ADisplayNameSetsTheAvatarOnTheFirstAndSecondAcceptance) {
    PlayFabLogin& cloud = StartCloud(std::nullopt);
    ASSERT_TRUE(Settle(cloud));
    // Chosen before the name is sent, because the accepted name is what publishes the avatar.
    platform->prefs().SetString("Avatar", "avatar3");
    cloud.DisplayName("Ayla");
    ASSERT_TRUE(Settle(cloud));
    EXPECT_EQ(cloud.isUserNameSet, 1);
    EXPECT_EQ(platform->prefs().GetInt("FirstLogin", 0), 1);
    EXPECT_EQ(platform->prefs().GetInt("NewGame_Puan", 0), 100);
    // Fetches the player anew at each call, so the second check sees the state after the second
    // name.
    auto publisher = [&] {
        auto player = backend->PlayerWithCustomId(DeviceId());
        return engine::Json::GetString(engine::Json::Member(engine::Json::GetObject(*player, "publisherData"), "AvatarInt"),
                                       "Value");
    };
    EXPECT_EQ(publisher(), "avatar3");
    EXPECT_EQ(engine::Json::GetString(*backend->PlayerWithCustomId(DeviceId()), "displayName"), "Ayla");

    cloud.DisplayName("Ayla Second");
    ASSERT_TRUE(Settle(cloud));
    // The second acceptance publishes avatar7 although the test itself set only avatar3.
    EXPECT_EQ(publisher(), "avatar7");

    LogCapture log;
    cloud.DisplayName("x");  // refused by the back-end: too short
    ASSERT_TRUE(Settle(cloud));
    // Counts accepted names: one after "Ayla", two after the second name, and still two after the
    // refusal.
    EXPECT_EQ(cloud.isUserNameSet, 2);
    EXPECT_TRUE(log.Contains("400", LogLevel::Warning));
}

}  // namespace
