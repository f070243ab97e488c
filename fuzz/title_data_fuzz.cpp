// The title-data handler: any bytes as the "Data" object of a title-data answer (or, when they are
// not a JSON object, as the value of one of the keys the handler understands), applied for a
// stored language. Whatever arrives, the economy cache is either left alone or holds exactly the
// ten prices now in force, every price and advert interval stays within its sane range, and
// every note line of the fourteen languages stays reachable. The same bytes read as a "BONUS"
// value never give a grant outside its range, nor a cached economy read back a price outside it.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "core/CoinAmounts.h"
#include "engine/platform/Json.h"
#include "engine/platform/Platform.h"
#include "services/PlayFabLogin.h"

using namespace Lexilink;

namespace {

const char* const kPrices[] = {"hint_Price",          "multiHint_Price", "CategoryFinish_Price", "DailyBonusFirstDay_Price",
                               "ExtraWord_Price",     "LevelComplete_Price", "Video_Price",      "Tutorial_Price",
                               "AwardCoins_Price",    "PassedUsers_Price"};
const char* const kKeys[] = {"Update_Version", "Stop_Logs", "Ad_QuestionCount_Json", "UpdateNotes", "Game_Economy",
                             "Unknown_Key"};
const char* const kLanguages[] = {"TR", "EN", "AZ", "RU", "ES", "PT", "YU",
                                  "BU", "L\u0130", "MA", "AL", "FR", "HL", "UK"};

engine::Platform::Options ScratchOptions() {
    engine::Platform::Options options;
    options.dataDirectory = fuzzing::ScratchDirectory();
    return options;
}

engine::Platform& ThePlatform() {
    static engine::Platform platform(ScratchOptions());
    return platform;
}

int32_t PriceField(PlayFabLogin& login, size_t index) {
    int32_t* const fields[] = {&login.hint_Price,          &login.multiHint_Price, &login.CategoryFinish_Price,
                               &login.DailyBonusFirstDay_Price, &login.ExtraWord_Price, &login.LevelComplete_Price,
                               &login.Video_Price,         &login.Tutorial_Price,  &login.AwardCoins_Price,
                               &login.PassedUsers_Price};
    return *fields[index];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (fuzzing::QuietLog(), true);
    (void)quiet;
    if (size < 2) return 0;
    engine::Preferences& prefs = ThePlatform().prefs();
    prefs.DeleteAll();
    // The first byte picks the stored language, or none.
    const size_t language = data[0] % (std::size(kLanguages) + 1);
    if (language < std::size(kLanguages)) prefs.SetString("Language", kLanguages[language]);

    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    engine::TitleData titleData;
    const std::optional<engine::JsonValue> object = engine::Json::Parse(rest, "title data");
    if (object && object->is_object()) {
        // As the back-end client hands the answer on: every member as text, in its order.
        for (const auto& [key, value] : object->items()) titleData.emplace_back(key, engine::Json::AsString(value));
    } else {
        titleData.emplace_back(kKeys[static_cast<uint8_t>(rest[0]) % std::size(kKeys)], rest.substr(1));
    }

    PlayFabLogin login;
    login.ApplyTitleData(titleData);

    size_t cached = 0;
    for (const char* key : kPrices) cached += prefs.HasKey(key);
    if (cached != 0 && cached != std::size(kPrices)) fuzzing::Fail("the economy cache holds only some of the prices");
    if (cached)
        for (size_t i = 0; i < std::size(kPrices); ++i)
            if (prefs.GetInt(kPrices[i], -1) != PriceField(login, i)) fuzzing::Fail("a cached price is not the one in force");
    for (size_t i = 0; i < std::size(kPrices); ++i)
        if (PriceField(login, i) < 0 || PriceField(login, i) > CoinAmounts::kMaxEconomyValue)
            fuzzing::Fail("a price in force is outside its range");
    for (int32_t interval : {login.Untill_6Letter_AdsCount, login.Untill_7Letter_AdsCount, login.Untill_8Letter_AdsCount})
        if (interval < CoinAmounts::kMinAdInterval || interval > CoinAmounts::kMaxAdInterval)
            fuzzing::Fail("an advert interval is outside its range");

    if (const std::optional<PlayFabLogin::Grant> grant = PlayFabLogin::ParseGrant(rest))
        if (grant->amount < 0 || grant->amount > CoinAmounts::kMaxGrant || (grant->amount == 0 && !grant->id.empty()))
            fuzzing::Fail("a grant outside its range was taken");

    // The bytes as numbers in the cache, read back as an offline start does.
    for (size_t i = 0; i < std::size(kPrices) && (i + 1) * 4 <= rest.size(); ++i) {
        int32_t cached = 0;
        std::memcpy(&cached, rest.data() + i * 4, 4);
        prefs.SetInt(kPrices[i], cached);
    }
    PlayFabLogin offline;
    offline.LoadCachedEconomy();
    for (size_t i = 0; i < std::size(kPrices); ++i)
        if (PriceField(offline, i) < 0 || PriceField(offline, i) > CoinAmounts::kMaxEconomyValue)
            fuzzing::Fail("a cached price outside its range was taken");

    for (const char* code : kLanguages)
        for (int line = 1; line <= 3; ++line)
            if (!login.Note(code, line)) fuzzing::Fail("a note line of one of the fourteen languages is missing");
    return 0;
}
