#pragma once
#include <map>
#include <string>

#include "platform/store/Store.h"

// A store that lives only in memory: for tests and for the simulator when no save folder is given.
class MemoryStore : public Store {
public:
    int32_t Get(const std::string& key, int32_t defaultValue) const override;
    void Set(const std::string& key, int32_t value) override;
    bool Has(const std::string& key) const override;
    void DeleteAll() override;
    bool Flush() override;
    bool dirty() const override { return dirty_; }
    std::map<std::string, int32_t> Snapshot() const override { return values_; }

    const std::map<std::string, int32_t>& values() const { return values_; }
    // How many flushes were asked for, failed ones included.
    int flushCount() const { return flushCount_; }
    // Lets a test see how the game copes when saving fails.
    void setFlushFails(bool fails) { flushFails_ = fails; }

private:
    std::map<std::string, int32_t> values_;
    bool dirty_ = false;
    bool flushFails_ = false;
    int flushCount_ = 0;
};
