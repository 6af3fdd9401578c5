#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/store/StoreMedium.h"

// A persistent key -> 32-bit integer store. Keys are arbitrary UTF-8 text. The values live here,
// read from the medium once at construction; a flush writes them to the medium only when
// something changed since the last write that went through.
class Store {
public:
    using Values = StoreMedium::Values;

    explicit Store(std::unique_ptr<StoreMedium> medium);
    virtual ~Store() = default;
    Store(Store&&) = default;
    Store& operator=(Store&&) = default;

    int32_t Get(const std::string& key, int32_t defaultValue) const;
    void Set(const std::string& key, int32_t value);
    bool Has(const std::string& key) const { return values_.count(key) != 0; }
    void DeleteAll();
    // Returns false when the data could not be made durable; the previous durable copy stays.
    bool Flush();
    // True when something changed since the last successful flush.
    bool dirty() const { return dirty_; }
    // Every key with its value, for dumps and tools.
    const Values& Snapshot() const { return values_; }

protected:
    StoreMedium& medium() const { return *medium_; }

private:
    std::unique_ptr<StoreMedium> medium_;
    Values values_;
    bool dirty_ = false;
};
