#include "Autoplay.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "Driver.h"
#include "GameCommands.h"
#include "board/LetterUI.h"
#include "board/LetterWheel.h"
#include "board/SelectedLetters.h"
#include "core/GameController.h"
#include "core/LevelData.h"
#include "core/LevelSaveData.h"
#include "engine/ads/DesktopAdsSdk.h"
#include "engine/core/Element.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/Text.h"
#include "features/CategoryFinish_Reward.h"
#include "features/YouPassedUsers.h"
#include "services/AdsController.h"
#include "services/PlayFabLogin.h"
#include "ui/Popup.h"
#include "ui/PopupController.h"
#include "ui/ScreenController.h"
#include "ui/VideoOffer.h"

namespace Lexilink {

namespace {

using Json = Driver::Json;

constexpr int kMaxLevels = 100000;
// The popup opens two seconds after the last word; the reward's coin flight takes two more.
constexpr double kWaitStep = 0.25;
constexpr double kMaxWaitSeconds = 8.0;
// Wheels longer than this are searched for extra words only up to this many letters.
constexpr size_t kMaxExtraWordLength = 6;
// Letter sequences looked up in the search for an extra word: every sequence of an 8-letter
// wheel up to 6 letters (about 29,000), while the search over a wheel of dozens of letters,
// which would take hours, gives up.
constexpr size_t kMaxExtraWordCandidates = 100000;

struct Options {
    int levels = 1;
    int hintEvery = 5;  // a hint on every n-th level played, when the coins allow; 0: never
    bool extraWords = true;
    // The level-complete popup's video on every n-th level played, watched to its end and closed
    // early by turns; 0: never.
    int videoEvery = 0;
    // How words go on the wheel.
    WheelInput input = WheelInput::Drag;
};

Options ReadOptions(const Json& command) {
    Options o;
    const double levels = Driver::NumberField(command, "levels");
    if (levels < 1 || levels > kMaxLevels || levels != static_cast<int>(levels))
        throw DriverError("\"levels\" must be a whole number from 1 to " + std::to_string(kMaxLevels));
    o.levels = static_cast<int>(levels);
    if (command.contains("hintEvery")) {
        const double every = Driver::NumberField(command, "hintEvery");
        if (every < 0 || every > kMaxLevels || every != static_cast<int>(every))
            throw DriverError("\"hintEvery\" must be a whole number, 0 for no hints");
        o.hintEvery = static_cast<int>(every);
    }
    if (command.contains("videoEvery")) {
        const double every = Driver::NumberField(command, "videoEvery");
        if (every < 0 || every > kMaxLevels || every != static_cast<int>(every))
            throw DriverError("\"videoEvery\" must be a whole number, 0 for no videos");
        o.videoEvery = static_cast<int>(every);
    }
    if (command.contains("input")) o.input = WheelInputNamed(Driver::StringField(command, "input"));
    if (command.contains("extraWords")) {
        if (!command["extraWords"].is_boolean()) throw DriverError("\"extraWords\" must be true or false");
        o.extraWords = command["extraWords"].get<bool>();
    }
    return o;
}

class Autoplayer {
public:
    Autoplayer(Driver& driver, const Options& options) : driver_(driver), options_(options) {}

    Json Run() {
        engine::LogCapture log(false);
        Json levels = Json::array();
        std::string stopped;
        for (int played = 0; played < options_.levels; ++played) {
            if (driver_.StopRequested()) {
                stopped = "the process was asked to end";
                break;
            }
            Json report;
            try {
                report = PlayOneLevel(played);
            } catch (const DriverError& e) {
                stopped = e.what();
                break;
            }
            levels.push_back(std::move(report));
            if (Game().LastLevelCompleted) {
                stopped = "the last level of the catalogue is completed";
                break;
            }
        }
        Json errors = Json::array();
        for (const engine::LogEntry& entry : log.entries())
            if (entry.level == engine::LogLevel::Error) errors.push_back(entry.message);
        Json out{{"played", levels.size()}, {"levels", std::move(levels)}, {"errors", std::move(errors)}};
        if (!stopped.empty()) out["stopped"] = stopped;
        return out;
    }

private:
    GameController& Game() {
        GameController* game = GameController::Instance();
        if (!game) throw DriverError("no game controller: load a game scene first");
        return *game;
    }

