// The social network's SDK as the game uses it: initialisation with a completion callback and a
// callback for when the SDK covers the game, the app-activation event and the login state.
#pragma once

#include <functional>

namespace engine {

class SocialSdk {
public:
    using InitCallback = std::function<void()>;
    // Called with false while the SDK covers the game, true when the game is shown again.
    using HideUnityCallback = std::function<void(bool isGameShown)>;

    virtual ~SocialSdk() = default;
    virtual bool IsInitialized() const = 0;
    // The completion callback runs on the main thread once initialisation has ended, whether
    // or not it succeeded (IsInitialized tells).
    virtual void Init(InitCallback onInitComplete, HideUnityCallback onHideUnity) = 0;
    virtual void ActivateApp() = 0;
    virtual bool IsLoggedIn() const = 0;
};

}  // namespace engine
