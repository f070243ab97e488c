/*
 * Keeps records in a vector for their order and maps each id to its position, which stays right
 * because entries are never removed singly.
 */
#include "core/LevelSaveTable.h"

namespace Lexilink {

LevelSaveData* LevelSaveTable::Get(const std::string& id) const {
    auto it = index_.find(id);
    return it == index_.end() ? nullptr : entries_[it->second].second.get();
}

LevelSaveData& LevelSaveTable::Set(const std::string& id, std::unique_ptr<LevelSaveData> record) {
    auto it = index_.find(id);
    if (it != index_.end()) {
        entries_[it->second].second = std::move(record);
        return *entries_[it->second].second;
    }
    // Taken before the append, the size is the new entry's index.
    index_.emplace(id, entries_.size());
    entries_.emplace_back(id, std::move(record));
    return *entries_.back().second;
}

void LevelSaveTable::Clear() {
    entries_.clear();
    index_.clear();
}

}  // namespace Lexilink