    void Advance(double seconds) { driver_.Advance(seconds); }

    // Advances in small steps until the condition holds; false when it never did.
    bool AdvanceUntil(const std::function<bool()>& condition) {
        for (double waited = 0; waited < kMaxWaitSeconds; waited += kWaitStep) {
            if (condition()) return true;
            Advance(kWaitStep);
        }
        return condition();
    }

    static bool PopupShowing(const std::string& id) {
        PopupController* popups = PopupController::Instance();
        if (!popups) return false;
        for (const auto& info : popups->popupInfos)
            if (info.popupId == id && info.popup && info.popup->isShowing) return true;
        return false;
    }

    static std::string Screen() {
        ScreenController* screens = ScreenController::Instance();
        return screens ? screens->CurrentScreenId() : std::string();
    }

    // A press and release at the element's centre, as a finger taps it. False when no element of
    // that name is active or something else lies on top of it.
    bool Tap(const std::string& name) {
        engine::Element* element = driver_.FindActive(name);
        return element && Tap(*element);
    }

    bool Tap(engine::Element& element) {
        if (!element.activeInHierarchy()) return false;
        const Driver::ScreenRect r = driver_.ScreenRectOf(element);
        const engine::Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
        engine::PointerRouter& router = driver_.router();
        engine::Element* target = router.TargetAt(centre);
        bool reachable = false;
        for (const engine::Element* e = target; e; e = e->parent())
            if (e == &element) reachable = true;
        if (!reachable) return false;
        router.PointerDown(centre);
        router.PointerUp(centre);
        driver_.engine().Step();
        return true;
    }

    // Coin change of one action, with what it was.
    void Book(Json& actions, const std::string& action, int32_t before, Json detail = Json::object()) {
        detail["action"] = action;
        detail["coins"] = Game().Coins - before;
        actions.push_back(std::move(detail));
    }

    static engine::DesktopAdsSdk* DesktopAds() {
        AdsController* ads = AdsController::Instance();
        return ads ? dynamic_cast<engine::DesktopAdsSdk*>(ads->adsSdk) : nullptr;
    }
    static std::string AdvertShowing() {
        const engine::DesktopAdsSdk* ads = DesktopAds();
        return ads ? ads->showingKind() : std::string();
    }

    // An interstitial covers the game until it is closed: through its close control, as a player does.
    void CloseInterstitial(Json& actions) {
        if (AdvertShowing() != "interstitial") return;
        const int32_t before = Game().Coins;
        if (!Tap("TestAd_Close")) throw DriverError("the interstitial on show has no reachable close control");
        Advance(0.1);
        if (!AdvertShowing().empty()) throw DriverError("the interstitial stayed after its close control was tapped");
        Book(actions, "close_interstitial", before);
    }

    // The first level's tip, at the start of the next one: read and its gift collected.
    void CollectTutorial(Json& actions) {
        engine::Element* tutorial = Game().tutorial_gObj;
        if (!tutorial || !tutorial->activeInHierarchy()) return;
        const int32_t before = Game().Coins;
        engine::Element* ok = tutorial->Find("OkButton");
        engine::Element* collect = tutorial->Find("CollectButton");
        if (!ok || !collect || !AdvanceUntil([this, ok] { return Tap(*ok); }) ||
            !AdvanceUntil([this, collect] { return Tap(*collect); }))
            throw DriverError("the first level's tip cannot be read and collected");
        Advance(0.5);
        Book(actions, "collect_tutorial", before);
    }

