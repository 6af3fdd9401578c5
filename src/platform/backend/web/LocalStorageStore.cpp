/*
 * Keeps integer settings in memory and saves them as one JSON object under a single local storage
 * item. The constructor loads the item once; Get, Set, Has and DeleteAll then work on values_
 * alone, and changes reach the browser when Flush writes the whole object. dirty_ records that
 * memory differs from storage, and lastProblem_ keeps a repeated failure from being logged again.
 * The two JavaScript functions return the status codes the C++ side compares with.
 */
#include "platform/backend/web/LocalStorageStore.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <limits>

#include "platform/json/Json.h"
#include "platform/log/Log.h"

namespace {
// Outcomes of the JavaScript side.
constexpr int kOk = 0, kFull = 2, kUnavailable = 3;  // 1: no such item
}  // namespace

// clang-format off
EM_JS(int, sabre_js_storage_read, (const char* item, char** text), {
    var value;
    try {
        // Even reading window.localStorage can throw, for instance when the browser blocks
        // storage, so it sits inside the try.
        value = window.localStorage.getItem(UTF8ToString(item));
    } catch (e) {
        return 3;
    }
    if (value === null) return 1;
    var size = lengthBytesUTF8(value) + 1;
    var out = _malloc(size);
    stringToUTF8(value, out, size);
    HEAPU32[text >> 2] = out;
    return 0;
});

// setItem either replaces the whole value or throws, so a failed write leaves the previous save in
// place.
EM_JS(int, sabre_js_storage_write, (const char* item, const char* text), {
    try {
        window.localStorage.setItem(UTF8ToString(item), UTF8ToString(text));
        return 0;
    } catch (e) {
        // Browsers name a full storage differently; a storage that exists but throws on every
        // write is full for our purposes.
        var full = e && (e.name == "QuotaExceededError" || e.name == "NS_ERROR_DOM_QUOTA_REACHED" ||
                         e.code == 22 || e.code == 1014);
        return full ? 2 : 3;
    }
});
// clang-format on

LocalStorageStore::LocalStorageStore(std::string item) : item_(std::move(item)) { Load(); }

void LocalStorageStore::Load() {
    char* raw = nullptr;
    int result = sabre_js_storage_read(item_.c_str(), &raw);
    if (result == kUnavailable) {
        // Remembered so that a Flush failing for the same reason does not log it again.
        lastProblem_ = kUnavailable;
        Log::Warning(
            "Store: local storage is not available here; progress lasts until the page "
            "closes");
        return;
    }
    if (result != kOk || !raw) return;  // a first start
    std::string text(raw);
    // The text was allocated with _malloc on the JavaScript side and belongs to this caller once
    // copied.
    std::free(raw);

    JsonError error;
    auto parsed = Json::Parse(text, &error);
    if (!parsed || !parsed->isObject()) {
        Log::Error("Store: the saved progress in local storage is damaged (" +
                   (parsed ? std::string("not an object") : error.ToString()) +
                   "); starting from the defaults");
        // The unreadable text is kept under a second item, because the next successful Flush
        // overwrites the original.
        sabre_js_storage_write((item_ + ".damaged").c_str(), text.c_str());
        dirty_ = true;
        return;
    }
    int skipped = 0;
    for (size_t i = 0; i < parsed->size(); ++i) {
        const Json& value = parsed->items()[i];
        int64_t number = value.asInt64();
        // Fractions and numbers outside 32 bits are skipped one by one while the rest still loads:
        // 3000000000 is above 2147483647 and is dropped.
        if (!value.isInteger() || number < std::numeric_limits<int32_t>::min() ||
            number > std::numeric_limits<int32_t>::max()) {
            ++skipped;
            continue;
        }
        values_[parsed->keys()[i]] = static_cast<int32_t>(number);
    }
    if (skipped > 0) {
        Log::Error("Store: " + std::to_string(skipped) +
                   " saved values in local storage are not 32-bit whole numbers; they start "
                   "from their defaults");
        // Storage still holds the dropped entries, so it no longer matches memory.
        dirty_ = true;
    }
}

int32_t LocalStorageStore::Get(const std::string& key, int32_t defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

// A new key marks the store dirty, and so does a changed value. Setting the value a key already
// has does not, which avoids needless saves.
void LocalStorageStore::Set(const std::string& key, int32_t value) {
    auto [it, inserted] = values_.try_emplace(key, value);
    if (!inserted && it->second == value) return;
    it->second = value;
    dirty_ = true;
}

bool LocalStorageStore::Has(const std::string& key) const { return values_.count(key) > 0; }

// The saved item stays as it is until the next Flush writes an empty object over it.
void LocalStorageStore::DeleteAll() {
    values_.clear();
    dirty_ = true;
}

// Writes without looking at dirty_, so the caller decides when a save is worth it. After a failure
// dirty_ is left alone and a later call can try again.
bool LocalStorageStore::Flush() {
    Json object = Json::Object();
    for (const auto& [key, value] : values_) object.Set(key, static_cast<int>(value));
    int result = sabre_js_storage_write(item_.c_str(), object.Dump().c_str());
    if (result == kOk) {
        if (lastProblem_ != kOk) Log::Info("Store: saving to local storage works again");
        lastProblem_ = kOk;
        dirty_ = false;
        return true;
    }
    // Logs when the kind of failure changes: full, full, unavailable gives two warnings, and the
    // next success logs the recovery.
    if (result != lastProblem_)
        Log::Warning(result == kFull
                         ? "Store: local storage is full; progress is kept until the page closes"
                         : "Store: local storage is not available here; progress lasts until the "
                           "page closes");
    lastProblem_ = result;
    return false;
}
