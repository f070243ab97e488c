// A category of a pack: its name, its completion reward and its level files in play order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/LevelData.h"
#include "core/TextAsset.h"

namespace Lexilink {

struct CategoryInfo {
    std::string displayName;
    int32_t coinsAwarded = 0;
    std::vector<TextAsset> levelFiles;
    // One level per entry of levelFiles, same order; built when the game controller starts.
    std::vector<LevelData> LevelDatas;
};

}  // namespace Lexilink
