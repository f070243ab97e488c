// The board's scene-set pieces built in code: the letter cell, wheel letter, flying coin and
// selected-letters strip templates, the selection line, and the values the board, the wheel
// and the line are tuned with.
#pragma once

#include "engine/core/Math.h"

namespace engine {
class Element;
}

namespace Lexilink {

class WordBoardCell;
class LetterUI;
class LetterWheel;
class SelectedLetters;
class UILine;
class WordBoard;

namespace BoardTemplates {

// Colours shared by the templates.
inline constexpr engine::Color kHintTextColor = engine::Color::FromRgb(0x2E3A59);
inline constexpr engine::Color kFoundTextColor = engine::Color::FromRgb(0xFFFFFF);
inline constexpr engine::Color kWheelLetterColor = engine::Color::FromRgb(0x2E3A59);
inline constexpr engine::Color kCoinColor = engine::Color::FromRgb(0xF7B52C);
inline constexpr engine::Color kCoinRimColor = engine::Color::FromRgb(0xC98A0E);
inline constexpr engine::Color kShadowColor = engine::Color(0, 0, 0, 0.22f);
inline constexpr engine::Color kWheelBackdropColor = engine::Color::FromRgb(0xFFFFFF, 0.88f);

// Side of the cell template in canvas units (the crossword scales it to its squares).
inline constexpr float kCellSize = 100.0f;
// Side of the wheel letter template.
inline constexpr float kLetterSize = 130.0f;
// How far the wheel backdrop reaches beyond the circle the letters stand on.
inline constexpr float kWheelBackdropMargin = 230.0f;

// Registers the generated pictures the templates draw with (idempotent), among them
// "Generated/ShuffleIcon".
void RegisterPictures();

// Each template is made inactive under parent; pools copy it.
WordBoardCell& CreateCellTemplate(engine::Element& parent);
LetterUI& CreateLetterTemplate(engine::Element& parent);
engine::Element& CreateCoinTemplate(engine::Element& parent);

// The strip element with its container (opacity group), pill and label, under parent.
SelectedLetters& CreateSelectedLetters(engine::Element& parent);

// The selection line under the wheel (centred, no offset or scale), drawn under the letters.
UILine& CreateLine(engine::Element& wheel);
// The round backdrop behind the wheel's letters.
engine::Element& CreateWheelBackdrop(engine::Element& wheel);

// The wheel's tuning: threshold, line following, letter sizes by count.
void ConfigureWheel(LetterWheel& wheel);
// The reveal animation's curve and timing.
void ConfigureBoard(WordBoard& board);

}  // namespace BoardTemplates
}  // namespace Lexilink
