#include "platform/backend/web/LocalStorageStore.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <limits>

#include "platform/backend/web/WebPage.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/store/StoredText.h"

namespace {
// Outcomes of the JavaScript side.
constexpr int kOk = 0, kFull = 2, kUnavailable = 3;  // 1: no such item
}  // namespace

// clang-format off
EM_JS(int, sabre_js_storage_read, (const char* item, char** text), {
    var value;
    try {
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

// Another tab's save reloads this page: at once, or when it is next shown, so that a hidden tab
// never plays on (or saves) from what another tab has replaced.
EM_JS(void, sabre_js_storage_watch, (const char* item), {
    var name = UTF8ToString(item);
    var changed = false;
    window.addEventListener("storage", function(e) {
        // A removal is no newer save: the next save here writes the item again.
        if (e.key !== name || e.newValue === null) return;
        changed = true;
        if (!document.hidden) location.reload();
    });
    document.addEventListener("visibilitychange", function() {
        if (changed && !document.hidden) location.reload();
    });
});
// clang-format on

LocalStorageStore::LocalStorageStore(std::string item) : item_(std::move(item)) {
    Load();
    sabre_js_storage_watch(item_.c_str());
}

std::optional<std::map<std::string, int32_t>> LocalStorageStore::Parse(const std::string& text,
                                                                       std::string* problem) {
    // The reading itself is StoredText's, which is tested and fuzzed natively.
    StoredText stored = StoredText::Parse(text);
    if (stored.damage) {
        *problem = *stored.damage;
        return std::nullopt;
    }
    int skipped = stored.skipped;
    if (skipped > 0) {
        Log::Error("Store: " + std::to_string(skipped) +
                   " saved values in local storage are not 32-bit whole numbers; they start "
                   "from their defaults");
        dirty_ = true;
    }
    return std::move(stored.values);
}

void LocalStorageStore::KeepDamaged(const std::string& text) {
    if (sabre_js_storage_write((item_ + ".damaged").c_str(), text.c_str()) == kOk) return;
    // The next save replaces the damaged text: the log is the only place left to keep it.
    constexpr size_t kShown = 64 << 10;
    Log::Error("Store: local storage has no room to keep the damaged text under " + item_ +
               ".damaged; it was (" + std::to_string(text.size()) + " bytes" +
               (text.size() > kShown ? ", the first " + std::to_string(kShown) + " shown" : "") +
               "): " + text.substr(0, kShown));
}

void LocalStorageStore::Load() {
    char* raw = nullptr;
    int result = sabre_js_storage_read(item_.c_str(), &raw);
    if (result == kUnavailable) {
        lastProblem_ = kUnavailable;
        Log::Warning(
            "Store: local storage is not available here; progress lasts until the page "
            "closes");
        return;
    }
    std::string problem = "is missing";
    if (result == kOk && raw) {
        std::string text(raw);
        std::free(raw);
        seen_ = text;
        if (auto values = Parse(text, &problem)) {
            values_ = std::move(*values);
            good_ = std::move(text);
            return;
        }
        problem = "is damaged (" + problem + ")";
        KeepDamaged(text);
    }

    char* previousRaw = nullptr;
    std::string previousProblem;
    if (sabre_js_storage_read((item_ + ".prev").c_str(), &previousRaw) == kOk && previousRaw) {
        std::string text(previousRaw);
        std::free(previousRaw);
        if (auto values = Parse(text, &previousProblem)) {
            values_ = std::move(*values);
            good_ = std::move(text);
            // The main item is written again at once: it is gone or damaged (and kept).
            dirty_ = true;
            std::string message = "Store: the saved progress in local storage " + problem +
                                  "; loaded the previous copy";
            if (seen_)
                Log::Error(message);
            else
                Log::Warning(message);
            return;
        }
        problem += ", and the previous copy is damaged (" + previousProblem + ")";
    } else if (!seen_) {
        return;  // a first start
    }
    Log::Error("Store: the saved progress in local storage " + problem +
               "; starting from the defaults");
    dirty_ = true;
}

int32_t LocalStorageStore::Get(const std::string& key, int32_t defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void LocalStorageStore::Set(const std::string& key, int32_t value) {
    auto [it, inserted] = values_.try_emplace(key, value);
    if (!inserted && it->second == value) return;
    it->second = value;
    dirty_ = true;
}

bool LocalStorageStore::Has(const std::string& key) const { return values_.count(key) > 0; }

void LocalStorageStore::DeleteAll() {
    values_.clear();
    dirty_ = true;
}

bool LocalStorageStore::Flush() {
    if (!dirty_) return true;  // a hidden or closing tab that changed nothing writes nothing
    if (stale_) return false;
    // Another tab's save since this one's is taken, not written over.
    char* raw = nullptr;
    int now = sabre_js_storage_read(item_.c_str(), &raw);
    if (now == kOk && raw) {
        std::string text(raw);
        std::free(raw);
        if (text != seen_) {
            stale_ = true;
            Log::Warning(
                "Store: another tab saved the progress since this one; loading it again instead "
                "of writing over it");
            WebPage::Reload();
            return false;
        }
    } else if (now != kUnavailable && seen_) {
        Log::Warning("Store: the saved progress was removed from local storage; saving it again");
        seen_.reset();
    }

    Json object = Json::Object();
    for (const auto& [key, value] : values_) object.Set(key, static_cast<int>(value));
    std::string text = object.Dump();
    // Best effort: when this fails for room, so does the save below, and says so.
    if (good_ && *good_ != text) sabre_js_storage_write((item_ + ".prev").c_str(), good_->c_str());
    int result = sabre_js_storage_write(item_.c_str(), text.c_str());
    if (result == kOk) {
        if (lastProblem_ != kOk) Log::Info("Store: saving to local storage works again");
        lastProblem_ = kOk;
        dirty_ = false;
        seen_ = text;
        good_ = std::move(text);
        return true;
    }
    if (result != lastProblem_)
        Log::Warning(result == kFull
                         ? "Store: local storage is full; progress is kept until the page closes"
                         : "Store: local storage is not available here; progress lasts until the "
                           "page closes");
    lastProblem_ = result;
    return false;
}
