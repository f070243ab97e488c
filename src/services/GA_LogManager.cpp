/*
 * Turns coin and level reports into analytics events, each sent through the pointer that Online
 * returns. A null from Online drops the report, with no queue or retry.
 */
#include "services/GA_LogManager.h"

#include "engine/analytics/AnalyticsSdk.h"
#include "engine/platform/Platform.h"

namespace Lexilink {

engine::AnalyticsSdk* GA_LogManager::Online() const {
    engine::Platform* platform = engine::Platform::Current();
    // The platform is tested before its device is asked. The pointer stays owned by sdk_, so
    // callers use it at once and do not keep it.
    if (!sdk_ || !platform || !platform->device().IsInternetReachable()) return nullptr;
    return sdk_.get();
}

void GA_LogManager::EarnCoin_Logs(float amount, const std::string& earnWhere) {
    if (auto* sdk = Online()) sdk->ResourceEvent(engine::ResourceFlow::Source, "Coin", amount, earnWhere, earnWhere);
}

void GA_LogManager::SpendCoin_Logs(float amount, const std::string& earnWhere) {
    if (auto* sdk = Online()) sdk->ResourceEvent(engine::ResourceFlow::Sink, "Coin", amount, earnWhere, earnWhere);
}

void GA_LogManager::Progress_Start_Logs(int level) {
    if (auto* sdk = Online()) sdk->ProgressionEvent(engine::ProgressionStatus::Start, "Start_Level_" + std::to_string(level));
}

void GA_LogManager::Progress_Complete_Logs(int level) {
    if (auto* sdk = Online())
        sdk->ProgressionEvent(engine::ProgressionStatus::Complete, "Complete_Level_" + std::to_string(level));
}

void GA_LogManager::Custom_Dimensions(const std::string& language) {
    // The code with the dotted capital İ is sent in plain ASCII as "LI"; the others go unchanged.
    if (auto* sdk = Online()) sdk->SetCustomDimension01(language == "L\u0130" ? "LI" : language);
}

}  // namespace Lexilink
