/*
 * Runs a rating prompt from star choice to outcome. Enabling the component resets the first page
 * with empty stars and a disabled rate button; a click handler then records the choice in
 * which_Star, paints the stars and enables the button. rate() reads which_Star to choose between
 * the store page and the feedback page.
 */
#include "features/RateUs.h"

#include "engine/core/Element.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "features/Links.h"

namespace Lexilink {

namespace {

constexpr const char* kEmptyStar = "Stars/empty star";

void Show(engine::Element* element, bool active) {
    if (element) element->SetActive(active);
}

void StoreFlag(const char* key) {
    if (engine::Platform* platform = engine::Platform::Current()) {
        platform->prefs().SetInt(key, 1);
        platform->prefs().Save();
    }
}

}  // namespace

void RateUs::OnEnable() { düzenleme(); }

void RateUs::düzenleme() {
    Show(first_PopUp, true);
    for (engine::Image* star : {star1, star2, star3, star4, star5})
        if (star) star->SetPicture(kEmptyStar);
    // Disabled until a star is picked, so the button cannot submit the which_Star left from an
    // earlier showing.
    if (rateUs_Button) rateUs_Button->SetInteractable(false);
    Show(feedBack_PopUp, false);
}

void RateUs::ChooseStars(int32_t stars) {
    which_Star = stars;
    if (rateUs_Button) rateUs_Button->SetInteractable(true);
    const std::string chosen = "Stars/" + std::to_string(stars);
    int32_t position = 1;
    for (engine::Image* star : {star1, star2, star3, star4, star5}) {
        // With 3 stars, positions 1 to 3 show "Stars/3" and 4 and 5 the empty star. The position
        // also advances past a null star, which keeps the later ones in step.
        if (star) star->SetPicture(position <= stars ? chosen : kEmptyStar);
        ++position;
    }
}

void RateUs::rate() {
    // Stored before the branch, so a rating of fewer than five stars is recorded too.
    StoreFlag("User_Rate_OurGame");
    if (which_Star == 5) {
        StoreFlag("User_Rate_OurGame_5Stars");
        OpenAddress(Links::Current().storePage, "store page");
        return;
    }
    Show(first_PopUp, false);
    Show(feedBack_PopUp, true);
}

void RateUs::send_Feedback() {
    later();
    OpenAddress(Links::Current().MailTo(""), "support mail");
}

void RateUs::later() { Show(rateUs_Obj, false); }

void RateUs::OnCloned(const engine::CloneMap& map) {
    rateUs_Obj = map.Remap(rateUs_Obj);
    rateUs_Button = map.Remap(rateUs_Button);
    star1 = map.Remap(star1);
    star2 = map.Remap(star2);
    star3 = map.Remap(star3);
    star4 = map.Remap(star4);
    star5 = map.Remap(star5);
    feedBack_PopUp = map.Remap(feedBack_PopUp);
    first_PopUp = map.Remap(first_PopUp);
}

}  // namespace Lexilink
