// The social SDK on a desktop, where the social network's SDK does not exist: initialisation
// always ends without success, so the game takes its "not initialised" path.
#pragma once

#include "engine/social/SocialSdk.h"

namespace engine {

class MainThreadQueue;

class DesktopSocialSdk : public SocialSdk {
public:
    // The completion callback is posted to the queue, which must outlive the SDK object's callbacks.
    explicit DesktopSocialSdk(MainThreadQueue& queue) : queue_(queue) {}

    bool IsInitialized() const override { return false; }
    void Init(InitCallback onInitComplete, HideUnityCallback onHideUnity) override;
    void ActivateApp() override {}
    bool IsLoggedIn() const override { return false; }

private:
    MainThreadQueue& queue_;
};

}  // namespace engine
