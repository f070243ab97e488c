/*
 * Keeps words back to back in one text buffer and finds them through a table of slots, probed one
 * after another from the place the hash gives. The table's size is a power of two, so a mask
 * replaces the modulo, and Insert keeps at least half of it empty so that probing ends. Words of
 * kLongWord bytes or more don't fit this scheme and go to a plain list, searched from end to end.
 */
#include "core/WordSet.h"

#include <algorithm>
#include <cstring>

namespace Lexilink {

void WordSet::Clear() {
    text_.clear();
    slots_.clear();
    longWords_.clear();
    count_ = 0;
}

void WordSet::Reserve(size_t words, size_t bytes) {
    text_.reserve(bytes);
    // Twice the words, rounded up to a power of two: 1000 words give 2048 slots.
    size_t wanted = 16;
    while (wanted < words * 2) wanted *= 2;
    if (wanted > slots_.size()) Grow(wanted);
}

uint64_t WordSet::Hash(std::string_view word) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a, then a final mix for the low bits and the tag
    for (unsigned char c : word) {
        h ^= c;
        h *= 1099511628211ull;
    }
    h ^= h >> 29;
    h *= 0xbf58476d1ce4e5b9ull;
    h ^= h >> 32;
    return h;
}

void WordSet::Prefetch(uint64_t hash) const {
    if (!slots_.empty()) __builtin_prefetch(&slots_[static_cast<size_t>(hash) & (slots_.size() - 1)]);
}

// Returns the word's own slot or the empty one where it would go. The table must have slots, and
// at least one empty, or the loop would not end.
size_t WordSet::FindSlot(std::string_view word, uint64_t hash) const {
    const size_t mask = slots_.size() - 1;
    const uint16_t tag = TagOf(hash);
    size_t i = static_cast<size_t>(hash) & mask;
    while (true) {
        const Slot& slot = slots_[i];
        if (slot.offset == kEmpty) return i;
        if (slot.tag == tag && slot.length == word.size() &&
            std::memcmp(text_.data() + slot.offset, word.data(), word.size()) == 0)
            return i;
        i = (i + 1) & mask;
    }
}

// Slots keep only 16 bits of the hash, so each word is hashed again from the text. The words are
// known to differ, so the first empty slot will do.
void WordSet::Grow(size_t minimumSlots) {
    size_t capacity = slots_.empty() ? 16 : slots_.size();
    while (capacity < minimumSlots) capacity *= 2;
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(capacity, Slot{});
    const size_t mask = capacity - 1;
    for (const Slot& slot : old) {
        if (slot.offset == kEmpty) continue;
        size_t i = static_cast<size_t>(Hash({text_.data() + slot.offset, slot.length})) & mask;
        while (slots_[i].offset != kEmpty) i = (i + 1) & mask;
        slots_[i] = slot;
    }
}

bool WordSet::Insert(std::string_view word, uint64_t hash) {
    if (word.size() >= kLongWord) {
        if (std::find(longWords_.begin(), longWords_.end(), word) != longWords_.end()) return false;
        longWords_.emplace_back(word);
        ++count_;
        return true;
    }
    // Grows before the slot is looked up, since growing moves the slots. With 16 slots, the ninth
    // word asks for 18 and the table becomes 32.
    if ((count_ + 1) * 2 > slots_.size()) Grow((count_ + 1) * 2);
    const size_t i = FindSlot(word, hash);
    if (slots_[i].offset != kEmpty) return false;
    slots_[i] = Slot{static_cast<uint32_t>(text_.size()), static_cast<uint16_t>(word.size()), TagOf(hash)};
    text_.append(word);
    ++count_;
    return true;
}

bool WordSet::Contains(std::string_view word, uint64_t hash) const {
    if (word.size() >= kLongWord) return std::find(longWords_.begin(), longWords_.end(), word) != longWords_.end();
    if (slots_.empty()) return false;
    return slots_[FindSlot(word, hash)].offset != kEmpty;
}

size_t WordSet::MemoryBytes() const {
    size_t bytes = text_.capacity() + slots_.capacity() * sizeof(Slot);
    for (const std::string& word : longWords_) bytes += word.capacity();
    return bytes;
}

}  // namespace Lexilink
