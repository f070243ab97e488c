/*
 * Init logs that there is no SDK and posts a given completion callback to the queue instead of
 * calling it directly.
 */
#include "engine/social/DesktopSocialSdk.h"

#include "engine/core/Log.h"
#include "engine/platform/MainThreadQueue.h"

namespace engine {

void DesktopSocialSdk::Init(InitCallback onInitComplete, HideUnityCallback) {
    Log::Info("[DesktopSocialSdk] No social network SDK on this platform; it stays not initialised");
    if (onInitComplete) queue_.Post(std::move(onInitComplete));
}

}  // namespace engine
