// The praise ribbon, the multi-hint demonstration, the bird, the coin flight and the idle coin, stepped frame by frame.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "features/BirdAnimation.h"
#include "features/CoinAnimation_.h"
#include "features/CoinAnimation_Spin.h"
#include "features/MultiHint_popUp.h"
#include "features/RibbonEffects.h"
#include "ui/UiFixture.h"

namespace Lexilink {
namespace {

// Steps the reward animations frame by frame and checks places, scales, colours and pictures at
// chosen moments. Build makes a small element tree in which the test wires the component's public
// pointers by hand; some tests then step one frame before they set the animation going. Waits
// within a test add up, so a changed duration in a component shifts the later checks as well. Some
// tests run the animation twice, because a second run must start from the same state as the first.
class RewardAnimations : public testing::UiFixture {
protected:
    // Counts 60 frames to the second. Adding 0.5 rounds to the nearest frame, so a product just
    // under a whole number isn't cut down by one: 0.1 + 0.65 gives 45 frames.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
    static void ExpectColor(engine::Color actual, engine::Color expected) {
        EXPECT_NEAR(actual.r, expected.r, 0.01f);
        EXPECT_NEAR(actual.g, expected.g, 0.01f);
        EXPECT_NEAR(actual.b, expected.b, 0.01f);
        EXPECT_NEAR(actual.a, expected.a, 0.01f);
    }
};

// TR pictures carry no language prefix, while the other two sets put their code before the colour.
// The four languages without a set and an unknown code give nullopt, not a path with nothing
// behind it.
TEST(RibbonPicture, EachLanguageHasItsOwnSetOrNone) {
    EXPECT_EQ(RibbonEffects::RibbonPicture("TR", "green", 2), "Ribbons/green2");
    EXPECT_EQ(RibbonEffects::RibbonPicture("EN", "green", 2), "Ribbons/ENgreen2");
    EXPECT_EQ(RibbonEffects::RibbonPicture("L\u0130", "pink", 3), "Ribbons/L\u0130pink3");
    for (const char* code : {"AL", "FR", "HL", "UK", "XX"})
        EXPECT_EQ(RibbonEffects::RibbonPicture(code, "blue", 1), std::nullopt) << code;
}

TEST_F(RewardAnimations, RibbonGrowsThenDropsAndFadesFromItsStartingHeight) {
    platform->prefs().SetString("Language", "EN");
    RibbonEffects* ribbons = nullptr;
    Build([&](engine::Element& root) {
        engine::Element& ribbon = root.CreateChild("Ribbon");
        ribbon.SetAnchoredPosition({10, 330});
        ribbon.SetLocalScale(0.1f);
        ribbons = &ribbon.AddComponent<RibbonEffects>();
        ribbons->ribbon_1 = &ribbon;
        ribbons->ribbon_1_Image = &ribbon.AddComponent<engine::Image>();
        ribbons->ribbon_1_Image->SetColor({1, 1, 1, 0});
    });
    // The first frame records the starting height, 330, in yAxis. Later runs go back to it, so it
    // must be taken before anything moves.
    Frames(1);
    EXPECT_FLOAT_EQ(ribbons->yAxis, 330);
    // The test can't know which type or number comes up, so it reads both back and builds the
    // expected path from them.
    ribbons->choose_Ribbons_Type();
    const std::string type = ribbons->which_Ribon_Type;
    EXPECT_NE(std::find(std::begin(RibbonEffects::kTypes), std::end(RibbonEffects::kTypes), type),
              std::end(RibbonEffects::kTypes));

    // The first pass leaves the ribbon at -200, small and transparent; the second proves that a
    // run puts it back at 330 before it grows.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        ribbons->Run_Animation(1);
        Frames(1);
        engine::Element& ribbon = *ribbons->ribbon_1;
        EXPECT_GE(ribbons->which_Ribon, 1);
        EXPECT_LE(ribbons->which_Ribon, 3);
        EXPECT_EQ(ribbons->ribbon_1_Image->picturePath(), "Ribbons/EN" + type + std::to_string(ribbons->which_Ribon));
        EXPECT_FLOAT_EQ(ribbon.anchoredPosition().y, 330) << "each run starts from the same height";
        // Counted from the run, the checks fall at about 0.7 s, when the ribbon is grown and
        // opaque, 2.2 s, when it has dropped 530 units, and 2.5 s, when it is small and clear
        // again.
        Seconds(0.7);
        EXPECT_NEAR(ribbon.localScale().x, 1.2f, 0.01f);
        ExpectColor(ribbons->ribbon_1_Image->color(), engine::Color::White());
        Seconds(1.5);
        EXPECT_NEAR(ribbon.anchoredPosition().y, -200, 0.5f);
        EXPECT_FLOAT_EQ(ribbon.anchoredPosition().x, 10);
        Seconds(0.3);
        EXPECT_NEAR(ribbon.localScale().x, 0.1f, 0.01f);
        EXPECT_NEAR(ribbons->ribbon_1_Image->color().a, 0, 0.01f);
    }
}

// For AL, RibbonPicture gives nullopt, and the run must then leave the picture alone and not clear
// it.
TEST_F(RewardAnimations, RibbonInALanguageWithoutRibbonsKeepsItsPicture) {
    platform->prefs().SetString("Language", "AL");
    RibbonEffects* ribbons = nullptr;
    Build([&](engine::Element& root) {
        engine::Element& ribbon = root.CreateChild("Ribbon");
        ribbons = &ribbon.AddComponent<RibbonEffects>();
        ribbons->ribbon_1 = &ribbon;
        ribbons->ribbon_1_Image = &ribbon.AddComponent<engine::Image>();
        ribbons->ribbon_1_Image->SetPicture("Ribbons/blue1");
    });
    Frames(1);
    ribbons->Run_Animation(1);
    Frames(2);
    EXPECT_EQ(ribbons->ribbon_1_Image->picturePath(), "Ribbons/blue1");
}

TEST_F(RewardAnimations, MultiHintLettersFlyOntoTheCellsAndBackAgainUntilClosed) {
    MultiHint_popUp* demo = nullptr;
    Build([&](engine::Element& root) {
        engine::Element& popup = root.CreateChild("Popup");
        popup.SetActive(false);
        demo = &popup.AddComponent<MultiHint_popUp>();
        demo->thisgObj = &popup;
        demo->multiHint_obj = &popup.CreateChild("Button");
        demo->multiHint_obj->SetAnchoredPosition({0, -300});
        // The two lists are matched by index: letter i flies to cell i, at x -150, 0 or 150. The
        // letters wait on the button's spot, upside down and hidden.
        for (int i = 0; i < 3; ++i) {
            engine::Element& cell = popup.CreateChild("Cell");
            cell.SetAnchoredPosition({-150.0f + 150.0f * i, 100});
            demo->letter_gObj_List.push_back(&cell.AddComponent<engine::Image>());
            engine::Element& letter = popup.CreateChild("Letter");
            letter.SetAnchoredPosition({0, -300});
            letter.SetLocalRotationZ(180);
            letter.SetActive(false);
            demo->letter_Text_List.push_back(&letter);
        }
    });
    demo->open_popUp();
    EXPECT_TRUE(demo->thisgObj->activeSelf());
    Seconds(1.4);
    EXPECT_FALSE(demo->letter_Text_List[0]->activeSelf()) << "the first wait is 1.5 s";

    for (int loop = 0; loop < 2; ++loop) {
        SCOPED_TRACE(loop);
        // 1.4 + 0.7 puts the first look at 2.1 s, 0.6 s after the first wait ends. A pass then
        // takes 1.6 + 2.0 = 3.6 s, so the second look comes at 5.7 s.
        Seconds(loop == 0 ? 0.7 : 2.0);  // into the reveal, past its half-second tweens
        for (size_t i = 0; i < 3; ++i) {
            engine::Element& letter = *demo->letter_Text_List[i];
            EXPECT_TRUE(letter.activeSelf());
            EXPECT_NEAR(letter.anchoredPosition().x, -150.0f + 150.0f * i, 0.5f);
            EXPECT_NEAR(letter.anchoredPosition().y, 100, 0.5f);
            EXPECT_NEAR(letter.localRotationZ(), 0, 0.5f);
            EXPECT_EQ(demo->letter_gObj_List[i]->picturePath(), "letter button white not transparent");
            ExpectColor(demo->letter_gObj_List[i]->color(), MultiHint_popUp::kRevealedCell);
        }
        Seconds(1.6);  // past the two seconds of showing: everything is back on the button
        EXPECT_FALSE(demo->letter_Text_List[2]->activeSelf());
        EXPECT_EQ(demo->letter_gObj_List[2]->picturePath(), "letter button");
        ExpectColor(demo->letter_gObj_List[2]->color(), engine::Color::White());
    }

    Seconds(1.7);  // mid-reveal of the third pass
    ASSERT_TRUE(demo->letter_Text_List[1]->activeSelf());
    // Closing in the middle of a reveal must stop the sequence and undo it at once: the checks
    // follow without a frame in between, so places, rotation and pictures can't be left to a later
    // step.
    demo->close_popUp();
    EXPECT_FALSE(demo->thisgObj->activeSelf());
    EXPECT_FALSE(demo->Running());
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(demo->letter_Text_List[i]->activeSelf());
        EXPECT_FLOAT_EQ(demo->letter_Text_List[i]->anchoredPosition().y, -300);
        EXPECT_FLOAT_EQ(demo->letter_Text_List[i]->localRotationZ(), 180);
        EXPECT_EQ(demo->letter_gObj_List[i]->picturePath(), "letter button");
    }
}

