// The daily bonus panel: once a calendar day three closed boxes; the chosen one opens and shows
// a coin amount that the collect button credits. From the second day of play on, a rewarded
// video offers a second pick from three fresh boxes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "features/SceneLanguage.h"

namespace engine {
class Element;
class Image;
class Text;
}  // namespace engine

namespace Lexilink {

class CoinAnimation_;

class DailyBonus : public engine::ComponentBase<DailyBonus> {
public:
    // The day of the month of the last bonus, as the game stored it before it kept whole dates;
    // read once, as that day of the current month, into kDateKey.
    static constexpr const char* kDayKey = "DailyBonus_Day";
    // The date (year × 10000 + month × 100 + day) of the day whose bonus has been taken: a box
    // of that day was opened.
    static constexpr const char* kDateKey = "DailyBonus_Date";
    // A box opened and not collected yet: its amount and its source name, until it is collected.
    static constexpr const char* kOpenBoxAmountKey = "DailyBonus_OpenBox";
    static constexpr const char* kOpenBoxSourceKey = "DailyBonus_OpenBoxSource";
    static constexpr const char* kNotFirstDayKey = "NotFirstDay_";
    static constexpr const char* kSecondPickPrompt = "İkinci kutunu seç!";

    // ---- Set in the scene ----
    SceneLanguage language;
    engine::Text* Text_1 = nullptr;
    engine::Element* reward_Text_Obj_2 = nullptr;
    engine::Text* reward_Text_Obj = nullptr;
    engine::Element* reward_Take_Button = nullptr;
    engine::Element* newBox_Buttun_gObj = nullptr;
    engine::Element* New_Box_collectButton = nullptr;
    engine::Element* closeButton_obj = nullptr;
    engine::Element* Box_1 = nullptr;
    engine::Element* Box_2 = nullptr;
    engine::Element* Box_3 = nullptr;
    engine::Image* box_Top_1 = nullptr;
    engine::Image* box_Top_2 = nullptr;
    engine::Image* box_Top_3 = nullptr;
    engine::Image* box_Bot_1 = nullptr;
    engine::Image* box_Bot_2 = nullptr;
    engine::Image* box_Bot_3 = nullptr;
    engine::Image* altin_1 = nullptr;
    int randomNumber = 1;
    engine::Element* thisObj = nullptr;
    engine::Element* New_Box_coin_RectTransform = nullptr;
    CoinAnimation_* coinAnimation_Reference = nullptr;
    engine::Element* New_Box_1 = nullptr;
    engine::Element* New_Box_2 = nullptr;
    engine::Element* New_Box_3 = nullptr;
    engine::Image* New_box_Top_1 = nullptr;
    engine::Image* New_box_Top_2 = nullptr;
    engine::Image* New_box_Top_3 = nullptr;
    engine::Image* New_box_Bot_1 = nullptr;
    engine::Image* New_box_Bot_2 = nullptr;
    engine::Image* New_box_Bot_3 = nullptr;
    engine::Element* newBox_PopUp = nullptr;
    engine::Image* New_box_altin_1 = nullptr;
    std::vector<int> reward_list{30, 40, 50, 60, 70};

    // Shows the box opened and not collected yet, or else shows or hides the panel by check_Date.
    void Start() override;

    // Whether the bonus is due today: no box has been opened today. A later day than the first
    // stores "NotFirstDay_".
    static bool check_Date();
    // Today as kDateKey stores it.
    static int Today();

    void click_Box_1();
    void click_Box_2();
    void click_Box_3();
    void New_click_Box_1();
    void New_click_Box_2();
    void New_click_Box_3();
    void get_Reward();
    void watch_Video_NewBox();
    void watch_Video_NewBox_(bool result);
    void newBox_();
    void newBox_Collect();
    void close();
    void Run_chest_Animation(engine::Element* box, engine::Image* top, engine::Image* bottom, engine::Image* coin,
                             engine::Element* collectButton);

    // The amount the current box shows and its collect gives.
    int RewardAmount() const;
    // The headline of an opened box in a language; empty outside the table.
    static std::string CongratulationText(const std::string& languageCode);
    // Whether a box is opening now (a second pick waits for it).
    bool opening() const { return opening_; }

    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Routine chest_Animation(engine::Element* box, engine::Image* top, engine::Image* bottom, engine::Image* coin,
                                    engine::Element* collectButton);
    engine::Routine spin_coin_Enum(engine::Image* coin);
    engine::Routine CloseAfter(double seconds);
    engine::Routine NewBoxCollect();
    void Pick(engine::Element* chosen, engine::Element* other1, engine::Element* other2, engine::Image* top,
              engine::Image* bottom, engine::Image* coin, engine::Element* collectButton);

    // Stores the box just opened (and today as the bonus's day) so that a restart shows it again.
    void StoreOpenBox(bool secondPick);
    // The stored box opened and not collected: its amount and source, if any.
    struct OpenBox {
        int amount = 0;
        std::string source;
    };
    static std::optional<OpenBox> StoredOpenBox();
    // Deletes the stored box; `flush` writes the store (the coins' write does it otherwise).
    static void ForgetOpenBox(bool flush);
    void ShowStoredBox(const OpenBox& box);

    std::vector<engine::Element*> opened_;  // boxes already picked
    bool opening_ = false;
    bool collected_ = false;
    std::optional<OpenBox> open_;  // the box whose amount is on show
};

}  // namespace Lexilink