    // The level-complete popup's triple reward: the video watched to its end (full) or closed
    // as soon as it shows (early). Answers the button that is left to tap: none after a full
    // watch, which moves on by itself.
    bool WatchLevelVideo(Json& actions, bool full) {
        engine::Element* button = driver_.FindActive("VideoX3Button");
        const VideoOffer* offer = button ? button->GetComponent<VideoOffer>() : nullptr;
        // An offer without a video to show says so and takes no taps.
        if (!button || !offer || !AdvanceUntil([offer] { return offer->available(); })) return false;
        const int32_t before = Game().Coins;
        if (!AdvanceUntil([this, button] { return Tap(*button); })) return false;
        Advance(0.1);
        const bool shown = AdvertShowing() == "rewarded";
        if (shown && full) {
            const engine::DesktopAdsSdk* ads = DesktopAds();
            AdvanceUntil([ads] { return ads->showingLabel().rfind("Reward earned", 0) == 0; });
            // Longer than the popup's own wait: the video may run for a while.
            for (double waited = 0; waited < 60 && ads->showingLabel().rfind("Reward earned", 0) != 0; waited += 1)
                Advance(1);
        }
        if (shown && !Tap("TestAd_Close")) throw DriverError("the rewarded video has no reachable close control");
        Advance(0.2);
        Book(actions, "video_x3", before, Json{{"watched", full ? "full" : "early"}, {"advertShown", shown}});
        return shown && full;
    }

    bool Playing() {
        GameController& game = Game();
        return game.CurrentActiveLevel() && Screen() == "game" && !PopupShowing("level_complete");
    }

    void ReachALevel(Json& actions) {
        if (Playing()) return;
        const int32_t before = Game().Coins;
        if (Screen() == "main" && Tap("PlayButton")) {
            AdvanceUntil([this] { return Playing(); });
            Book(actions, "play", before);
        }
        if (!Playing()) throw DriverError("no level to play on screen \"" + Screen() + "\"");
    }

    // The popups a level can open with: the reward of a completed category and the milestone of
    // players passed. Each is collected through its button; the report names the amount it showed.
    void CollectStartPopups(Json& actions) {
        GameController& game = Game();
        struct StartPopup {
            engine::Element* popup;
            const char* action;
            std::function<std::string()> shownReward;
        };
        const StartPopup popups[] = {
            {game.completedCategory_gObj, "collect_category",
             [&game] {
                 const auto* reward = game.completedCategory_gObj->GetComponent<CategoryFinish_Reward>();
                 return reward && reward->second_Text ? reward->second_Text->text() : std::string();
             }},
            {game.passedLevel_PopUp, "collect_milestone",
             [&game] {
                 const auto* passed = game.passedLevel_PopUp->GetComponent<YouPassedUsers>();
                 return passed && passed->reward_Text ? passed->reward_Text->text() : std::string();
             }},
        };
        // Open together, only the one on top takes the tap; the other is collected next.
        for (int round = 0; round < 2; ++round)
            for (const StartPopup& start : popups) {
                if (!start.popup || !start.popup->activeInHierarchy()) continue;
                engine::Element* button = start.popup->Find("CollectButton");
                const int32_t before = game.Coins;
                const std::string shown = start.shownReward();
                if (!button || !AdvanceUntil([this, button] { return Tap(*button); })) {
                    if (round == 0) continue;
                    throw DriverError(std::string("the popup of ") + start.action + " has no reachable CollectButton");
                }
                Advance(0.5);
                Book(actions, start.action, before, Json{{"shown", ShownAmount(shown)}});
            }
    }

    // The rating prompt, which opens after some minutes of play: put off, as most players do.
    void PutOffRating(Json& actions) {
        engine::Element* prompt = driver_.FindActive("Popup_rate_us");
        engine::Element* later = prompt ? prompt->Find("LaterButton") : nullptr;
        if (!later) return;
        const int32_t before = Game().Coins;
        if (!AdvanceUntil([this, later] { return Tap(*later); }))
            throw DriverError("the rating prompt has no reachable LaterButton");
        Advance(0.5);
        Book(actions, "rate_later", before);
    }

    // The last whole number in a popup's reward line ("Reward: +100" → 100), or -1.
    static int ShownAmount(const std::string& text) {
        const size_t end = text.find_last_of("0123456789");
        if (end == std::string::npos) return -1;
        size_t start = end;
        while (start > 0 && std::isdigit(static_cast<unsigned char>(text[start - 1]))) --start;
        return std::atoi(text.substr(start, end - start + 1).c_str());
    }