TEST_F(RewardAnimations, BirdBeatsItsWingsAndFliesBetweenItsTwoPlaces) {
    BirdAnimation* bird = nullptr;
    Build([&](engine::Element& root) {
        engine::Element& element = root.CreateChild("Bird");
        element.SetAnchoredPosition({800, 500});
        bird = &element.AddComponent<BirdAnimation>();
        bird->birdObj = &element.AddComponent<engine::Image>();
        bird->firstDelay = 1;
        bird->generalDelay = 6;
        // Flat x, y, z triples: the first place is (-800, 600) and the second (800, 500). The bird
        // is built at the second, so its first flight goes to the first.
        bird->positionList = {-800, 600, 0, 800, 500, 0};
    });
    Frames(1);
    // The pictures in the order they show, each with its height.
    std::vector<std::pair<std::string, float>> shown;
    // Notes a picture when it differs from the last one noted, and stops at nine: all eight and
    // the first again, which shows the loop closing. The cap of 60 frames ends the search if the
    // wings stand still.
    for (int frame = 0; frame < 60 && shown.size() < 9; ++frame) {
        const std::string picture = bird->birdObj->picturePath();
        if (shown.empty() || shown.back().first != picture)
            shown.emplace_back(picture, bird->birdObj->element().sizeDelta().y);
        Frames(1);
    }
    ASSERT_EQ(shown.size(), 9u);
    const float heights[] = {240, 192, 84, 125, 157, 144, 137, 163};
    for (size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(shown[i].first, "Kuslar/blue" + std::to_string(i % 8 + 1)) << "eight frames, then round again";
        EXPECT_FLOAT_EQ(shown[i].second, heights[i % 8]);
    }
    EXPECT_FLOAT_EQ(bird->birdObj->element().sizeDelta().x, 256);

    engine::Element& element = bird->birdObj->element();
    EXPECT_FLOAT_EQ(element.anchoredPosition().x, 800) << "still waiting out the first delay";
    Seconds(0.4 + 5.3);
    EXPECT_NEAR(element.anchoredPosition().x, -800, 0.5f);
    EXPECT_NEAR(element.anchoredPosition().y, 600, 0.5f);
    EXPECT_GT(element.localScale().x, 0) << "the first way faces as drawn";
    // The turn shows as the sign of the x scale, so the test looks at the sign and not at the
    // size.
    Seconds(1.0 + 0.3);
    EXPECT_LT(element.localScale().x, 0) << "turned about y for the way back";
    Seconds(5.2);
    EXPECT_NEAR(element.anchoredPosition().x, 800, 0.5f);
}

