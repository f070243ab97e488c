#include "services/PlayFabLogin.h"

#include <array>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/Json.h"
#include "engine/platform/Platform.h"
#include "ui/LanguageTable.h"

namespace Lexilink {

namespace {

using engine::Json;
using engine::JsonValue;

constexpr const char* kBonusKey = "BONUS";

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

// The stored interface language, or nothing on a first run.
std::optional<std::string> StoredLanguage() {
    engine::Platform* platform = engine::Platform::Current();
    if (!platform || !platform->prefs().HasKey("Language")) return std::nullopt;
    return platform->prefs().GetString("Language");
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
    if (!SetInstance()) return;
    engine::Platform* platform = engine::Platform::Current();
    if (!platform) return;
    if (!backendSettings)
        backendSettings = engine::BackendSettings::Load(platform->paths().ContentFile(engine::BackendSettings::kFileName));
    // The HTTP worker is started only when there is somewhere to send requests.
    const bool usable = !engine::BackendSettings::AddressProblem(backendSettings->baseUrl);
    backend_ = std::make_unique<engine::BackendClient>(usable ? &platform->http() : nullptr,
                                                       platform->mainThreadQueue(), *backendSettings);

    if (!platform->device().IsInternetReachable() || !backend_->configured()) LoadCachedEconomy();
    if (!backend_->configured())
        engine::Log::Info("[PlayFabLogin] Playing offline: " + *backend_->addressProblem() +
                          " (" + engine::BackendSettings::kFileName + " or " + engine::BackendSettings::kBaseUrlVariable + ")");

    backend_->SetTitleId(backendSettings->titleId);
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
            if (bonus == data.end()) {
                SetUserData("0");
                return;
            }
            const std::optional<int32_t> amount = Json::ParseDecimalInt(bonus->second.Value);
            if (!amount) {
                engine::Log::Warning("[PlayFabLogin] \"BONUS\" is not a whole number (\"" + bonus->second.Value +
                                     "\"); the grant is left on the back-end");
                return;
            }
            engine::Log::Info("Bonus : " + std::to_string(*amount));
            if (*amount == 0) return;
            // The grant is credited only once the back-end holds "0" again, so that a failed
            // write-back can never let the same grant be paid a second time after a restart.
            const int32_t granted = *amount;
            WriteBonus("0", [this, granted] { bonus_Coin_Playfab += granted; });
        },
        [](const engine::BackendError& error) {
            engine::Log::Warning("Got error retrieving user data:");
            engine::Log::Warning(error.GenerateErrorReport());
        });
}

void PlayFabLogin::SetUserData(const std::string& x) { WriteBonus(x, nullptr); }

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
    backend_->UpdateUserPublisherData(
        {{"AvatarInt", avatarId}}, "Public", [] { engine::Log::Info("Complete setting Regular User Publisher Data"); },
        [](const engine::BackendError& error) {
            engine::Log::Warning("Error setting Regular User Publisher Data");
            engine::Log::Warning(error.GenerateErrorReport());
        });
}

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
    if (prefs.HasKey("FirstLogin")) {
        ClientSetUserPublisherData("avatar7");
        return;
    }
    prefs.SetInt("NewGame_Puan", 100);
    prefs.Save();
    if (prefs.HasKey("Avatar")) ClientSetUserPublisherData(prefs.GetString("Avatar"));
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

void PlayFabLogin::ApplyTitleData(const engine::TitleData& titleData) {
    engine::Log::Info("Got the following titleData:");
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
            const std::pair<const char*, int32_t*> intervals[] = {
                {"1", &Untill_6Letter_AdsCount}, {"2", &Untill_7Letter_AdsCount}, {"3", &Untill_8Letter_AdsCount}};
            for (const auto& [member, field] : intervals) {
                const std::optional<int32_t> interval = NumberAt(adsCount, member, "Ad_QuestionCount_Json AdsCount");
                if (!interval) return;
                *field = *interval;
            }
        } else if (key == "UpdateNotes") {
            const JsonValue notes = ParseObject(value, key);
            for (const LanguageTable::Language& entry : LanguageTable::All()) {
                if (language && *language != entry.code) continue;
                const JsonValue& lines = Json::Member(notes, entry.code);
                for (int line = 1; line <= 3; ++line)
                    *Note(entry.code, line) = Json::GetString(lines, std::to_string(line));
            }
        } else if (key == "Game_Economy") {
            if (!language) continue;
            const JsonValue economy = ParseObject(value, key);
            const JsonValue& prices = Json::Member(economy, *language);
            bool complete = true;
            ForEachPrice(*this, [&](const char* name, int32_t& field) {
                if (!complete) return;
                const std::optional<int32_t> price = NumberAt(prices, name, "Game_Economy " + *language);
                if (price) {
                    field = *price;
                } else {
                    complete = false;
                }
            });
            if (!complete) return;
            StoreEconomy(hint_Price, multiHint_Price, CategoryFinish_Price, DailyBonusFirstDay_Price, ExtraWord_Price,
                         LevelComplete_Price, Video_Price, Tutorial_Price, AwardCoins_Price, PassedUsers_Price);
        }
    }
}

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
        if (prefs.HasKey(key)) field = prefs.GetInt(key, field);
    });
}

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
    prefs.Save();
}

}  // namespace Lexilink