    // An accepted word the wheel spells that is not a word of the level and not found yet.
    std::string FindExtraWord(const ActiveLevel& level) {
        GameController& game = Game();
        std::vector<std::string> letters;
        if (auto* wheel = dynamic_cast<LetterWheel*>(game.letterWheel))
            for (LetterUI* letter : wheel->letterUIs)
                if (letter && letter->letterText) letters.push_back(letter->letterText->text());
        const size_t longest = std::min(letters.size(), kMaxExtraWordLength);
        std::vector<bool> used(letters.size(), false);
        std::string word, found;
        std::set<std::string> tried;
        size_t candidates = 0;
        std::function<void(size_t)> extend = [&](size_t length) {
            if (!found.empty() || candidates >= kMaxExtraWordCandidates) return;
            ++candidates;
            if (length >= 2 && tried.insert(word).second && game.AllWords().Contains(word) &&
                !level.levelData->GetLevelWordData(word) && !level.levelSaveData->IsFound(word)) {
                found = word;
                return;
            }
            if (length == longest) return;
            for (size_t i = 0; i < letters.size() && found.empty() && candidates < kMaxExtraWordCandidates; ++i) {
                if (used[i]) continue;
                used[i] = true;
                const size_t size = word.size();
                word += letters[i];
                extend(length + 1);
                word.resize(size);
                used[i] = false;
            }
        };
        extend(0);
        return found;
    }

    void CollectExtraWordsReward(Json& actions) {
        if (!Game().ExtraWord_PopUp || !Game().ExtraWord_PopUp->activeInHierarchy()) return;
        const int32_t before = Game().Coins;
        if (!AdvanceUntil([this] { return Tap("CollectButton"); })) throw DriverError("the extra-words reward popup has no reachable CollectButton");
        Advance(1);
        Book(actions, "collect_extra_words", before);
    }

