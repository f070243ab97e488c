// Where the game screen's parts stand, in canvas units of the screen's content (the part above
// the banner strip). The wheel, the strip and the hint controls keep fixed places at the
// bottom; the board takes all the height above the strip, so a taller screen gives the board
// more room and no empty band appears (BoardAreaFit picks its room per level).
#pragma once

namespace Lexilink::GameScreenLayout {

// The board's rooms, stretched, inset from the content's edges: the full width below the row of
// the back button and the free-hint video button, or the column between those two reaching up
// to the top bar.
inline constexpr float kBoardSideInset = 40;
inline constexpr float kBoardTopInset = 350;  // below the back button and the free-hint video
inline constexpr float kBoardColumnInset = 200;  // beside the back button and the free-hint video
inline constexpr float kBoardTopBarInset = 190;  // below the top bar
inline constexpr float kBoardBottomInset = 790;  // above the strip

// The free-hint video button in the top right corner, across from the back button.
inline constexpr float kVideoHintX = -110;
inline constexpr float kVideoHintY = -260;
inline constexpr float kVideoHintSize = 160;

// The praise ribbon over the upper half of the wheel, under the board's lowest room.
inline constexpr float kRibbonCentreY = 540;
inline constexpr float kRibbonWidth = 820;
inline constexpr float kRibbonHeight = 240;

// The strip of selected letters, centred above the wheel.
inline constexpr float kStripCentreY = 720;
inline constexpr float kStripWidth = 800;
inline constexpr float kStripHeight = 110;

// The wheel's square area at the bottom; the wheel with its round backdrop is scaled to fit it.
inline constexpr float kWheelBottom = 40;
inline constexpr float kWheelAreaSize = 600;
// The largest wheel (eight letters, 400) with its backdrop reaching 115 beyond the circle and
// its shadow 8 more, dropped by 8.
inline constexpr float kWheelFrameSize = 664;

// The four round controls beside the wheel, and the extra-words star above the left pair.
inline constexpr float kSideButtonX = 420;
inline constexpr float kSideButtonSize = 170;
inline constexpr float kLowerButtonY = 150;
inline constexpr float kUpperButtonY = 380;
inline constexpr float kExtraWordsX = 120;
inline constexpr float kExtraWordsY = 590;
inline constexpr float kExtraWordsSize = 150;

}  // namespace Lexilink::GameScreenLayout
