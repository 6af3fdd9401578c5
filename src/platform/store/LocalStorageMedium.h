#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/store/StoreMedium.h"

// What the web store asks of the page's local storage: the browser's in the web build, a map in
// tests and fuzzers.
struct LocalStorage {
    enum class Result { Ok, Missing, Full, Unavailable };
    std::function<Result(const std::string& item, std::string* text)> read;
    std::function<Result(const std::string& item, const std::string& text)> write;
    // Loads the page again: another tab saved since this one read.
    std::function<void()> reload;
};

// The web build's medium: the whole store as one JSON object (StoredText) in one local-storage
// item, so a write replaces it in one step and a reload never sees half a save.
//
// The text it replaces is kept under `<item>.prev`, as the file store keeps its previous copy: a
// damaged item is reported, its text kept under `<item>.damaged` for a bug report (or, when
// storage is too full for that, written to the log), and the game starts from the previous copy
// or the defaults. When local storage is unavailable (blocked cookies, some private modes) or
// full, writes fail with one line saying so, until one goes through again.
//
// Other tabs of the origin share the item. A write never goes over a save another tab made since
// this one last read or wrote it: the page loads again instead.
class LocalStorageMedium : public StoreMedium {
public:
    LocalStorageMedium(std::string item, LocalStorage storage);

    Contents Read() override;
    bool Write(const Values& values) override;

private:
    // The values of a saved text; nothing, with the reason in `problem`, when it is damaged.
    std::optional<Values> Parse(const std::string& text, std::string* problem, bool* rewrite);
    void KeepDamaged(const std::string& text);

    std::string item_;
    LocalStorage storage_;
    // The item's text as this tab last read or wrote it (nothing: there was none), and the last
    // good text, which becomes the previous copy.
    std::optional<std::string> seen_, good_;
    bool stale_ = false;  // another tab saved since; the page is loading again
    // Of the last write, so that a failing save logs once, not per frame.
    LocalStorage::Result lastProblem_ = LocalStorage::Result::Ok;
};
