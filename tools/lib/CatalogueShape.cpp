/*
 * Cuts levels 1 to levelCount into consecutive categories, working out every category's last level
 * before dealing the categories to the packs in order.
 */
#include "CatalogueShape.h"

#include "Languages.h"

namespace LexilinkTools {

std::vector<CategoryShape> ShapeCatalogue(int levelCount) {
    if (levelCount < kMinLevels || levelCount > kMaxLevels) return {};
    std::vector<int> ends = CategoryEnds();
    for (int end = ends.back() + kLaterCategorySize; end < levelCount; end += kLaterCategorySize) ends.push_back(end);
    // A short tail joins the category before it rather than stand alone.
    if (levelCount - ends.back() < kLaterCategorySize / 4 && ends.back() > CategoryEnds().back()) ends.pop_back();
    // After a dropped tail, the category before it now ends here.
    if (ends.back() != levelCount) ends.push_back(levelCount);

    const int categories = int(ends.size());
    std::vector<CategoryShape> shape;
    int next = 0;
    for (int pack = 0; pack < kThemeCount; ++pack) {
        // The remainder goes to the earliest packs: 30 categories over 14 packs give the first two
        // packs 3 each and the rest 2.
        int count = categories / kThemeCount + (pack < categories % kThemeCount ? 1 : 0);
        for (int picture = 1; picture <= count; ++picture, ++next) {
            CategoryShape c;
            c.pack = pack;
            c.picture = picture;
            c.first = next == 0 ? 1 : ends[size_t(next - 1)] + 1;
            c.last = ends[size_t(next)];
            shape.push_back(c);
        }
    }
    return shape;
}

}  // namespace LexilinkTools
