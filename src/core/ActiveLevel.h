// The level being played: the catalogue's pack, category and level and the level's progress record.
#pragma once

namespace Lexilink {

struct PackInfo;
struct CategoryInfo;
class LevelData;
class LevelSaveData;

struct ActiveLevel {
    PackInfo* packInfo = nullptr;
    CategoryInfo* categoryInfo = nullptr;
    LevelData* levelData = nullptr;
    LevelSaveData* levelSaveData = nullptr;
};

}  // namespace Lexilink
