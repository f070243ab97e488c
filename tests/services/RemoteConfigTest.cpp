// Title data applied to the economy, the advert intervals and the update notes, and the update
// invitation, against the development back-end on loopback.
#include <gtest/gtest.h>

#include "OnlineFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "services/Update_Checker.h"

using namespace Lexilink;
using Lexilink::testing::OnlineFixture;
using engine::LogCapture;
using engine::LogLevel;
using Fault = devbackend::DevBackend::Fault;

namespace {

// The TR prices are JSON strings and the EN ones JSON numbers, so both forms are read. A hint
// costs 110 in TR and 90 in EN against 100 before any title data, which shows the tests whose
// prices were applied.
constexpr const char* kEconomy =
    R"({"TR":{"hint_Price":"110","multiHint_Price":"310","CategoryFinish_Price":"210","DailyBonusFirstDay_Price":"220",)"
    R"("ExtraWord_Price":"35","LevelComplete_Price":"40","Video_Price":"55","Tutorial_Price":"320","AwardCoins_Price":"2",)"
    R"("PassedUsers_Price":"120"},)"
    R"("EN":{"hint_Price":90,"multiHint_Price":290,"CategoryFinish_Price":190,"DailyBonusFirstDay_Price":180,)"
    R"("ExtraWord_Price":25,"LevelComplete_Price":20,"Video_Price":45,"Tutorial_Price":280,"AwardCoins_Price":3,)"
    R"("PassedUsers_Price":80}})";

// Builds one JSON object with three numbered notes per language code, such as "TR":{"1":"TR
// one","2":"TR two","3":"TR three"}. The text carries its own code, so a note put in the wrong
// language's field shows up.
std::string Notes() {
    std::string notes = "{";
    for (const char* code : {"TR", "EN", "AZ", "RU", "ES", "PT", "YU", "BU", "L\u0130", "MA", "AL", "FR", "HL", "UK"}) {
        // A length above 1 means that an entry already follows the opening brace, so a comma is
        // due.
        if (notes.size() > 1) notes += ",";
        notes += std::string("\"") + code + "\":{\"1\":\"" + code + " one\",\"2\":\"" + code + " two\",\"3\":\"" + code +
                 " three\"}";
    }
    return notes + "}";
}

class RemoteConfig : public OnlineFixture {
protected:
    // Has to run before the login, because the title data is fetched as part of it. Unknown_Key
    // makes the handler meet a key that it has no field for.
    void Publish() {
        backend->SetTitleData("Update_Version", "1.3");
        backend->SetTitleData("Stop_Logs", "5");
        backend->SetTitleData("Ad_QuestionCount_Json", R"({"AdsCount":{"1":"4","2":"6","3":"8"}})");
        backend->SetTitleData("UpdateNotes", Notes());
        backend->SetTitleData("Game_Economy", kEconomy);
        backend->SetTitleData("Unknown_Key", "ignored");
    }
    // Settling covers the login and the title data request that follows it, so the fields can be
    // read as soon as this returns. The checks are EXPECT and not ASSERT because a fatal assertion
    // can't be used in a function that returns a value.
    PlayFabLogin& LoggedIn() {
        PlayFabLogin& cloud = StartCloud(std::nullopt);
        EXPECT_TRUE(Settle(cloud));
        EXPECT_TRUE(cloud.isLogin);
        return cloud;
    }
};

TEST_F(RemoteConfig, TitleDataForAStoredLanguageSetsItsEconomyNotesAndCache) {
    Publish();
    // Stored before the login because the handler looks up the language while it applies the
    // answer.
    platform->prefs().SetString("Language", "TR");
    PlayFabLogin& cloud = LoggedIn();
    EXPECT_EQ(cloud.updateVersion, "1.3");
    EXPECT_EQ(cloud.StopLogs, 5);
    EXPECT_EQ(cloud.Untill_6Letter_AdsCount, 4);
    EXPECT_EQ(cloud.Untill_7Letter_AdsCount, 6);
    EXPECT_EQ(cloud.Untill_8Letter_AdsCount, 8);
    EXPECT_EQ(cloud.TR_Note1, "TR one");
    EXPECT_EQ(cloud.TR_Note3, "TR three");
    EXPECT_EQ(cloud.EN_Note1, " ") << "only the stored language's notes";
    EXPECT_EQ(cloud.hint_Price, 110);
    EXPECT_EQ(cloud.PassedUsers_Price, 120);
    EXPECT_EQ(cloud.AwardCoins_Price, 2);
    EXPECT_EQ(platform->prefs().GetInt("hint_Price", 0), 110);
    EXPECT_EQ(platform->prefs().GetInt("PassedUsers_Price", 0), 120);
    // The prices have been saved, not just set in memory; the restart below reads them back from
    // the data directory.
    EXPECT_FALSE(platform->prefs().hasUnsavedChanges());

    // An offline start afterwards runs on what was received.
    Restart();
    // Explicit empty settings are passed on as they are. With std::nullopt StartCloud would fill
    // in the development back-end's address and the start would be online.
    PlayFabLogin& offline = StartCloud(engine::BackendSettings{});
    EXPECT_EQ(offline.hint_Price, 110);
    EXPECT_EQ(offline.LevelComplete_Price, 40);
}

TEST_F(RemoteConfig, WithoutALanguageEveryLanguagesNotesAreTakenAndTheEconomyWaitsForTheChoice) {
    Publish();
    PlayFabLogin& cloud = LoggedIn();
    EXPECT_EQ(cloud.TR_Note1, "TR one");
    EXPECT_EQ(cloud.EN_Note2, "EN two");
    EXPECT_EQ(cloud.Lİ_Note3, "L\u0130 three");
    EXPECT_EQ(cloud.UK_Note1, "UK one");
    // The economy was in the answer, but without a language there is no member to pick, so the
    // default of 100 stays and nothing is cached.
    EXPECT_EQ(cloud.hint_Price, 100);
    EXPECT_FALSE(platform->prefs().HasKey("hint_Price"));

    // The language page's choice asks again; the answer now carries the economy (numbers as JSON numbers).
    platform->prefs().SetString("Language", "EN");
    // Storing the language does not fetch anything by itself, and the login is already over, so
    // the request is made by hand.
    cloud.ClientGetTitleData();
    ASSERT_TRUE(Settle(cloud));
    EXPECT_EQ(cloud.hint_Price, 90);
    EXPECT_EQ(cloud.LevelComplete_Price, 20);
    EXPECT_EQ(platform->prefs().GetInt("LevelComplete_Price", 0), 20);
}

TEST_F(RemoteConfig, AFailedTitleDataRequestChangesNothingEvenWithACache) {
    Publish();
    platform->prefs().SetString("Language", "TR");
    // 150 is neither the default of 100 nor the published 110, so the checks can tell the cache,
    // the default and the answer apart.
    platform->prefs().SetInt("hint_Price", 150);
    platform->device().SetInternetReachable(true);
    // The fault is limited to this one address: the login still succeeds, as LoggedIn requires,
    // and only the title data answer is unreadable.
    backend->SetFault("/Client/GetTitleData", Fault::Garbage);
    LogCapture log;
    PlayFabLogin& cloud = LoggedIn();
    EXPECT_TRUE(log.Contains("Got error getting titleData:", LogLevel::Warning));
    EXPECT_EQ(cloud.hint_Price, 100) << "an online start runs on the defaults";
    EXPECT_EQ(cloud.updateVersion, "1.0");
    EXPECT_EQ(platform->prefs().GetInt("hint_Price", 0), 150);
}

// The handler applies the keys in the answer's order and stops at the first bad number.
TEST_F(RemoteConfig, ABadNumberStopsTheRestOfTheTitleData) {
    platform->prefs().SetString("Language", "TR");
    platform->prefs().SetInt("hint_Price", 150);
    // In the first case 1.3 is applied, "five" stops the handler and 9.9 is never reached. In the
    // second, interval "1" gives 4 before the missing "2" stops it, so the version after it stays
    // 1.0. In the last, the hint price is already 130 when "lots" stops it. What was applied
    // before the stop is kept.
    const struct {
        const char* name;
        engine::TitleData data;
        int32_t hint, stopLogs, ads6, ads7;
        std::string version;
    } cases[] = {
        {"Stop_Logs not a number", {{"Update_Version", "1.3"}, {"Stop_Logs", "five"}, {"Update_Version", "9.9"}},
         100, 2, 100, 100, "1.3"},
        {"an interval missing", {{"Ad_QuestionCount_Json", R"({"AdsCount":{"1":"4","3":"8"}})"}, {"Update_Version", "1.3"}},
         100, 2, 4, 100, "1.0"},
        {"an interval that is not JSON", {{"Ad_QuestionCount_Json", "{broken"}, {"Stop_Logs", "5"}}, 100, 2, 100, 100, "1.0"},
        {"no member for the stored language",
         {{"Game_Economy", R"({"EN":{"hint_Price":"90"}})"}, {"Stop_Logs", "5"}}, 100, 2, 100, 100, "1.0"},
        {"a price that is not a number",
         {{"Game_Economy", R"({"TR":{"hint_Price":"130","multiHint_Price":"lots"}})"}, {"Stop_Logs", "5"}},
         130, 2, 100, 100, "1.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new controller for every case starts from the defaults, so nothing leaks from the case
        // before. It is not in a scene and has no back-end; the data is handed straight to the
        // handler.
        PlayFabLogin fresh;
        fresh.ApplyTitleData(c.data);
        EXPECT_EQ(fresh.hint_Price, c.hint);
        // The same for all cases, since none of them gives this price a number that parses.
        EXPECT_EQ(fresh.multiHint_Price, 300);
        EXPECT_EQ(fresh.StopLogs, c.stopLogs);
        EXPECT_EQ(fresh.Untill_6Letter_AdsCount, c.ads6);
        EXPECT_EQ(fresh.Untill_7Letter_AdsCount, c.ads7);
        EXPECT_EQ(fresh.updateVersion, c.version);
        // Also holds for the last case, where the field has moved to 130: the economy did not
        // finish, so the stored 150 is left alone.
        EXPECT_EQ(platform->prefs().GetInt("hint_Price", 0), 150) << "the cache is written only for a whole economy";
    }
}

// Numbers that parse but make no sense are refused one by one: the value in force stays, the
// rest of the title data is applied, and the cache holds only values in range.
TEST_F(RemoteConfig, PricesAndIntervalsOutOfRangeKeepTheValueInForce) {
    platform->prefs().SetString("Language", "EN");
    PlayFabLogin fresh;
    // Differs from the default of 100, so the check below proves that a refused price keeps the
    // current value and does not fall back to the default.
    fresh.hint_Price = 120;  // a good value received earlier
    LogCapture log;
    // An interval of 0 is refused while a price of 0 is accepted. The largest 32-bit number,
    // 2147483647, parses and is then refused by the range check, as is 100001. Update_Version
    // stands last to show that refusals, unlike numbers that don't parse, do not stop the handler.
    fresh.ApplyTitleData({{"Ad_QuestionCount_Json", R"({"AdsCount":{"1":"0","2":"-5","3":"7"}})"},
                          {"Game_Economy",
                           R"({"EN":{"hint_Price":"-1000","multiHint_Price":"290","CategoryFinish_Price":"190",)"
                           R"("DailyBonusFirstDay_Price":"180","ExtraWord_Price":"25","LevelComplete_Price":"2147483647",)"
                           R"("Video_Price":"100001","Tutorial_Price":"280","AwardCoins_Price":"-1","PassedUsers_Price":"0"}})"},
                          {"Update_Version", "1.4"}});
    EXPECT_EQ(fresh.Untill_6Letter_AdsCount, 100);
    EXPECT_EQ(fresh.Untill_7Letter_AdsCount, 100);
    EXPECT_EQ(fresh.Untill_8Letter_AdsCount, 7);
    EXPECT_EQ(fresh.hint_Price, 120);
    EXPECT_EQ(fresh.multiHint_Price, 290);
    EXPECT_EQ(fresh.LevelComplete_Price, 30);
    EXPECT_EQ(fresh.Video_Price, 50);
    EXPECT_EQ(fresh.AwardCoins_Price, 1);
    EXPECT_EQ(fresh.PassedUsers_Price, 0) << "a reward of nothing is a sane choice";
    EXPECT_EQ(fresh.updateVersion, "1.4") << "the rest of the title data is applied";
    // The cache receives the value in force, not the refused one: 120 in place of -1000, and the
    // default 30 in place of 2147483647.
    EXPECT_EQ(platform->prefs().GetInt("hint_Price"), 120);
    EXPECT_EQ(platform->prefs().GetInt("LevelComplete_Price"), 30);
    EXPECT_EQ(platform->prefs().GetInt("multiHint_Price"), 290);
    EXPECT_TRUE(log.Contains("\"LevelComplete_Price\" of the title data of 2147483647 is outside", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("\"hint_Price\" of the title data of -1000 is outside", LogLevel::Warning));
}

TEST_F(RemoteConfig, NotesOfALanguageOutsideTheFourteenAreNotTakenAndMissingLinesAreEmpty) {
    PlayFabLogin fresh;
    // The language is read anew at each ApplyTitleData, so one controller can serve both halves of
    // this test.
    platform->prefs().SetString("Language", "XX");
    fresh.ApplyTitleData({{"UpdateNotes", Notes()}});
    EXPECT_EQ(fresh.TR_Note1, " ");
    platform->prefs().SetString("Language", "FR");
    fresh.ApplyTitleData({{"UpdateNotes", R"({"FR":{"1":"Un"}})"}});
    EXPECT_EQ(fresh.FR_Note1, "Un");
    // A single space means that the notes were never touched. An empty string means that the
    // language was taken but this line was absent.
    EXPECT_EQ(fresh.FR_Note2, "");
}

class UpdateInvitation : public RemoteConfig {
protected:
    // Plain pointers into the loaded scene, which owns the elements and components. They must not
    // be used after Announce, because its restart destroys the engine together with the scene.
    struct Popup {
        Update_Checker* checker = nullptr;
        engine::Element* popUp = nullptr;
        engine::Text* head = nullptr;
        engine::Text* note1 = nullptr;
        engine::Text* button = nullptr;
    };
    // A game scene with the checker, after the login of the run has settled.
    Popup LoadGameScene(const std::string& runningVersion = "1.2") {
        // The builder fills this local through a reference, so it is good only for the
        // LoadSceneNow below. Another call registers a new builder under the same name.
        Popup popup;
        engine->scenes().RegisterBuilder("Game", [&](engine::Scene& scene) {
            engine::Element& root = scene.root();
            popup.popUp = &root.CreateChild("UpdatePopup");
            // Starts hidden, so a popup found active later was opened by the checker.
            popup.popUp->SetActive(false);
            popup.head = &popup.popUp->CreateChild("Head").AddComponent<engine::Text>();
            popup.note1 = &popup.popUp->CreateChild("Note1").AddComponent<engine::Text>();
            popup.button = &popup.popUp->CreateChild("Button").AddComponent<engine::Text>();
            popup.checker = &root.CreateChild("Checker").AddComponent<Update_Checker>();
            popup.checker->popUp = popup.popUp;
            popup.checker->headText = popup.head;
            popup.checker->note1 = popup.note1;
            popup.checker->update_Button_Text = popup.button;
            popup.checker->runningVersion = runningVersion;
            popup.checker->storePageUrl = "https://store.example/lexilink";
        });
        // The checker's fields are all set inside the builder, before its Start runs in the step
        // that follows.
        engine->scenes().LoadSceneNow("Game");
        engine->Step();  // Start
        return popup;
    }
    // The restart is needed because a running controller has already fetched its title data. The
    // data directory survives it, so the stored language and Playfab_Version carry over from one
    // announcement to the next.
    PlayFabLogin& Announce(const std::string& version) {
        backend->SetTitleData("Update_Version", version);
        Restart();
        return LoggedIn();
    }
};

TEST_F(UpdateInvitation, ShownOncePerAnnouncedVersionInTheStoredLanguage) {
    backend->SetTitleData("UpdateNotes", Notes());
    platform->prefs().SetString("Language", "RU");
    Announce("1.3");
    Popup first = LoadGameScene();
    EXPECT_TRUE(first.popUp->activeSelf());
    EXPECT_EQ(first.head->text(), "Новое обновление!");
    EXPECT_EQ(first.button->text(), "Обновить!");
    EXPECT_EQ(first.note1->text(), "RU one");
    // This stored version is what keeps the popup from coming back: 1.3 announced again matches
    // it, while 1.4 does not.
    EXPECT_EQ(platform->prefs().GetString("Playfab_Version"), "1.3");
    std::vector<std::string> opened;
    // Set after Announce, since the restart there replaces the platform and its device. Recording
    // the address also keeps a browser from opening.
    platform->device().SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    first.checker->update_Button();
    EXPECT_FALSE(first.popUp->activeSelf());
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/lexilink"});

    Announce("1.3");
    EXPECT_FALSE(LoadGameScene().popUp->activeSelf()) << "not again for the same version";
    Announce("1.4");
    EXPECT_TRUE(LoadGameScene().popUp->activeSelf());
}

TEST_F(UpdateInvitation, NoInvitationForTheRunningVersionTheDefaultOrBeforeTheLogin) {
    Announce("1.2");
    EXPECT_FALSE(LoadGameScene("1.2").popUp->activeSelf());
    // Nothing is stored when no invitation is shown.
    EXPECT_FALSE(platform->prefs().HasKey("Playfab_Version"));

    // 1.0 is also what updateVersion holds before any title data arrives, so it does not count as
    // an announcement.
    Announce("1.0");
    EXPECT_FALSE(LoadGameScene("1.2").popUp->activeSelf());

    // The login still on its way when the scene starts: no check while that scene lives.
    backend->SetTitleData("Update_Version", "2.0");
    backend->SetFault("/Client/LoginWithCustomID", Fault::Slow, 1);
    Restart();
    // LoggedIn would wait for the login to end, and here the scene has to start before that.
    PlayFabLogin& cloud = StartCloud(std::nullopt);
    Popup early = LoadGameScene("1.2");
    // Goes on stepping frames with the game scene loaded until 2.0 has arrived, which gives a late
    // check the chance to show itself.
    ASSERT_TRUE(PumpUntil([&] { return cloud.isLogin && cloud.backend()->pending() == 0; }));
    EXPECT_FALSE(early.popUp->activeSelf());
    EXPECT_FALSE(platform->prefs().HasKey("Playfab_Version"));
}

}  // namespace
