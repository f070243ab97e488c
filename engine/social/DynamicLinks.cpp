/*
 * Hands accepted app links to the subscribers, or keeps them while there are none. Receive checks
 * a link with IsAppLink before doing either. Subscribe empties the waiting list into the handler
 * that has just joined.
 */
#include "engine/social/DynamicLinks.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

DynamicLinks& DynamicLinks::Shared() {
    static DynamicLinks links;
    return links;
}

int DynamicLinks::Subscribe(Handler handler) {
    const int token = nextToken_++;
    subscribers_.push_back({token, std::move(handler)});
    std::vector<std::string> waiting;
    waiting.swap(waiting_);
    for (const std::string& url : waiting) subscribers_.back().handler(url);
    return token;
}

void DynamicLinks::Unsubscribe(int token) {
    std::erase_if(subscribers_, [token](const Subscriber& s) { return s.token == token; });
}

bool DynamicLinks::IsAppLink(const std::string& url) {
    if (url.size() > kMaxLength || url.rfind(std::string(kScheme) + "://", 0) != 0) return false;
    // Without the cast, UTF-8 bytes such as 0xC3 would be negative where char is signed, and count
    // as control characters.
    return std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F; });
}

bool DynamicLinks::Receive(const std::string& url) {
    if (!IsAppLink(url)) {
        Log::Warning("[DynamicLinks] Refused a link that is not a lexilink:// address");
        return false;
    }
    if (subscribers_.empty()) {
        waiting_.push_back(url);
        return true;
    }
    // A handler may subscribe or unsubscribe; call a snapshot.
    const std::vector<Subscriber> subscribers = subscribers_;
    for (const Subscriber& subscriber : subscribers) subscriber.handler(url);
    return true;
}

// The token counter runs on, so a token from before cannot remove a newer subscriber.
void DynamicLinks::Reset() {
    subscribers_.clear();
    waiting_.clear();
}

}  // namespace engine
