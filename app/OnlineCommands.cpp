/*
 * Adds driver commands that report and advance the game's online side. Three of them answer with
 * one snapshot, read afresh from the PlayFabLogin and GenerateLink instances, two adding a field
 * of their own. The fourth lists URLs caught by an opener that registration installs, so a
 * platform must be current by then.
 */
#include "OnlineCommands.h"

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "Driver.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/social/DynamicLinks.h"
#include "services/GenerateLink.h"
#include "services/PlayFabLogin.h"

namespace Lexilink {

namespace {

using Json = Driver::Json;

constexpr double kMaxWaitSeconds = 60;

Json OnlineState() {
    PlayFabLogin* cloud = PlayFabLogin::Instance();
    // Without a PlayFabLogin instance the answer holds only backend, as false, and isUserCame; the
    // other fields are absent.
    Json state{{"backend", cloud && cloud->backend() && cloud->backend()->configured()}};
    if (cloud) {
        state["isLogin"] = cloud->isLogin;
        state["playFabId"] = cloud->playfabIdString;
        state["bonusPending"] = cloud->bonus_Coin_Playfab;
        state["updateVersion"] = cloud->updateVersion;
        state["pendingRequests"] = cloud->backend() ? cloud->backend()->pending() : 0;
        state["hint_Price"] = cloud->hint_Price;
        state["LevelComplete_Price"] = cloud->LevelComplete_Price;
    }
    GenerateLink* links = GenerateLink::Instance();
    state["isUserCame"] = links && links->isUserCame;
    return state;
}

}  // namespace

void RegisterOnlineCommands(Driver& driver) {
    // Shared by the URL opener and the opened_urls command, which both outlive this call.
    auto opened = std::make_shared<std::vector<std::string>>();
    if (engine::Platform* platform = engine::Platform::Current())
        platform->device().SetUrlOpener([opened](const std::string& url) {
            opened->push_back(url);
            return true;
        });

    driver.Register("online", [](const Json&, Driver&) { return OnlineState(); });

    // Runs frames in real time until no back-end request is waiting for its answer.
    driver.Register("wait_online", [](const Json& c, Driver& d) {
        const double seconds = c.contains("seconds") ? Driver::NumberField(c, "seconds") : 10;
        if (seconds < 0 || seconds > kMaxWaitSeconds) throw DriverError("\"seconds\" must be between 0 and 60");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        auto busy = [] {
            PlayFabLogin* cloud = PlayFabLogin::Instance();
            return cloud && cloud->backend() && cloud->backend()->pending() > 0;
        };
        // One frame runs even when seconds is 0, and the check follows the step, so requests
        // started in that frame are waited for too.
        do {
            // Each pass adds a 60th of a second of game time but sleeps about 5 ms, so game time
            // can outrun the deadline's clock.
            d.engine().Step(engine::kFrameTicks60);
            if (!busy()) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        } while (std::chrono::steady_clock::now() < deadline);
        Json state = OnlineState();
        // False when time ran out with requests still pending.
        state["settled"] = !busy();
        return state;
    });

    driver.Register("open_link", [](const Json& c, Driver&) {
        const bool taken = engine::DynamicLinks::Shared().Receive(Driver::StringField(c, "url"));
        Json state = OnlineState();
        state["taken"] = taken;
        return state;
    });

    driver.Register("opened_urls", [opened](const Json& c, Driver&) {
        // Copied before the clear, so the answer keeps the URLs being dropped.
        Json urls = *opened;
        if (c.value("clear", false)) opened->clear();
        return Json{{"urls", urls}};
    });
}

}  // namespace Lexilink