    Json PlayOneLevel(int played) {
        GameController& game = Game();
        Json actions = Json::array();
        const int32_t coinsAtStart = game.Coins, pointsAtStart = game.GamePoints;
        CloseInterstitial(actions);
        ReachALevel(actions);
        // The rating prompt opens on a timer of play time: over a level as well as over its popup.
        PutOffRating(actions);
        CollectTutorial(actions);
        CollectStartPopups(actions);
        // Whatever the strip shows before the first word is left over from elsewhere.
        const std::string stripAtStart = game.selectedLetters ? game.selectedLetters->ShownLetters() : std::string();
        const ActiveLevel level = *game.CurrentActiveLevel();
        const LevelData& data = *level.levelData;

        const int32_t hintPrice = PlayFabLogin::Exists() ? PlayFabLogin::Instance()->hint_Price : 100;
        if (options_.hintEvery > 0 && played % options_.hintEvery == options_.hintEvery - 1 && game.Coins >= hintPrice) {
            PutOffRating(actions);
            const int32_t before = game.Coins;
            if (!Tap("HintButton")) throw DriverError("the HintButton cannot be tapped");
            Advance(0.5);
            Book(actions, "hint", before, Json{{"price", hintPrice}});
        }

        if (options_.extraWords && Playing()) {
            const std::string extra = FindExtraWord(level);
            if (!extra.empty()) {
                PutOffRating(actions);
                const int32_t before = game.Coins;
                const std::string ending = SpellOnWheel(driver_, extra, options_.input);
                Advance(0.5);
                Book(actions, "spell", before, Json{{"word", extra}, {"ending", ending}});
                CollectExtraWordsReward(actions);
            }
        }

        for (const WordData& word : data.Words()) {
            if (!Playing() || game.CurrentActiveLevel()->levelData != &data) break;
            if (level.levelSaveData->IsFound(word.Word)) continue;
            PutOffRating(actions);
            const int32_t before = game.Coins;
            const std::string ending = SpellOnWheel(driver_, word.Word, options_.input);
            Book(actions, "spell", before, Json{{"word", word.Word}, {"ending", ending}});
        }

        const int32_t beforePopup = game.Coins;
        if (!AdvanceUntil([this, &actions] {
                CloseInterstitial(actions);
                return PopupShowing("level_complete");
            }))
            throw DriverError("level " + data.Id() + " did not complete after its words were spelled");
        Book(actions, "wait_for_popup", beforePopup);
        CollectExtraWordsReward(actions);

        // What the game holds once the level is done, before the player moves on.
        const LevelSaveData* record = game.GetLevelSaveData(data.Id());
        Json recordOut = nullptr;
        if (record) {
            int hintsUsed = 0;
            for (const auto& [word, flags] : record->hintIndicesUsed)
                hintsUsed += static_cast<int>(std::count(flags.begin(), flags.end(), true));
            int filledSquares = 0;
            for (const auto& row : record->characterGrid)
                filledSquares += static_cast<int>(std::count_if(row.begin(), row.end(), [](char16_t c) { return c != u' ' && c != u'\0'; }));
            recordOut = Json{{"completed", record->completed},     {"foundWords", record->foundWords.size()},
                             {"hintsUsed", hintsUsed},             {"extraWords", record->extraWords},
                             {"filledSquares", filledSquares}};
        }
        Json next{{"packIndex", game.NextPackIndex},
                  {"categoryIndex", game.NextCategoryIndex},
                  {"levelIndex", game.NextLevelIndex}};

        const bool lastLevel = game.LastLevelCompleted;
        bool watched = false;
        if (options_.videoEvery > 0 && played % options_.videoEvery == options_.videoEvery - 1) {
            CloseInterstitial(actions);
            PutOffRating(actions);
            watched = WatchLevelVideo(actions, ++videosOffered_ % 2 == 1);
        }
        const int32_t beforeReward = game.Coins;
        // The popup's buttons take taps once it has finished coming in.
        const char* rewardButton = watched ? "VideoX3Button" : nullptr;
        if (!watched)
            AdvanceUntil([this, &rewardButton, &actions] {
                CloseInterstitial(actions);
                PutOffRating(actions);
                rewardButton =
                    Tap("NextButton") ? "NextButton" : Tap("ChestCollectButton") ? "ChestCollectButton" : nullptr;
                return rewardButton != nullptr;
            });
        if (!rewardButton) throw DriverError("the level-complete popup of " + data.Id() + " has no reachable reward button");
        if (!lastLevel && !AdvanceUntil([this, &data] {
                return Playing() && Game().CurrentActiveLevel()->levelData != &data;
            }))
            throw DriverError("the next level did not start after " + data.Id());
        if (lastLevel) AdvanceUntil([] { return !PopupShowing("level_complete"); });
        Book(actions, "reward", beforeReward, Json{{"button", rewardButton}});

        engine::Platform* platform = engine::Platform::Current();
        return Json{{"id", data.Id()},
                    {"gameLevelNumber", data.GameLevelNumber},
                    {"letters", data.LetterCount()},
                    {"coinsBefore", coinsAtStart},
                    {"coinsAfter", game.Coins},
                    {"pointsBefore", pointsAtStart},
                    {"pointsAfter", game.GamePoints},
                    {"storedCoins", platform ? Json(platform->prefs().GetInt("Coins", INT32_MIN)) : Json(nullptr)},
                    {"stripAtStart", stripAtStart},
                    {"record", std::move(recordOut)},
                    {"next", std::move(next)},
                    {"actions", std::move(actions)}};
    }

    Driver& driver_;
    Options options_;
    int videosOffered_ = 0;
};

// Resident and peak resident memory of this process in bytes, from the kernel's status file.
Json Memory() {
    std::ifstream status("/proc/self/status");
    long long residentKb = -1, peakKb = -1;
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) residentKb = std::atoll(line.c_str() + 6);
        if (line.rfind("VmHWM:", 0) == 0) peakKb = std::atoll(line.c_str() + 6);
    }
    if (residentKb < 0 || peakKb < 0) throw DriverError("the process's memory figures cannot be read");
    Json out{{"residentBytes", residentKb * 1024}, {"peakResidentBytes", peakKb * 1024}};
#if defined(__GLIBC__)
    // What the heap holds in live blocks: resident memory that grows while this stays flat is
    // the allocator's, not the game's.
    const struct mallinfo2 heap = mallinfo2();
    out["heapInUseBytes"] = static_cast<long long>(heap.uordblks + heap.hblkhd);
#endif
    return out;
}

}  // namespace

void RegisterAutoplay(Driver& driver) {
    driver.Register("memory", [](const Json&, Driver&) { return Memory(); });
    driver.Register("autoplay", [](const Json& command, Driver& d) {
        const Options options = ReadOptions(command);
        return Autoplayer(d, options).Run();
    });
}

}  // namespace Lexilink
