/*
 * Subscribes to dynamic links on Awake and sets isUserCame when one arrives.
 */
#include "services/GenerateLink.h"

#include "engine/core/Log.h"
#include "engine/social/DynamicLinks.h"

namespace Lexilink {

void GenerateLink::Awake() {
    if (!SetInstance()) return;
    if (!links) links = &engine::DynamicLinks::Shared();
    subscription_ = links->Subscribe([this](const std::string& url) { OnDynamicLink(url); });
}

void GenerateLink::OnDestroy() {
    // A zero subscription_ means Awake did not subscribe, as when SetInstance answered false, so
    // there is nothing to release.
    if (links && subscription_) links->Unsubscribe(subscription_);
    subscription_ = 0;
}

void GenerateLink::OnDynamicLink(const std::string& url) {
    engine::Log::Info("Received dynamic link " + url);
    engine::Log::Error("BİR KULLANICI GELDİ!");
    isUserCame = true;
}

}  // namespace Lexilink
