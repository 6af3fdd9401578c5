#pragma once
#include <cstdint>
#include <map>
#include <string>

// A persistent key -> 32-bit integer store. Keys are arbitrary UTF-8 text.
class Store {
public:
    virtual ~Store() = default;
    virtual int32_t Get(const std::string& key, int32_t defaultValue) const = 0;
    virtual void Set(const std::string& key, int32_t value) = 0;
    virtual bool Has(const std::string& key) const = 0;
    virtual void DeleteAll() = 0;
    // Returns false when the data could not be made durable; the previous durable copy stays.
    virtual bool Flush() = 0;
    // True when something changed since the last successful flush.
    virtual bool dirty() const = 0;
    // Every key with its value, for dumps and tools.
    virtual std::map<std::string, int32_t> Snapshot() const = 0;
};
