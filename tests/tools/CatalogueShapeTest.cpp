/*
 * Checks the split of a level count into categories by rules that hold for the whole result, not
 * against a fixed list. Counts from 1020 to 2200 are walked category by category. The counts just
 * outside that range and the coin table are tested separately.
 */
#include <gtest/gtest.h>

#include <set>

#include "CatalogueShape.h"
#include "Languages.h"

using namespace LexilinkTools;

TEST(CatalogueShape, CategoriesEndAtEveryRewardLevelAndFillEveryPack) {
    for (int levels : {1020, 1021, 1100, 1537, 2200}) {
        std::vector<CategoryShape> shape = ShapeCatalogue(levels);
        ASSERT_FALSE(shape.empty()) << levels;
        std::set<int> ends, packs;
        int expectedFirst = 1;
        for (const CategoryShape& c : shape) {
            // Starting one past the previous end rules out gaps and overlaps between categories.
            EXPECT_EQ(c.first, expectedFirst) << levels;
            EXPECT_GE(c.last, c.first);
            EXPECT_LE(c.picture, Themes()[size_t(c.pack)].pictures) << levels;
            expectedFirst = c.last + 1;
            ends.insert(c.last);
            packs.insert(c.pack);
        }
        EXPECT_EQ(shape.back().last, levels);
        EXPECT_EQ(int(packs.size()), kThemeCount) << levels;
        for (int end : CategoryEnds()) EXPECT_TRUE(ends.count(end)) << levels << " lacks an end at " << end;
        for (int end : ends) {
            // Up to 1020 a category may end only at a reward level; later ends are free.
            const bool reward = std::count(CategoryEnds().begin(), CategoryEnds().end(), end) > 0;
            EXPECT_TRUE(reward || end > 1020) << levels << " ends a category at " << end;
        }
    }
}

TEST(CatalogueShape, RefusesCountsOutsideTheRange) {
    EXPECT_TRUE(ShapeCatalogue(1019).empty());
    EXPECT_TRUE(ShapeCatalogue(2201).empty());
}

TEST(CatalogueShape, CategoryCoinsFollowTheRewardTable) {
    EXPECT_EQ(CategoryCoins(20), 100);
    EXPECT_EQ(CategoryCoins(80), 125);
    EXPECT_EQ(CategoryCoins(1020), 525);
    EXPECT_EQ(CategoryCoins(2200), 525);
}
