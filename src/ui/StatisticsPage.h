// The statistics page that the main screen opens: the player's numbers in the scene's language,
// worked out afresh each time it opens.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>

#include "core/PlayerStatistics.h"
#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace Lexilink {

class StatisticsPage : public engine::ComponentBase<StatisticsPage> {
public:
    static constexpr size_t kRows = 9;

    // ---- Set in the scene ----
    engine::Text* titleText = nullptr;
    engine::Text* closeText = nullptr;
    std::array<engine::Text*, kRows> labelTexts{};
    std::array<engine::Text*, kRows> valueTexts{};
    std::string languageCode = "EN";
    std::function<StatisticsSummary()> summary;

    void Open();
    void Close();
    bool isOpen() const { return open_; }
    const StatisticsSummary& shown() const { return shown_; }

    // The rows in page order: label and value.
    std::array<std::pair<std::string, long long>, kRows> Rows(const StatisticsSummary& s) const;

    void OnCloned(const engine::CloneMap& map) override;

private:
    bool open_ = false;
    StatisticsSummary shown_;
};

}  // namespace Lexilink
