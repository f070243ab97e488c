#pragma once
// How a language's levels split into packs and categories: category ends at the reward levels,
// every pack holding at least one category, picture numbers counted within each pack.
#include <vector>

namespace LexilinkTools {

struct CategoryShape {
    int pack = 0;     // 0-based theme position
    int picture = 1;  // 1-based number within the pack
    int first = 1;    // first and last game level number
    int last = 1;
};

// Categories for levelCount levels (kMinLevels..kMaxLevels); empty for counts outside that range.
std::vector<CategoryShape> ShapeCatalogue(int levelCount);

}  // namespace LexilinkTools
