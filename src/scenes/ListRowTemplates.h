// The row templates of the pack, category and level lists, built in code; the UI controller's
// pools copy them.
#pragma once

namespace engine {
class Element;
class VerticalLayoutGroup;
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

// Sets a column to stack its children at their own widths and the heights they ask for: the
// pack list and each pack row use it, so rows follow their real heights.
void StackByPreferredHeights(engine::VerticalLayoutGroup& layout, float spacing);

// Each template is made inactive under parent.
PackItemUI& CreatePackRow(engine::Element& parent);
CategoryItemUI& CreateCategoryRow(engine::Element& parent);
LevelItemUI& CreateLevelRow(engine::Element& parent);

}  // namespace ListRowTemplates
}  // namespace Lexilink
