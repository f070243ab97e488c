// What the game controller reports to analytics: coins earned and spent, and levels started and
// completed.
#pragma once

#include <string>

namespace Lexilink {

class GameAnalytics {
public:
    virtual void EarnCoin_Logs(float amount, const std::string& earnWhere) = 0;
    virtual void SpendCoin_Logs(float amount, const std::string& earnWhere) = 0;
    virtual void Progress_Start_Logs(int level) = 0;
    virtual void Progress_Complete_Logs(int level) = 0;

protected:
    ~GameAnalytics() = default;
};

}  // namespace Lexilink
