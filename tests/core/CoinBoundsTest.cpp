// The balance stays within 0 … its ceiling whatever it is given, charged or read at start.
#include "GameFixture.h"

#include <cstdint>
#include <limits>

#include "core/CoinAmounts.h"
#include "engine/core/Log.h"

using namespace game_testing;
using Lexilink::CoinAmounts::kMaxBalance;

namespace {

// Each test works on a GameController started by the fixture and compares three places that must
// agree on the balance: its Coins field, the coin display and the "Coins" preference.
class CoinBounds : public GameFixture {};

}  // namespace

TEST_F(CoinBounds, AStoredBalanceOutOfRangeIsBroughtIntoRangeAtStart) {
    const struct {
        int32_t stored, expected;
        bool warned;
    } cases[] = {{120, 120, false},
                 {-4300, 0, true},
                 {std::numeric_limits<int32_t>::min(), 0, true},
                 {std::numeric_limits<int32_t>::max(), kMaxBalance, true},
                 {kMaxBalance, kMaxBalance, false}};
    // Each case builds a platform and engine under a name of its own and stores its balance before
    // Start, because the controller reads the preference while starting.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        MakePlatformAndEngine("data" + std::to_string(c.stored));
        prefs().SetInt("Coins", c.stored);
        engine::LogCapture log;
        GameController& game = Start();
        EXPECT_EQ(game.Coins, c.expected);
        EXPECT_EQ(coins->shownCoins(), c.expected);
        EXPECT_EQ(prefs().GetInt("Coins"), c.expected);
        // The ceiling itself is a valid balance: kMaxBalance passes unchanged and without a
        // warning, just as 120 does.
        EXPECT_EQ(log.Contains("read from the preference store", engine::LogLevel::Warning), c.warned);
    }
}

TEST_F(CoinBounds, RewardsNeverWrapTheBalanceAndNegativeOnesAreRefused) {
    GameController& game = Start();
    game.Coins = 700;
    engine::LogCapture log;
    game.GiveCoins(-5000, "Playfab_BonusCoin");
    EXPECT_EQ(game.Coins, 700);
    EXPECT_TRUE(log.Contains("is refused", engine::LogLevel::Warning));

    // Adding this reward to 700 would overflow a 32-bit integer, so the sum has to be bounded
    // before it is stored in one.
    game.GiveCoins(std::numeric_limits<int32_t>::max(), "Playfab_BonusCoin");
    EXPECT_EQ(game.Coins, kMaxBalance);
    EXPECT_EQ(prefs().GetInt("Coins"), kMaxBalance);
    game.GiveCoins(std::numeric_limits<int32_t>::max(), "LevelComplete_x3");
    EXPECT_EQ(game.Coins, kMaxBalance) << "at the ceiling a reward adds nothing and wraps nothing";
    EXPECT_TRUE(log.Contains("at its ceiling", engine::LogLevel::Warning));
}

TEST_F(CoinBounds, ChargesNeverTakeTheBalanceBelowZero) {
    GameController& game = Start();
    game.StartLevel(0, 0, 0);
    game.Coins = 10;
    // A plain subtraction would leave 10 - 25 = -15; the charge stops at 0 instead.
    game.TakeCoins(25);
    EXPECT_EQ(game.Coins, 0);
    EXPECT_EQ(prefs().GetInt("Coins"), 0);
    game.Coins = 10;
    // Subtracting -1000 would raise the balance to 1010, so a negative price has to be ignored.
    game.TakeCoins(-1000);
    EXPECT_EQ(game.Coins, 10) << "a negative price pays nothing out";

    // The paid hint with too few coins charges nothing.
    game.Coins = 50;
    // The argument false asks for the paid hint. Its price is 100, so 50 coins do not cover it.
    game.ShowHint(false);
    EXPECT_EQ(game.Coins, 50);
    // The display shows and stores a balance in range, whatever it is handed.
    coins->SetCoinsText(-15);
    EXPECT_EQ(coins->shownCoins(), 0);
    EXPECT_EQ(prefs().GetInt("Coins"), 0);
}
