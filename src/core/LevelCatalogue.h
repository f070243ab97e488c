// Building the level catalogue: numbering every level of the pack tree and loading the accepted
// words. The game controller runs these at start-up on the tree its scene set.
#pragma once

#include <memory>
#include <vector>

#include "core/PackInfo.h"
#include "core/TextAsset.h"
#include "core/TextRules.h"
#include "core/WordSet.h"

namespace Lexilink {

class LevelCatalogue {
public:
    // Makes an unparsed LevelData for every level file and gives it its positions and numbers.
    // An empty entry keeps its place (and its numbers) but cannot be played.
    static void CreateCategoryLevelDatas(std::vector<PackInfo>& packInfos, std::shared_ptr<const TextRules> rules);
    // Whether every category already has the level data CreateCategoryLevelDatas makes with `rules`.
    static bool HasCategoryLevelDatas(const std::vector<PackInfo>& packInfos, const std::shared_ptr<const TextRules>& rules);
    // Fills allWords from the word file: one word per line, carriage returns removed, trimmed,
    // upper-cased by the language's rules.
    static void LoadWordFile(const TextAsset& wordFile, const TextRules& rules, WordSet& allWords);
};

}  // namespace Lexilink
