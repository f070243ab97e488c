// The cloud player data controller: the anonymous login to the game back-end, the coin grant
// through the player data ("BONUS"), the remote configuration (title data), and for the rest of
// the run the game economy (coin prices and rewards, cached in the preference store for offline
// starts), the interstitial intervals and the update notes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/CoinEconomy.h"
#include "core/SingletonComponent.h"
#include "engine/backend/BackendClient.h"

namespace Lexilink {

class PlayFabLogin : public SingletonComponent<PlayFabLogin>, public CoinEconomy {
public:
    int32_t hint_Price = 100;
    int32_t multiHint_Price = 300;
    int32_t CategoryFinish_Price = 200;
    int32_t DailyBonusFirstDay_Price = 200;
    int32_t ExtraWord_Price = 30;
    int32_t LevelComplete_Price = 30;
    int32_t Video_Price = 50;
    int32_t Tutorial_Price = 300;
    int32_t AwardCoins_Price = 1;
    int32_t PassedUsers_Price = 100;

    bool isLogin = false;
    std::string playfabIdString;
    int isUserNameSet = 0;  // 1 after the display name was accepted, 2 after it was refused

    // Coins of grants taken off the back-end while no game controller was there to pay them;
    // kept under "Playfab_BonusCoin" as well, and paid by the next game controller's start.
    int32_t bonus_Coin_Playfab = 0;

    // Preference keys of the grant exchange.
    static constexpr const char* kWaitingGrantKey = "Playfab_BonusCoin";
    static constexpr const char* kPendingGrantKey = "Playfab_PendingGrant";
    static constexpr const char* kPaidGrantsKey = "Playfab_PaidGrants";
    // How many ids of paid grants are remembered.
    static constexpr size_t kPaidGrantsKept = 32;

    // A "BONUS" value: a plain decimal amount ("250") or an amount with the operators' id of the
    // grant ("250:spring-2026"), which makes the same grant impossible to pay twice even when a
    // back-end forgets that it was taken.
    struct Grant {
        int32_t amount = 0;
        std::string id;  // empty for a plain amount
    };
    // Nothing (with a warning) for text that is neither form, or an amount outside 1 … the
    // largest grant; "0" is a grant of 0.
    static std::optional<Grant> ParseGrant(const std::string& text);

    int StopLogs = 2;
    std::string updateVersion = "1.0";

    // Three update-note lines per language.
    std::string TR_Note1 = " ", TR_Note2 = " ", TR_Note3 = " ";
    std::string AZ_Note1 = " ", AZ_Note2 = " ", AZ_Note3 = " ";
    std::string EN_Note1 = " ", EN_Note2 = " ", EN_Note3 = " ";
    std::string RU_Note1 = " ", RU_Note2 = " ", RU_Note3 = " ";
    std::string ES_Note1 = " ", ES_Note2 = " ", ES_Note3 = " ";
    std::string PT_Note1 = " ", PT_Note2 = " ", PT_Note3 = " ";
    std::string YU_Note1 = " ", YU_Note2 = " ", YU_Note3 = " ";
    std::string BU_Note1 = " ", BU_Note2 = " ", BU_Note3 = " ";
    std::string Lİ_Note1 = " ", Lİ_Note2 = " ", Lİ_Note3 = " ";
    std::string MA_Note1 = " ", MA_Note2 = " ", MA_Note3 = " ";
    std::string AL_Note1 = " ", AL_Note2 = " ", AL_Note3 = " ";
    std::string FR_Note1 = " ", FR_Note2 = " ", FR_Note3 = " ";
    std::string HL_Note1 = " ", HL_Note2 = " ", HL_Note3 = " ";
    std::string UK_Note1 = " ", UK_Note2 = " ", UK_Note3 = " ";

    // Interstitial intervals in completed levels, set only by the remote configuration.
    int32_t Untill_6Letter_AdsCount = 100;
    int32_t Untill_7Letter_AdsCount = 100;
    int32_t Untill_8Letter_AdsCount = 100;

    // Set in the scene (or by a test): where the back-end is. None: read from the content
    // directory's online.json and the environment when the controller is created.
    std::optional<engine::BackendSettings> backendSettings;

    // Loads the cached economy when offline or without a back-end, then sends the login.
    void Awake() override;

    void OnLoginSuccess(const engine::LoginResult& result);
    void OnLoginFailure(const engine::BackendError& error);
    void GetUserData();
    void SetUserData(const std::string& x);
    void ClientSetUserPublisherData(const std::string& avatarId);
    void DisplayName(const std::string& name);
    void ifFirstLogin();

    // Requests the title data and applies it when it arrives.
    void ClientGetTitleData();
    // Applies one answer of title data, in its order; stops at the first bad number.
    void ApplyTitleData(const engine::TitleData& titleData);

    // The three note lines of a language code, or null for a code outside the fourteen.
    std::string* Note(std::string_view languageCode, int line);

    // Copies every cached price that exists in the preference store into its field.
    void LoadCachedEconomy();
    // Stores the ten prices (in field order) under their field names and flushes once.
    void StoreEconomy(int32_t hint, int32_t multiHint, int32_t categoryFinish, int32_t dailyBonusFirstDay,
                      int32_t extraWord, int32_t levelComplete, int32_t video, int32_t tutorial, int32_t awardCoins,
                      int32_t passedUsers);

    // The back-end client, made in Awake; null before.
    engine::BackendClient* backend() { return backend_.get(); }

    // The coins of grants waiting to be paid, taken out of the store; the caller pays them
    // before the preference store is saved again, so the payment and the removal land together.
    int32_t TakeWaitingCoins() override;
    int32_t Price(CoinPrice price) const override;
    bool HasWaitingCoins() const override { return bonus_Coin_Playfab != 0; }

private:
    // Writes "BONUS" = x; `written` runs only when the back-end has accepted the write.
    void WriteBonus(const std::string& x, std::function<void()> written);
    // Handles the "BONUS" value of the user data (none when the key is missing).
    void TakeGrant(const std::optional<std::string>& bonus);
    // Takes a grant off the back-end: noted as pending on the device, then "0" written back,
    // then credited once the back-end has accepted that.
    void TakeOffBackEnd(const std::string& value, const Grant& grant);
    // Pays a grant that the back-end no longer holds and forgets it as pending, in one save.
    void Credit(const std::string& value, const Grant& grant);
    bool AlreadyPaid(const std::string& id) const;

    std::unique_ptr<engine::BackendClient> backend_;
};

}  // namespace Lexilink
