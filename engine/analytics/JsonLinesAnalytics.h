// The desktop analytics service: each event becomes one JSON line appended to a file.
#pragma once

#include <filesystem>
#include <functional>

#include "engine/analytics/AnalyticsSdk.h"

namespace engine {

class JsonLinesAnalytics : public AnalyticsSdk {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    // Seconds since 1970 for the "time" field of each line; the system clock by default.
    using Clock = std::function<double()>;

    explicit JsonLinesAnalytics(std::filesystem::path file, Clock clock = {});

    void ResourceEvent(ResourceFlow flow, const std::string& currency, float amount, const std::string& itemType,
                       const std::string& itemId) override;
    void ProgressionEvent(ProgressionStatus status, const std::string& progression) override;
    void SetCustomDimension01(const std::string& value) override;

    const std::filesystem::path& file() const { return file_; }

private:
    template <typename Json>
    void Append(Json& line);

    std::filesystem::path file_;
    Clock clock_;
    bool failureLogged_ = false;
};

}  // namespace engine
