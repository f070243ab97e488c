// The popup that congratulates the player, at fixed milestone levels, on passing a number of
// other players; its collect button pays exactly the reward shown.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class Element;
class Text;
}  // namespace engine

namespace Lexilink {

class YouPassedUsers : public engine::ComponentBase<YouPassedUsers> {
public:
    // ---- Set in the scene ----
    engine::Element* thisgObj = nullptr;
    int32_t reward_Coin = 100;
    int32_t randomNumber_1 = 15;
    int32_t randomNumber_2 = 638;
    engine::Text* countText = nullptr;
    engine::Text* okText = nullptr;
    engine::Text* second_Text = nullptr;
    engine::Text* reward_Text = nullptr;

    // Each time the popup is shown.
    void OnEnable() override;
    void calculate(int32_t passedLevel);
    void collect();

    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace Lexilink
