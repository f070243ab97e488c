/*
 * Brings up the SDK once for the surviving instance and reports the activation as soon as
 * initialisation is confirmed. Awake either finds the SDK ready or starts it, and its two
 * callbacks then lead to InitCallback and OnHideUnity.
 */
#include "services/facebookActiveAppScript.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/social/DesktopSocialSdk.h"

namespace Lexilink {

void facebookActiveAppScript::Awake() {
    // A component refused as the instance stops here, so it neither creates an SDK nor reports a
    // second activation.
    if (!SetInstance()) return;
    if (!sdk) {
        engine::Platform* platform = engine::Platform::Current();
        if (!platform) return;
        sdk = std::make_shared<engine::DesktopSocialSdk>(platform->mainThreadQueue());
    }
    engine::Log::Info("Facebook Start");
    // An SDK supplied from outside may already be running; it is told of the activation directly,
    // without a second Init.
    if (sdk->IsInitialized()) {
        sdk->ActivateApp();
        return;
    }
    // The SDK may call back after this component is gone (a posted completion, a shared SDK),
    // so the callbacks reach it only while it lives.
    std::weak_ptr<bool> alive = alive_;
    sdk->Init(
        [this, alive] {
            if (alive.lock()) InitCallback();
        },
        [this, alive](bool isGameShown) {
            if (alive.lock()) OnHideUnity(isGameShown);
        });
    engine::Log::Info("Facebook Init");
}

void facebookActiveAppScript::InitCallback() {
    // The completion alone doesn't prove success, so the state is asked again before the
    // activation is reported.
    if (!sdk || !sdk->IsInitialized()) {
        engine::Log::Info("Failed to Initialize the Facebook SDK");
        return;
    }
    sdk->ActivateApp();
    engine::Log::Error(sdk->IsLoggedIn() ? "Facebook Login Success" : "Facebook Login Failed");
}

void facebookActiveAppScript::OnHideUnity(bool isGameShown) {
    if (engine::Engine* engine = engine::Engine::Current()) engine->time().SetTimeScale(isGameShown ? 1.0f : 0.0f);
}

}  // namespace Lexilink
