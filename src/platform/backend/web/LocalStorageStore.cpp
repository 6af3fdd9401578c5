#include "platform/backend/web/LocalStorageStore.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>

#include "platform/backend/web/WebPage.h"

// Outcomes: 0 done, 1 no such item, 2 full, 3 unavailable.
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

namespace {

LocalStorage::Result Outcome(int js) {
    switch (js) {
        case 0:
            return LocalStorage::Result::Ok;
        case 1:
            return LocalStorage::Result::Missing;
        case 2:
            return LocalStorage::Result::Full;
        default:
            return LocalStorage::Result::Unavailable;
    }
}

LocalStorage Browser() {
    LocalStorage storage;
    storage.read = [](const std::string& item, std::string* text) {
        char* raw = nullptr;
        int result = sabre_js_storage_read(item.c_str(), &raw);
        if (result == 0 && raw) *text = raw;
        std::free(raw);
        return Outcome(result == 0 && !raw ? 1 : result);
    };
    storage.write = [](const std::string& item, const std::string& text) {
        return Outcome(sabre_js_storage_write(item.c_str(), text.c_str()));
    };
    storage.reload = [] { WebPage::Reload(); };
    return storage;
}

}  // namespace

LocalStorageStore::LocalStorageStore(std::string item)
    : Store(std::make_unique<LocalStorageMedium>(item, Browser())) {
    sabre_js_storage_watch(item.c_str());
}
