// The accepted words of a language: a compact open-addressing hash set over one text buffer,
// so a million words take a few dozen megabytes and a lookup touches one or two cache lines.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Lexilink {

class WordSet {
public:
    void Clear();
    // Prepares room for about this many words of this many bytes in total.
    void Reserve(size_t words, size_t bytes);
    // Adds the word; false when it was there already.
    bool Insert(std::string_view word);
    bool Contains(std::string_view word) const;
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    // Bytes held by the set's buffers.
    size_t MemoryBytes() const;

private:
    struct Slot {
        uint32_t offset = kEmpty;
        uint32_t length = 0;
    };
    static constexpr uint32_t kEmpty = UINT32_MAX;
    static uint64_t Hash(std::string_view word);
    size_t FindSlot(std::string_view word, uint64_t hash) const;
    void Grow(size_t minimumSlots);

    std::string text_;
    std::vector<Slot> slots_;
    size_t count_ = 0;
};

}  // namespace Lexilink
