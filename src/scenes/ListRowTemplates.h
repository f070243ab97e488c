// The row templates of the pack, category and level lists, built in code; the UI controller's
// pools copy them.
#pragma once

namespace engine {
class Element;
}

namespace Lexilink {

class PackItemUI;
class CategoryItemUI;
class LevelItemUI;

namespace ListRowTemplates {

// Row sizes in canvas units.
inline constexpr float kRowWidth = 940;
inline constexpr float kPackHeaderHeight = 190;
inline constexpr float kCategoryRowHeight = 150;
inline constexpr float kLevelRowSize = 290;

// Each template is made inactive under parent.
PackItemUI& CreatePackRow(engine::Element& parent);
CategoryItemUI& CreateCategoryRow(engine::Element& parent);
LevelItemUI& CreateLevelRow(engine::Element& parent);

}  // namespace ListRowTemplates
}  // namespace Lexilink
