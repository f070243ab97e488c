// The game-analytics service as the game uses it: resource events (coins entering or leaving
// the economy), progression events and one custom dimension.
#pragma once

#include <string>

namespace engine {

enum class ResourceFlow { Source, Sink };
enum class ProgressionStatus { Start, Complete, Fail };

class AnalyticsSdk {
public:
    virtual ~AnalyticsSdk() = default;
    virtual void ResourceEvent(ResourceFlow flow, const std::string& currency, float amount,
                               const std::string& itemType, const std::string& itemId) = 0;
    virtual void ProgressionEvent(ProgressionStatus status, const std::string& progression) = 0;
    virtual void SetCustomDimension01(const std::string& value) = 0;
};

}  // namespace engine
