// The popup shown at the start of the first level after a completed category: a message, the
// reward and a collect button that pays exactly the reward shown.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class Element;
class Text;
}  // namespace engine

namespace Lexilink {

class CategoryFinish_Reward : public engine::ComponentBase<CategoryFinish_Reward> {
public:
    // ---- Set in the scene ----
    engine::Text* first_Text = nullptr;
    engine::Text* second_Text = nullptr;
    engine::Text* third_Text = nullptr;
    engine::Element* thisgObj = nullptr;
    int32_t reward = 50;

    // Each time the popup is shown.
    void OnEnable() override;
    void set_Reward();
    void set_byLanguage();
    void close();

    // The reward for starting the level of that game level number; none for other levels.
    static int32_t RewardForLevel(int32_t gameLevelNumber);

    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace Lexilink
