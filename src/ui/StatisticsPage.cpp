/*
 * Fills a fixed set of label and value texts when opened and then activates its element. Open
 * takes a new summary from the callback, has Rows pair each number with its label in the page's
 * language, and writes the pairs into the scene's texts by index.
 */
#include "ui/StatisticsPage.h"

#include "engine/core/Element.h"
#include "engine/ui/Text.h"
#include "ui/FeedbackTexts.h"

namespace Lexilink {

std::array<std::pair<std::string, long long>, StatisticsPage::kRows> StatisticsPage::Rows(const StatisticsSummary& s) const {
    const FeedbackTexts& t = FeedbackTextsFor(languageCode);
    // The order here is the order on the page: row i goes to labelTexts[i] and valueTexts[i], so
    // an added row needs kRows and the scene's texts to grow with it.
    return {{{t.levelsCompleted, s.levelsCompleted},
             {t.wordsFound, s.wordsFound},
             {t.extraWords, s.extraWordsFound},
             {t.hintsUsed, s.hintsUsed},
             {t.coinsEarned, s.coinsEarned},
             {t.coinsSpent, s.coinsSpent},
             {t.daysPlayed, s.daysPlayed},
             {t.dailyStreak, s.dailyStreak},
             {t.dailyBestStreak, s.dailyBestStreak}}};
}

void StatisticsPage::Open() {
    // Without a callback the page still opens, with a default summary.
    shown_ = summary ? summary() : StatisticsSummary{};
    const FeedbackTexts& t = FeedbackTextsFor(languageCode);
    if (titleText) titleText->SetText(t.statisticsTitle);
    if (closeText) closeText->SetText(t.close);
    const auto rows = Rows(shown_);
    for (size_t i = 0; i < kRows; ++i) {
        // An unassigned text is skipped and the other rows keep their places.
        if (labelTexts[i]) labelTexts[i]->SetText(rows[i].first);
        if (valueTexts[i]) valueTexts[i]->SetText(std::to_string(rows[i].second));
    }
    open_ = true;
    element().SetActive(true);
}

void StatisticsPage::Close() {
    open_ = false;
    element().SetActive(false);
}

void StatisticsPage::OnCloned(const engine::CloneMap& map) {
    titleText = map.Remap(titleText);
    closeText = map.Remap(closeText);
    for (auto& text : labelTexts) text = map.Remap(text);
    for (auto& text : valueTexts) text = map.Remap(text);
}

}  // namespace Lexilink
