// The rating prompt: the player picks one to five stars; five open the store page, fewer lead
// to a page that asks for feedback by mail.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class Button;
class Element;
class Image;
}  // namespace engine

namespace Lexilink {

class RateUs : public engine::ComponentBase<RateUs> {
public:
    // ---- Set in the scene ----
    engine::Element* rateUs_Obj = nullptr;
    engine::Button* rateUs_Button = nullptr;
    int32_t which_Star = 1;
    engine::Image* star1 = nullptr;
    engine::Image* star2 = nullptr;
    engine::Image* star3 = nullptr;
    engine::Image* star4 = nullptr;
    engine::Image* star5 = nullptr;
    engine::Element* feedBack_PopUp = nullptr;
    engine::Element* first_PopUp = nullptr;

    // Each time the prompt is shown.
    void OnEnable() override;
    void düzenleme();
    void click_1() { ChooseStars(1); }
    void click_2() { ChooseStars(2); }
    void click_3() { ChooseStars(3); }
    void click_4() { ChooseStars(4); }
    void click_5() { ChooseStars(5); }
    void rate();
    void send_Feedback();
    void later();

    void OnCloned(const engine::CloneMap& map) override;

private:
    void ChooseStars(int32_t stars);
};

}  // namespace Lexilink
