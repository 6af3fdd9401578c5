#pragma once
#include <map>
#include <optional>
#include <string>

#include "platform/store/Store.h"

// The progress store of the web build: the whole store as one JSON object in one local-storage
// item, so a flush replaces it in one step and a reload never sees half a save. Local storage
// belongs to the page's origin (scheme, host and port) and outlives reloads and browser restarts.
//
// The text it replaces is kept under `<item>.prev`, as the file store keeps its previous copy: a
// damaged item is reported, its text kept under `<item>.damaged` for a bug report (or, when
// storage is too full for that, written to the log), and the game starts from the previous copy
// or the defaults. When local storage is unavailable (blocked cookies, some private modes) or
// full, the values live on in memory, one line says so, and Flush keeps answering false until a
// save goes through again.
//
// Other tabs of the origin share the item. A flush writes only what changed, and never over a
// save another tab made since this one last read or wrote it: the page loads again instead, and
// a tab told of another's save (the storage event) loads again at once, or when it is next shown.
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
    // The values of a saved text; nothing, with the reason in `problem`, when it is damaged.
    std::optional<std::map<std::string, int32_t>> Parse(const std::string& text,
                                                        std::string* problem);
    void KeepDamaged(const std::string& text);

    std::string item_;
    std::map<std::string, int32_t> values_;
    bool dirty_ = false;
    // The item's text as this tab last read or wrote it (nothing: there was none), and the last
    // good text, which becomes the previous copy.
    std::optional<std::string> seen_, good_;
    bool stale_ = false;   // another tab saved since; the page is loading again
    int lastProblem_ = 0;  // of the last flush, so that a failing save logs once, not per frame
};
