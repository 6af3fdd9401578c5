/*
 * Keeps whole numbers in an in-memory map in front of the platform store. Get fills the map on a
 * miss and Set writes to both, while flushing is left to Save, EndFrame and Clear.
 */
#include "core/Data.h"

#include <limits>
#include <memory>
#include <unordered_map>

#include "platform/store/Store.h"

namespace {
Store* g_store = nullptr;
// Created by the first Get or Set, discarded by Clear.
std::unique_ptr<std::unordered_map<std::string, int>> g_values;
bool g_saveAtFrameEnd = false;
// When EndFrame last wrote; the first change is written at once.
double g_savedAt = -1e300;
constexpr double kSaveInterval = 1.0;

std::unordered_map<std::string, int>& Values() {
    if (!g_values) g_values = std::make_unique<std::unordered_map<std::string, int>>();
    return *g_values;
}
}  // namespace

void Data::SetStore(Store* store) {
    g_store = store;
    g_values.reset();
    g_saveAtFrameEnd = false;
    g_savedAt = -1e300;
}

Store* Data::store() { return g_store; }

int32_t Data::Clamp32(int64_t value) {
    constexpr int64_t lo = std::numeric_limits<int32_t>::min();
    constexpr int64_t hi = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value < lo ? lo : value > hi ? hi : value);
}

int Data::Get(const std::string& key, int value) {
    auto& values = Values();
    auto it = values.find(key);
    if (it != values.end()) return it->second;
    int read = g_store ? g_store->Get(key, value) : value;
    values.emplace(key, read);
    return read;
}

// Asks the store and not the cache, because the cache also holds defaults that were merely read.
bool Data::Stored(const std::string& key) { return g_store && g_store->Has(key); }

void Data::Set(const std::string& key, int64_t value) {
    int32_t stored = Clamp32(value);
    Values()[key] = stored;
    if (g_store) g_store->Set(key, stored);
}

void Data::Save() {
    if (g_store) g_store->Flush();
}

void Data::SaveAtFrameEnd() { g_saveAtFrameEnd = true; }

void Data::EndFrame(double seconds) {
    if (!g_store || !g_store->dirty()) {
        // A request with nothing to write is dropped, so it cannot make a later change skip the
        // interval.
        g_saveAtFrameEnd = false;
        return;
    }
    // With the last write at 10.0, an ordinary change at 10.4 waits until 11.0, while a requested
    // save goes out in the same frame.
    if (!g_saveAtFrameEnd && seconds - g_savedAt < kSaveInterval) return;
    g_store->Flush();
    g_saveAtFrameEnd = false;
    g_savedAt = seconds;
}

void Data::Clear() {
    if (g_store) {
        g_store->DeleteAll();
        g_store->Flush();
    }
    g_values.reset();
}
