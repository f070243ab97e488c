// The progress table: level id → progress record, kept in insertion order (records read from
// the save file first, then levels in the order they were first started), as the file stores it.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/LevelSaveData.h"

namespace Lexilink {

class LevelSaveTable {
public:
    // The record stored under id, or nullptr.
    LevelSaveData* Get(const std::string& id) const;
    // Stores the record under id; a record already there is replaced in its place.
    LevelSaveData& Set(const std::string& id, std::unique_ptr<LevelSaveData> record);
    void Clear();
    size_t size() const { return entries_.size(); }
    const std::vector<std::pair<std::string, std::unique_ptr<LevelSaveData>>>& entries() const { return entries_; }

private:
    std::vector<std::pair<std::string, std::unique_ptr<LevelSaveData>>> entries_;
    std::unordered_map<std::string, size_t> index_;
};

}  // namespace Lexilink
