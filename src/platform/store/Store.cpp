#include "platform/store/Store.h"

Store::Store(std::unique_ptr<StoreMedium> medium) : medium_(std::move(medium)) {
    StoreMedium::Contents contents = medium_->Read();
    values_ = std::move(contents.values);
    dirty_ = contents.rewrite;
}

int32_t Store::Get(const std::string& key, int32_t defaultValue) const {
    auto found = values_.find(key);
    return found == values_.end() ? defaultValue : found->second;
}

void Store::Set(const std::string& key, int32_t value) {
    auto [it, inserted] = values_.try_emplace(key, value);
    if (!inserted && it->second == value) return;  // unchanged: nothing new to save
    it->second = value;
    dirty_ = true;
}

void Store::DeleteAll() {
    values_.clear();
    dirty_ = true;
}

bool Store::Flush() {
    // A hidden or closing web tab that changed nothing writes nothing, so it cannot undo another
    // tab's save.
    if (!dirty_) return true;
    if (!medium_->Write(values_)) return false;
    dirty_ = false;
    return true;
}
