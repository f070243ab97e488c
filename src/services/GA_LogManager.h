// Reports the coin economy and level progress to the analytics service, only while the device
// has internet reachability; offline reports are dropped.
#pragma once

#include <memory>
#include <string>

#include "core/GameAnalytics.h"
#include "core/SingletonComponent.h"

namespace engine {
class AnalyticsSdk;
}

namespace Lexilink {

class GA_LogManager : public SingletonComponent<GA_LogManager>, public GameAnalytics {
public:
    // The analytics service; set by the start-up scene (none: nothing is reported).
    void SetSdk(std::shared_ptr<engine::AnalyticsSdk> sdk) { sdk_ = std::move(sdk); }

    void EarnCoin_Logs(float amount, const std::string& earnWhere) override;
    void SpendCoin_Logs(float amount, const std::string& earnWhere) override;
    void Progress_Start_Logs(int level) override;
    void Progress_Complete_Logs(int level) override;
    void Custom_Dimensions(const std::string& language);

private:
    // The service when the device is online, else none.
    engine::AnalyticsSdk* Online() const;
    std::shared_ptr<engine::AnalyticsSdk> sdk_;
};

}  // namespace Lexilink
