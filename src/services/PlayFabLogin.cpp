/*
 * Logs the device in to the back-end, then fetches the coin prices, advert intervals and update
 * notes, and pays coin grants left for the player under "BONUS". Awake puts the waiting coins, and
 * when offline the cached prices, in place before it sends the login; the login's answer starts
 * both fetches. A grant passes through three steps: TakeOffBackEnd notes it on the device,
 * WriteBonus sets the back-end's value to "0", and Credit pays it once that is confirmed. The
 * stored note lets the next login finish an exchange that was cut short.
 */
#include "services/PlayFabLogin.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <sstream>
#include <utility>
#include <vector>

#include "core/CoinAmounts.h"
#include "core/GameController.h"
#include "core/StoredLanguage.h"
#include "engine/core/Log.h"
#include "engine/platform/Json.h"
#include "engine/platform/Locale.h"
#include "engine/platform/Platform.h"

namespace Lexilink {

namespace {

using engine::Json;
using engine::JsonValue;

// GetUserData reads the grant under this key and WriteBonus overwrites it, so both must use the
// same name.
constexpr const char* kBonusKey = "BONUS";

// Pairs each price with its name, which serves both as the member in the title data and as the key
// in the preference store. StoreEconomy writes under the same names, so a price added here has to
// be added there too, or LoadCachedEconomy will not find it.
template <typename F>
void ForEachPrice(PlayFabLogin& economy, F&& visit) {
    visit("hint_Price", economy.hint_Price);
    visit("multiHint_Price", economy.multiHint_Price);
    visit("CategoryFinish_Price", economy.CategoryFinish_Price);
    visit("DailyBonusFirstDay_Price", economy.DailyBonusFirstDay_Price);
    visit("ExtraWord_Price", economy.ExtraWord_Price);
    visit("LevelComplete_Price", economy.LevelComplete_Price);
    visit("Video_Price", economy.Video_Price);
    visit("Tutorial_Price", economy.Tutorial_Price);
    visit("AwardCoins_Price", economy.AwardCoins_Price);
    visit("PassedUsers_Price", economy.PassedUsers_Price);
}

// A title-data value meant as JSON: a member that is missing reads as empty text later on,
// so text that is not a JSON object counts as an empty object.
JsonValue ParseObject(const std::string& text, const std::string& key) {
    std::optional<JsonValue> json = Json::Parse(text, "title data " + key);
    return json && json->is_object() ? std::move(*json) : JsonValue::object();
}

// A leaf of nested title data as a number; logs and answers nothing when it is not one.
std::optional<int32_t> NumberAt(const JsonValue& object, std::string_view member, const std::string& where) {
    const std::string text = Json::AsString(Json::Member(object, member));
    std::optional<int32_t> number = Json::ParseDecimalInt(text);
    if (!number)
        engine::Log::Warning("[PlayFabLogin] Title data " + where + " \"" + std::string(member) + "\" is not a number (\"" +
                             text + "\"); the rest of the title data is not applied");
    return number;
}

}  // namespace

void PlayFabLogin::Awake() {
    // After this return backend_ stays null, and the methods that send requests check for that and
    // do nothing.
    if (!SetInstance()) return;
    engine::Platform* platform = engine::Platform::Current();
    if (!platform) return;
    if (!backendSettings)
        backendSettings = engine::BackendSettings::Load(platform->paths().ContentFile(engine::BackendSettings::kFileName));
    // The HTTP worker is started only when there is somewhere to send requests.
    const bool usable = !engine::BackendSettings::AddressProblem(backendSettings->baseUrl);
    // The client is built even without a usable address, so that configured() and addressProblem()
    // can be asked below.
    backend_ = std::make_unique<engine::BackendClient>(usable ? &platform->http() : nullptr,
                                                       platform->mainThreadQueue(), *backendSettings);

    // Coins that Credit set aside when no game was running and that have not been collected yet. A
    // stored amount outside the range counts as zero.
    if (platform->prefs().HasKey(kWaitingGrantKey)) {
        const std::optional<int32_t> waiting = CoinAmounts::InRange(
            platform->prefs().GetInt(kWaitingGrantKey), 0, CoinAmounts::kMaxBalance, "The stored waiting grant");
        bonus_Coin_Playfab = waiting.value_or(0);
    }
    // Without a connection no title data will come, so the prices last stored by StoreEconomy
    // replace the built-in ones.
    if (!platform->device().IsInternetReachable() || !backend_->configured()) LoadCachedEconomy();
    if (!backend_->configured())
        engine::Log::Info("[PlayFabLogin] Playing offline: " + *backend_->addressProblem() +
                          " (" + engine::BackendSettings::kFileName + " or " + engine::BackendSettings::kBaseUrlVariable + ")");

    backend_->SetTitleId(backendSettings->titleId);
    // The device's identifier serves as the login id, so the player is not asked to sign in. The
    // answer arrives in one of the two handlers.
    backend_->LoginWithCustomID(
        platform->device().UniqueIdentifier(), true, [this](const engine::LoginResult& result) { OnLoginSuccess(result); },
        [this](const engine::BackendError& error) { OnLoginFailure(error); });
}

void PlayFabLogin::OnLoginSuccess(const engine::LoginResult& result) {
    ClientGetTitleData();
    engine::Log::Info("Login Successful. Welcome Player:" + result.PlayFabId + "!");
    playfabIdString = result.PlayFabId;
    if (engine::Platform* platform = engine::Platform::Current()) {
        platform->prefs().SetString("PlayFabId", playfabIdString);
        platform->prefs().Save();
    }
    // Must come after playfabIdString is set, because the request is made for that id.
    GetUserData();
    isLogin = true;
}

void PlayFabLogin::OnLoginFailure(const engine::BackendError& error) {
    // Without any back-end the offline line of Awake has said it all.
    if (error.errorCode == engine::BackendError::kErrorNotConfigured) return;
    engine::Log::Warning("Something went wrong with your first API call.  :(");
    engine::Log::Error("Here's some debug information:");
    engine::Log::Error(error.GenerateErrorReport());
}

void PlayFabLogin::GetUserData() {
    if (!backend_) return;
    backend_->GetUserData(
        playfabIdString, {},
        [this](const engine::UserData& data) {
            engine::Log::Error("Got user data:");
            auto bonus = data.find(kBonusKey);
            // A missing key is passed on as nothing, which TakeGrant treats differently from a
            // stored "0".
            TakeGrant(bonus == data.end() ? std::nullopt : std::optional<std::string>(bonus->second.Value));
        },
        [](const engine::BackendError& error) {
            engine::Log::Warning("Got error retrieving user data:");
            engine::Log::Warning(error.GenerateErrorReport());
        });
}

// Reads "250" as 250 coins without an id and "250:spring-1" as 250 coins with the id "spring-1".
// No answer means the text is unusable; a grant with amount 0 means there is nothing to pay.
// Callers must tell the two apart.
std::optional<PlayFabLogin::Grant> PlayFabLogin::ParseGrant(const std::string& text) {
    const size_t colon = text.find(':');
    Grant grant;
    if (colon != std::string::npos) {
        grant.id = text.substr(colon + 1);
        const bool idUsable = !grant.id.empty() && grant.id.size() <= 64 &&
                              std::all_of(grant.id.begin(), grant.id.end(), [](unsigned char c) {
                                  // Spaces are refused because Credit stores the paid ids
                                  // separated by spaces, and an id with a space would be read back
                                  // as two. The parameter is unsigned because isalnum is undefined
                                  // for negative values.
                                  return std::isalnum(c) || c == '-' || c == '_' || c == '.';
                              });
        if (!idUsable) {
            engine::Log::Warning("[PlayFabLogin] \"BONUS\" has an unusable grant id (\"" + text +
                                 "\"); the grant is left on the back-end");
            return std::nullopt;
        }
    }
    // Without a colon the position is npos, and substr then takes the whole text.
    const std::string amountText = text.substr(0, colon);
    const std::optional<int32_t> amount = Json::ParseDecimalInt(amountText);
    if (!amount) {
        engine::Log::Warning("[PlayFabLogin] \"BONUS\" is not a whole number (\"" + text +
                             "\"); the grant is left on the back-end");
        return std::nullopt;
    }
    // A bare "0" is what a finished exchange leaves behind. A zero with an id, such as "0:x", goes
    // on to the range check and is refused there.
    if (*amount == 0 && grant.id.empty()) return grant;
    if (!CoinAmounts::InRange(*amount, 1, CoinAmounts::kMaxGrant, "A grant through \"BONUS\"")) return std::nullopt;
    grant.amount = *amount;
    return grant;
}

// Settles the exchange left open by an earlier login, then starts a new one if the back-end holds
// a grant. With "250:a" noted, a back-end value of "250:a" means the write-back has to be
// repeated; "0" means it arrived, so the 250 are paid now; "100:b" means the 250 are paid and the
// 100 are then taken as a new grant.
void PlayFabLogin::TakeGrant(const std::optional<std::string>& bonus) {
    engine::Platform* platform = engine::Platform::Current();
    if (!platform) return;
    auto& prefs = platform->prefs();

    // A grant noted as pending by an earlier exchange whose write-back was never confirmed.
    if (prefs.HasKey(kPendingGrantKey)) {
        const std::string pendingValue = prefs.GetString(kPendingGrantKey);
        const std::optional<Grant> pending = ParseGrant(pendingValue);
        if (!pending || pending->amount == 0) {
            engine::Log::Warning("[PlayFabLogin] The pending grant \"" + pendingValue + "\" is unusable; dropped");
            // Left in place, the unusable note would be found again at the next login.
            prefs.DeleteKey(kPendingGrantKey);
            prefs.Save();
        } else if (bonus && *bonus == pendingValue) {
            // The back-end still holds it: the write-back never arrived. Take it off again.
            engine::Log::Info("Bonus : " + std::to_string(pending->amount));
            TakeOffBackEnd(pendingValue, *pending);
            // Going on from here would handle the same value a second time as if it were a new
            // grant.
            return;
        } else {
            // The back-end holds something else: the write-back was applied and its answer lost.
            engine::Log::Info("[PlayFabLogin] The grant \"" + pendingValue +
                              "\" was taken off the back-end by the last exchange; paying it now");
            // Credit also deletes the note, which frees the single pending key for a grant handled
            // further down.
            Credit(pendingValue, *pending);
        }
    }

    if (!bonus) {
        // Creates the entry, so that later logins find "0" rather than a missing key.
        SetUserData("0");
        return;
    }
    const std::optional<Grant> grant = ParseGrant(*bonus);
    // An unusable grant is neither paid nor overwritten, so it can still be corrected on the
    // back-end.
    if (!grant) return;
    engine::Log::Info("Bonus : " + std::to_string(grant->amount));
    if (grant->amount == 0) return;
    // Only a grant with an id can be recognised as paid; a bare amount skips this test.
    if (!grant->id.empty() && AlreadyPaid(grant->id)) {
        engine::Log::Warning("[PlayFabLogin] The grant \"" + *bonus + "\" was paid before; it is only taken off the back-end");
        SetUserData("0");
        return;
    }
    TakeOffBackEnd(*bonus, *grant);
}

// Opens an exchange. No coins are paid here: Credit runs only when the back-end confirms the
// write, and after an error the note stays for the next login to settle.
void PlayFabLogin::TakeOffBackEnd(const std::string& value, const Grant& grant) {
    engine::Platform* platform = engine::Platform::Current();
    if (!platform) return;
    auto& prefs = platform->prefs();
    // Noted on the device before the write-back leaves it: whatever happens to the write-back's
    // answer, the next login can tell from the back-end's value whether the grant was taken.
    prefs.SetString(kPendingGrantKey, value);
    if (!prefs.Save()) {
        engine::Log::Warning("[PlayFabLogin] The grant cannot be noted on the device; it is left on the back-end");
        // The key is removed from memory as well, since a later successful save would otherwise
        // record an exchange that never began.
        prefs.DeleteKey(kPendingGrantKey);
        return;
    }
    // Value and grant are captured by copy because the answer may come after the caller's
    // references have gone.
    WriteBonus("0", [this, value, grant] { Credit(value, grant); });
}

// Pays a grant whose removal from the back-end is certain: either the write was confirmed or
// TakeGrant found another value there. The value must be the exact text that was noted.
void PlayFabLogin::Credit(const std::string& value, const Grant& grant) {
    engine::Platform* platform = engine::Platform::Current();
    if (!platform) return;
    auto& prefs = platform->prefs();
    // The note works as a ticket for one payment. Once it is deleted or replaced, a repeated call
    // for the old value ends here without paying.
    if (prefs.GetString(kPendingGrantKey) != value) return;  // paid already
    // Must not be saved on its own: if the app stopped between such a save and the payment, the
    // note would be gone and the coins unpaid.
    prefs.DeleteKey(kPendingGrantKey);
    if (!grant.id.empty()) {
        std::vector<std::string> ids;
        std::istringstream stored(prefs.GetString(kPaidGrantsKey));
        for (std::string id; stored >> id;) ids.push_back(id);
        ids.push_back(grant.id);
        // New ids are appended, so the oldest stand at the front. With one id more than
        // kPaidGrantsKept, the range to erase is exactly the first.
        if (ids.size() > kPaidGrantsKept) ids.erase(ids.begin(), ids.end() - static_cast<std::ptrdiff_t>(kPaidGrantsKept));
        std::string joined;
        for (const std::string& id : ids) joined += (joined.empty() ? "" : " ") + id;
        prefs.SetString(kPaidGrantsKey, joined);
    }
    // A game running now pays at once, in the same save that forgets the pending grant; without
    // one the coins wait in the store for the next game controller.
    if (GameController* game = GameController::Instance()) {
        game->GiveCoins(grant.amount, "Playfab_BonusCoin");
        return;
    }
    // Added to what is already waiting, since several grants can arrive before a game collects
    // them. The sum is made in 64 bits so that it cannot overflow before it is clamped.
    bonus_Coin_Playfab = CoinAmounts::ClampBalance(static_cast<int64_t>(bonus_Coin_Playfab) + grant.amount);
    prefs.SetInt(kWaitingGrantKey, bonus_Coin_Playfab);
    prefs.Save();
}

// Compares whole ids, so "a1" does not match a stored "a12". An empty or absent list answers
// false.
bool PlayFabLogin::AlreadyPaid(const std::string& id) const {
    engine::Platform* platform = engine::Platform::Current();
    if (!platform) return false;
    std::istringstream stored(platform->prefs().GetString(kPaidGrantsKey));
    for (std::string paid; stored >> paid;)
        if (paid == id) return true;
    return false;
}

int32_t PlayFabLogin::Price(CoinPrice price) const {
    switch (price) {
        case CoinPrice::Hint: return hint_Price;
        case CoinPrice::MultiHint: return multiHint_Price;
        case CoinPrice::ExtraWord: return ExtraWord_Price;
        case CoinPrice::AwardCoins: return AwardCoins_Price;
    }
    // Reached by a kind of price that has no case above; it is not adjustable through the title
    // data and uses its default.
    return CoinEconomy::DefaultPrice(price);
}

// Hands the waiting coins over once: a second call answers 0 until another grant arrives. Nothing
// is saved here, so the caller should add the coins before the next save, which then covers both
// changes.
int32_t PlayFabLogin::TakeWaitingCoins() {
    const int32_t coins = bonus_Coin_Playfab;
    bonus_Coin_Playfab = 0;
    if (engine::Platform* platform = engine::Platform::Current()) platform->prefs().DeleteKey(kWaitingGrantKey);
    return coins;
}

void PlayFabLogin::SetUserData(const std::string& x) { WriteBonus(x, nullptr); }

// Writes the "BONUS" value and runs written only after the back-end reports success. SetUserData
// passes no function, hence the test before the call.
void PlayFabLogin::WriteBonus(const std::string& x, std::function<void()> written) {
    if (!backend_) return;
    backend_->UpdateUserData(
        {{kBonusKey, x}}, "Private",
        [written = std::move(written)] {
            engine::Log::Info("Successfully updated user data");
            if (written) written();
        },
        [](const engine::BackendError& error) {
            engine::Log::Warning("Got error setting user data Ancestor to Arthur");
            engine::Log::Warning(error.GenerateErrorReport());
        });
}

void PlayFabLogin::ClientSetUserPublisherData(const std::string& avatarId) {
    if (!backend_) return;
    // Written as "Public" so that other players can read the avatar; the "BONUS" entry is
    // "Private".
    backend_->UpdateUserPublisherData(
        {{"AvatarInt", avatarId}}, "Public", [] { engine::Log::Info("Complete setting Regular User Publisher Data"); },
        [](const engine::BackendError& error) {
            engine::Log::Warning("Error setting Regular User Publisher Data");
            engine::Log::Warning(error.GenerateErrorReport());
        });
}

// The outcome is left in isUserNameSet, 1 for accepted and 2 for refused. Until the answer comes
// the field keeps its earlier value.
void PlayFabLogin::DisplayName(const std::string& name) {
    if (!backend_) return;
    backend_->UpdateUserTitleDisplayName(
        name,
        [this](const std::string&) {
            isUserNameSet = 1;
            ifFirstLogin();
        },
        [this](const engine::BackendError& error) {
            isUserNameSet = 2;
            engine::Log::Warning(error.errorMessage);
            engine::Log::Warning(std::to_string(error.httpStatus));
        });
}

void PlayFabLogin::ifFirstLogin() {
    engine::Platform* platform = engine::Platform::Current();
    if (!platform) return;
    auto& prefs = platform->prefs();
    // The presence of the key decides, not its value.
    if (prefs.HasKey("FirstLogin")) {
        ClientSetUserPublisherData("avatar7");
        return;
    }
    prefs.SetInt("NewGame_Puan", 100);
    prefs.Save();
    if (prefs.HasKey("Avatar")) ClientSetUserPublisherData(prefs.GetString("Avatar"));
    // The mark is set last, so if the app stops before this point the first-time steps run again
    // after the next accepted name.
    prefs.SetInt("FirstLogin", 1);
    prefs.Save();
}

void PlayFabLogin::ClientGetTitleData() {
    // Without a back-end the offline line of Awake has said it all.
    if (!backend_ || !backend_->configured()) return;
    backend_->GetTitleData(
        {}, [this](const engine::TitleData& titleData) { ApplyTitleData(titleData); },
        [](const engine::BackendError& error) {
            engine::Log::Warning("Got error getting titleData:");
            engine::Log::Warning(error.errorMessage.empty() ? error.GenerateErrorReport() : error.errorMessage);
        });
}

// Applies the entries one at a time as the container yields them. A value that is not a number
// ends the whole pass, but entries applied before it stay in force. A number that is merely out of
// range is skipped and the pass goes on.
void PlayFabLogin::ApplyTitleData(const engine::TitleData& titleData) {
    engine::Log::Info("Got the following titleData:");
    // Nothing here means no language has been chosen yet: Game_Economy is then passed over, while
    // the notes are read for all languages.
    const std::optional<std::string> language = StoredLanguage();
    for (const auto& [key, value] : titleData) {
        if (key == "Update_Version") {
            updateVersion = value;
            engine::Log::Info("Update_Version " + value);
        } else if (key == "Stop_Logs") {
            const std::optional<int32_t> stop = Json::ParseDecimalInt(value);
            if (!stop) {
                engine::Log::Warning("[PlayFabLogin] Title data \"Stop_Logs\" is not a number (\"" + value +
                                     "\"); the rest of the title data is not applied");
                return;
            }
            StopLogs = *stop;
            engine::Log::Info("Stop_Logs" + value);
        } else if (key == "Ad_QuestionCount_Json") {
            const JsonValue adsCount = Json::GetObject(ParseObject(value, key), "AdsCount");
            // The members "1", "2" and "3" hold the intervals that AdsController picks for the 6,
            // 7 and 8-letter levels.
            const std::pair<const char*, int32_t*> intervals[] = {
                {"1", &Untill_6Letter_AdsCount}, {"2", &Untill_7Letter_AdsCount}, {"3", &Untill_8Letter_AdsCount}};
            for (const auto& [member, field] : intervals) {
                const std::optional<int32_t> interval = NumberAt(adsCount, member, "Ad_QuestionCount_Json AdsCount");
                if (!interval) return;
                if (CoinAmounts::InRange(*interval, CoinAmounts::kMinAdInterval, CoinAmounts::kMaxAdInterval,
                                         "The advert interval \"" + std::string(member) + "\" of the title data"))
                    *field = *interval;
            }
        } else if (key == "UpdateNotes") {
            const JsonValue notes = ParseObject(value, key);
            for (const std::string& code : engine::Locale::LanguageCodes()) {
                if (language && *language != code) continue;
                const JsonValue& lines = Json::Member(notes, code);
                // The pointer from Note is dereferenced here, so a code that LanguageCodes lists
                // needs its row in Note's table too.
                for (int line = 1; line <= 3; ++line)
                    *Note(code, line) = Json::GetString(lines, std::to_string(line));
            }
        } else if (key == "Game_Economy") {
            if (!language) continue;
            const JsonValue economy = ParseObject(value, key);
            const JsonValue& prices = Json::Member(economy, *language);
            bool complete = true;
            ForEachPrice(*this, [&](const char* name, int32_t& field) {
                // ForEachPrice cannot be left early, so after the first bad price the remaining
                // visits do nothing.
                if (!complete) return;
                const std::optional<int32_t> price = NumberAt(prices, name, "Game_Economy " + *language);
                if (!price) {
                    complete = false;
                    return;
                }
                // A value outside the sane range keeps the one in force.
                if (CoinAmounts::InRange(*price, 0, CoinAmounts::kMaxEconomyValue,
                                         "\"" + std::string(name) + "\" of the title data"))
                    field = *price;
            });
            // Leaves the stored prices of the last complete set untouched. Fields read before the
            // bad one keep their new values in memory.
            if (!complete) return;
            // A price refused by the range check is stored with the value still in force, so the
            // cache holds a full set.
            StoreEconomy(hint_Price, multiHint_Price, CategoryFinish_Price, DailyBonusFirstDay_Price, ExtraWord_Price,
                         LevelComplete_Price, Video_Price, Tutorial_Price, AwardCoins_Price, PassedUsers_Price);
        }
    }
}

// Finds the field for one line of a language's update notes: Note("RU", 2) gives the address of
// RU_Note2. An unknown code or a line outside 1 to 3 gives null. The pointer leads into this
// object and is valid only as long as it lives.
std::string* PlayFabLogin::Note(std::string_view languageCode, int line) {
    if (line < 1 || line > 3) return nullptr;
    const std::array<std::pair<std::string_view, std::array<std::string*, 3>>, 14> notes{{
        {"TR", {&TR_Note1, &TR_Note2, &TR_Note3}},
        {"AZ", {&AZ_Note1, &AZ_Note2, &AZ_Note3}},
        {"EN", {&EN_Note1, &EN_Note2, &EN_Note3}},
        {"RU", {&RU_Note1, &RU_Note2, &RU_Note3}},
        {"ES", {&ES_Note1, &ES_Note2, &ES_Note3}},
        {"PT", {&PT_Note1, &PT_Note2, &PT_Note3}},
        {"YU", {&YU_Note1, &YU_Note2, &YU_Note3}},
        {"BU", {&BU_Note1, &BU_Note2, &BU_Note3}},
        {"L\u0130", {&Lİ_Note1, &Lİ_Note2, &Lİ_Note3}},
        {"MA", {&MA_Note1, &MA_Note2, &MA_Note3}},
        {"AL", {&AL_Note1, &AL_Note2, &AL_Note3}},
        {"FR", {&FR_Note1, &FR_Note2, &FR_Note3}},
        {"HL", {&HL_Note1, &HL_Note2, &HL_Note3}},
        {"UK", {&UK_Note1, &UK_Note2, &UK_Note3}},
    }};
    for (const auto& [code, fields] : notes)
        if (code == languageCode) return fields[static_cast<size_t>(line - 1)];
    return nullptr;
}

void PlayFabLogin::LoadCachedEconomy() {
    engine::Platform* platform = engine::Platform::Current();
    if (!platform) return;
    auto& prefs = platform->prefs();
    ForEachPrice(*this, [&prefs](const char* key, int32_t& field) {
        // A price that was never stored keeps the value it has, so a first start offline plays
        // with the built-in prices.
        if (!prefs.HasKey(key)) return;
        // Stored values pass the same range check as those from the title data, and one outside it
        // leaves the field unchanged.
        if (const std::optional<int32_t> cached = CoinAmounts::InRange(
                prefs.GetInt(key, field), 0, CoinAmounts::kMaxEconomyValue, "The cached \"" + std::string(key) + "\""))
            field = *cached;
    });
}

// All ten parameters have the same type, so the compiler will not notice two swapped arguments;
// callers must keep this order.
void PlayFabLogin::StoreEconomy(int32_t hint, int32_t multiHint, int32_t categoryFinish, int32_t dailyBonusFirstDay,
                                int32_t extraWord, int32_t levelComplete, int32_t video, int32_t tutorial,
                                int32_t awardCoins, int32_t passedUsers) {
    engine::Platform* platform = engine::Platform::Current();
    if (!platform) return;
    auto& prefs = platform->prefs();
    const std::pair<const char*, int32_t> values[] = {
        {"hint_Price", hint},           {"multiHint_Price", multiHint},   {"CategoryFinish_Price", categoryFinish},
        {"DailyBonusFirstDay_Price", dailyBonusFirstDay}, {"ExtraWord_Price", extraWord},
        {"LevelComplete_Price", levelComplete}, {"Video_Price", video}, {"Tutorial_Price", tutorial},
        {"AwardCoins_Price", awardCoins}, {"PassedUsers_Price", passedUsers},
    };
    for (const auto& [key, value] : values) prefs.SetInt(key, value);
    // One save after all the prices have been set, rather than one for each.
    prefs.Save();
}

}  // namespace Lexilink
