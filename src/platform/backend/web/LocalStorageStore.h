#pragma once
#include <string>

#include "platform/store/LocalStorageMedium.h"
#include "platform/store/Store.h"

// The progress store of the web build: its values in the page's local storage, which belongs to
// the page's origin (scheme, host and port) and outlives reloads and browser restarts. See
// LocalStorageMedium for the previous copy, damaged text, full storage and other tabs' saves.
//
// A tab told of another tab's save (the storage event) loads again at once, or when it is next
// shown, so that a hidden tab never plays on (or saves) from what another tab has replaced.
class LocalStorageStore : public Store {
public:
    explicit LocalStorageStore(std::string item = "sabre.progress");
};
