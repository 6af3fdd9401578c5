#pragma once
#include <map>
#include <string>

#include "platform/store/Store.h"

// The progress store of the web build: the whole store as one JSON object in one local-storage
// item, so a flush replaces it in one step and a reload never sees half a save. Local storage
// belongs to the page's origin (scheme, host and port) and outlives reloads and browser restarts.
//
// A damaged item is reported and the game starts from the defaults (the damaged text is kept
// under `<item>.damaged` for a bug report). When local storage is unavailable (blocked cookies,
// some private modes) or full, the values live on in memory, one line says so, and Flush keeps
// answering false until a save goes through again.
class LocalStorageStore : public Store {
public:
    explicit LocalStorageStore(std::string item = "sabre.progress");

    int32_t Get(const std::string& key, int32_t defaultValue) const override;
    void Set(const std::string& key, int32_t value) override;
    bool Has(const std::string& key) const override;
    void DeleteAll() override;
    bool Flush() override;
    bool dirty() const override { return dirty_; }
    std::map<std::string, int32_t> Snapshot() const override { return values_; }

private:
    void Load();

    std::string item_;
    std::map<std::string, int32_t> values_;
    bool dirty_ = false;
    int lastProblem_ = 0;  // of the last flush, so that a failing save logs once, not per frame
};
