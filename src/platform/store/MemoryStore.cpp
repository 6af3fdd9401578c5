/*
 * Keeps the values in a map and tracks in `dirty_` whether anything changed since the last
 * successful flush.
 */
#include "platform/store/MemoryStore.h"

int32_t MemoryStore::Get(const std::string& key, int32_t defaultValue) const {
    auto found = values_.find(key);
    return found == values_.end() ? defaultValue : found->second;
}

void MemoryStore::Set(const std::string& key, int32_t value) {
    // A new key always marks the store dirty, even with value 0, because Has now answers
    // differently.
    auto [it, inserted] = values_.try_emplace(key, value);
    if (!inserted && it->second == value) return;  // unchanged: nothing new to save
    it->second = value;
    dirty_ = true;
}

bool MemoryStore::Has(const std::string& key) const { return values_.count(key) != 0; }

void MemoryStore::DeleteAll() {
    values_.clear();
    dirty_ = true;
}

bool MemoryStore::Flush() {
    ++flushCount_;
    // `dirty_` stays set, as the changes still count as unsaved.
    if (flushFails_) return false;
    dirty_ = false;
    return true;
}
