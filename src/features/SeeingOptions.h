// The player's seeing options: the letter size, high contrast and reduced motion. Each is stored
// in the preference store and shown at once on everything a scene has built.
#pragma once

namespace engine {
class Element;
}

namespace Lexilink {

enum class LetterSize : int { Normal = 0, Large = 1, Largest = 2 };

struct SeeingOptions {
    LetterSize letterSize = LetterSize::Normal;
    bool highContrast = false;
    bool reducedMotion = false;

    // 0 normal, 1 large, 2 largest; normal when missing or out of range.
    static constexpr const char* kLetterSizeKey = "letterSize_Pref";
    // 1 on; off when missing.
    static constexpr const char* kHighContrastKey = "highContrast_Pref";
    static constexpr const char* kReducedMotionKey = "reducedMotion_Pref";
    // The name of the parts a scene shows only in high contrast.
    static constexpr const char* kHighContrastPart = "HighContrastPanel";
    static constexpr const char* kButtonOutline = "HighContrastOutline";

    // The stored options; a letter size out of range is logged and read as normal.
    static SeeingOptions Stored();
    // Writes the options to the preference store and flushes it.
    void Store() const;

    // Captions that shrink to their boxes are drawn this much larger, still within their boxes.
    float CaptionScale() const;
    // The letter's height as a part of a wheel letter's disc and of a board square.
    float WheelLetterFill() const;
    float CellLetterFill() const;
};

// Shows the options on the whole tree of `root` (inactive parts and templates too, so copies
// made later follow): caption sizes and outlines, wheel and board letters, the board's palette,
// the high-contrast panels and button outlines, and reduced motion.
void ApplySeeingOptions(engine::Element& root, const SeeingOptions& options);
// The same on the tree `element` belongs to.
void ApplySeeingOptionsAround(engine::Element& element, const SeeingOptions& options);

}  // namespace Lexilink
