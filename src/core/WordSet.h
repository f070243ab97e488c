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
    bool Insert(std::string_view word) { return Insert(word, Hash(word)); }
    bool Contains(std::string_view word) const { return Contains(word, Hash(word)); }
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    // Bytes held by the set's buffers.
    size_t MemoryBytes() const;

    // For loading many words at once: the hash of a word, a hint to fetch the memory its slot
    // is in while earlier words are added, and the two operations above given the hash.
    static uint64_t Hash(std::string_view word);
    void Prefetch(uint64_t hash) const;
    bool Insert(std::string_view word, uint64_t hash);
    bool Contains(std::string_view word, uint64_t hash) const;

private:
    // A slot holds a word's place in the text and a tag of its hash, so that a probe reads the
    // text only when the tags agree. Words of 64 KB or more are kept aside (they are never
    // spelled on a wheel; a hostile file may hold them).
    struct Slot {
        uint32_t offset = kEmpty;
        uint16_t length = 0;
        uint16_t tag = 0;
    };
    static constexpr uint32_t kEmpty = UINT32_MAX;
    static constexpr size_t kLongWord = UINT16_MAX;
    static uint16_t TagOf(uint64_t hash) { return static_cast<uint16_t>(hash >> 48); }
    size_t FindSlot(std::string_view word, uint64_t hash) const;
    void Grow(size_t minimumSlots);

    std::string text_;
    std::vector<Slot> slots_;
    std::vector<std::string> longWords_;
    size_t count_ = 0;
};

}  // namespace Lexilink