// The panel of a flight closes before the flight ends (the level-complete popup closes two
// seconds after its coins set off): no coin stays at the counter and no pile at the reward for
// the next opening, and the next flight starts from the reward again.
TEST_F(RewardAnimations, ACoinFlightCutShortByItsPanelClosingLeavesNoCoinsBehind) {
    CoinAnimation_* flight = nullptr;
    engine::Element* panel = nullptr;
    Build([&](engine::Element& root) {
        panel = &root.CreateChild("Panel");
        flight = &panel->AddComponent<CoinAnimation_>();
        flight->cıkışAltını = &panel->CreateChild("Start");
        flight->cıkışAltını->SetAnchoredPosition({0, -400});
        // The counter hangs from the root, outside the panel, while the coins, the stack and the
        // start close with the panel.
        flight->gidilecekAltın = &root.CreateChild("Counter");
        flight->gidilecekAltın->SetAnchoredPosition({400, 900});
        flight->coinStack = &panel->CreateChild("Stack");
        flight->coinStack->SetActive(false);
        for (int i = 0; i < 3; ++i) {
            engine::Element& coin = panel->CreateChild("Coin" + std::to_string(i));
            coin.SetWorldPosition(flight->cıkışAltını->worldPosition());
            coin.SetActive(false);
            flight->gidecekAltınlar_List.push_back(&coin);
        }
    });
    Frames(1);
    const engine::Vec2 start = flight->cıkışAltını->worldPosition();
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        flight->run_Animation();
        // At two seconds the coins have arrived but haven't yet gone back and hidden, so the cut
        // has something to clear up.
        Seconds(2.0);
        ASSERT_TRUE(flight->coinStack->activeSelf());
        for (engine::Element* coin : flight->gidecekAltınlar_List) {
            ASSERT_TRUE(coin->activeSelf());
            EXPECT_LT((coin->worldPosition() - flight->gidilecekAltın->worldPosition()).Length(), 1.0f) << "arrived";
        }
        // No frame runs between closing and reopening, so the clearing up can't rely on one
        // passing while the panel is shut. The second opening repeats it all to prove that a
        // flight can start again after a cut.
        panel->SetActive(false);
        panel->SetActive(true);
        Frames(1);
        EXPECT_FALSE(flight->running());
        EXPECT_FALSE(flight->coinStack->activeSelf());
        for (engine::Element* coin : flight->gidecekAltınlar_List) {
            EXPECT_FALSE(coin->activeSelf()) << coin->name();
            EXPECT_LT((coin->worldPosition() - start).Length(), 0.01f) << coin->name();
        }
    }
}

