// Where the game screen's parts stand, in canvas units of the screen's content (the part above
// the banner strip). The wheel, the strip and the hint controls keep fixed places at the
// bottom; the board takes all the height above the strip, so a taller screen gives the board
// more room and no empty band appears (BoardAreaFit picks its room per level).
//
// On a wide screen (landscape, a desktop window) the board takes the left part and the wheel
// with its strip, controls and counter — the wheel side, laid out as in portrait — is grown
// to fill the right part, so neither shrinks into a portrait column.
#pragma once

#include <algorithm>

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

// The wheel side: every part anchored to the bottom of the content, in a block of the design's
// width reaching up to the top of the strip.
inline constexpr float kWheelSideWidth = 1080;
inline constexpr float kWheelSideHeight = 800;

// The content is wide from this width-to-height ratio on (a 4:3 window is; a square one is not).
inline constexpr float kWideAspect = 1.25f;
// On a wide content: the share of the width the wheel side takes, and its room's distance from
// the top (below the free-hint video button in the top right corner).
inline constexpr float kWideWheelShare = 0.45f;
inline constexpr float kWideWheelTopInset = 350;

inline bool IsWide(float width, float height) { return height > 0 && width >= kWideAspect * height; }

// Where the wheel side stands on a content of `width` × `height`: its centre's distance from
// the left edge, its bottom's height and its scale. Portrait: centred at the bottom, as designed.
struct WheelSidePlace {
    float centreX = 0;
    float bottom = 0;
    float scale = 1;
};

inline WheelSidePlace WheelSideOn(float width, float height) {
    if (!IsWide(width, height)) return {width / 2, 0, 1};
    const float roomWidth = width * kWideWheelShare;
    const float roomHeight = std::max(0.0f, height - kWideWheelTopInset);
    const float scale = std::max(0.1f, std::min(roomWidth / kWheelSideWidth, roomHeight / kWheelSideHeight));
    return {width - roomWidth / 2, (roomHeight - kWheelSideHeight * scale) / 2, scale};
}

// The part of a wide content's width the wheel side keeps from the board.
inline float WheelSideReserve(float width, float height) {
    return IsWide(width, height) ? width * kWideWheelShare : 0.0f;
}

}  // namespace Lexilink::GameScreenLayout
