// The browser's answers for the device: addresses open in a new tab after a tap, and whether the
// browser believes it is online, as its online and offline events last said.
#include <emscripten.h>

#include <atomic>
#include <mutex>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"

namespace {

// 1 online, 0 offline; read on any thread, written on the browser's main thread.
std::atomic<int> browserOnline{-1};

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void lexilink_browser_online(int online) {
    const int before = browserOnline.exchange(online ? 1 : 0);
    if (before != -1 && before != (online ? 1 : 0))
        engine::Log::Info(online ? "[Device] The browser is online again" : "[Device] The browser went offline");
}

namespace engine {
namespace {

void WatchOnlineEvents() {
    static std::once_flag once;
    std::call_once(once, [] {
        MAIN_THREAD_EM_ASM({
            const tell = () => Module._lexilink_browser_online(navigator.onLine ? 1 : 0);
            addEventListener("online", tell);
            addEventListener("offline", tell);
            tell();
        });
    });
}

}  // namespace

bool Device::SystemIsOnline() {
    WatchOnlineEvents();
    return browserOnline.load() == 1;
}

bool Device::SystemOpenUrl(const std::string& url) {
    // A page may open a tab only on the player's behalf: browsers block it otherwise, and a game
    // that opens addresses by itself is not one the player trusts.
    const int opened = MAIN_THREAD_EM_ASM_INT({
        const activation = navigator.userActivation;
        if (activation && !activation.isActive) return -1;
        const address = UTF8ToString($0);
        const link = document.createElement("a");
        link.href = address;
        // Web pages in a tab of their own; mail, messages and apps go to the system's handler.
        if (/^https?:/i.test(address)) link.target = "_blank";
        link.rel = "noopener noreferrer";
        link.click();
        return 1;
    }, url.c_str());
    if (opened < 0) {
        Log::Warning("[Device] Not opening the address: the player did not just tap");
        return false;
    }
    return true;
}

}  // namespace engine