TEST_F(RewardAnimations, IdleCoinSpinsThroughItsTenFramesThenRestsSixSeconds) {
    CoinAnimation_Spin* spin = nullptr;
    Build([&](engine::Element& root) {
        spin = &root.CreateChild("Coin").AddComponent<CoinAnimation_Spin>();
        spin->coin_Image = &spin->element().AddComponent<engine::Image>();
    });
    // Each picture change with the frames it was shown for.
    std::vector<std::pair<std::string, int>> shown;
    // Counts how many frames a picture stays. The loop ends when the twelfth entry begins, so the
    // eleven before it are complete. Its limit of 8 s leaves room for ten pictures of 0.06 s and a
    // rest of 6 s, 6.6 s in all.
    for (int frame = 0; frame < 60 * 8 && shown.size() < 12; ++frame) {
        const std::string picture = spin->coin_Image->picturePath();
        if (shown.empty() || shown.back().first != picture) shown.emplace_back(picture, 0);
        ++shown.back().second;
        Frames(1);
    }
    ASSERT_EQ(shown.size(), 12u);
    for (size_t i = 0; i < 11; ++i)
        EXPECT_EQ(shown[i].first, "CoinAnimation/coin animation" + std::to_string(i % 10 + 2)) << i;
    // 0.06 s is 3.6 frames at 60 to the second, so a picture lasts a whole number of frames near
    // that, and the check allows 3 to 5.
    for (size_t i = 0; i < 9; ++i) EXPECT_NEAR(shown[i].second, 4, 1) << "0.06 s per frame, at " << i;
    EXPECT_NEAR(shown[9].second, 4 + 6 * 60, 2) << "the last frame stays through the rest";
}

TEST_F(RewardAnimations, CoinsFlyByWayOfTheStartsColumnToTheCounterAndGoBackHidden) {
    CoinAnimation_* flight = nullptr;
    std::vector<engine::Element*> coins;
    Build([&](engine::Element& root) {
        engine::Element& start = root.CreateChild("Start");
        start.SetAnchoredPosition({200, 300});
        engine::Element& counter = root.CreateChild("Counter");
        counter.SetAnchoredPosition({800, 1700});
        flight = &root.CreateChild("Flight").AddComponent<CoinAnimation_>();
        flight->cıkışAltını = &start;
        flight->gidilecekAltın = &counter;
        flight->coinStack = &root.CreateChild("Stack");
        flight->coinStack->SetActive(false);
        for (int i = 0; i < 3; ++i) {
            engine::Element& coin = root.CreateChild("Coin" + std::to_string(i));
            coin.SetAnchoredPosition({200, 300});
            coin.SetActive(false);
            coins.push_back(&coin);
        }
        flight->gidecekAltınlar_List = coins;
    });
    Frames(1);
    const engine::Vec2 start = flight->cıkışAltını->worldPosition();
    const engine::Vec2 target = flight->gidilecekAltın->worldPosition();
    flight->run_Animation();
    EXPECT_TRUE(flight->coinStack->activeSelf());
    // After 0.75 s the first coin is half way. In anchored units it should be near (200, 1000); a
    // straight line from (200, 300) to (800, 1700) would have it at x 500, far outside the
    // tolerance of 30.
    Seconds(0.1 + 0.65);
    ASSERT_TRUE(coins[0]->activeSelf());
    // Half way the first coin passes the middle point, straight above its start.
    EXPECT_NEAR(coins[0]->worldPosition().x, start.x, 30);
    EXPECT_NEAR(coins[0]->worldPosition().y, (start.y + target.y) / 2, 30);
    Seconds(0.85);  // every coin has landed; none has gone back yet
    for (engine::Element* coin : coins) {
        EXPECT_TRUE(coin->activeSelf());
        EXPECT_NEAR(coin->worldPosition().x, target.x, 1);
        EXPECT_NEAR(coin->worldPosition().y, target.y, 1);
    }
    // At 4.2 s in all the flight is over: the coins are hidden and back on the start, ready for
    // another run.
    Seconds(2.6);
    for (engine::Element* coin : coins) {
        EXPECT_FALSE(coin->activeSelf());
        EXPECT_NEAR(coin->worldPosition().x, start.x, 1);
        EXPECT_NEAR(coin->worldPosition().y, start.y, 1);
    }
}

}  // namespace
}  // namespace Lexilink
