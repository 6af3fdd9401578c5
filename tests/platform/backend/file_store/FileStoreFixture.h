#pragma once
// Saves, copies and a file system with faults, shared by the file store's tests.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/TempFolder.h"
#include "platform/backend/file_store/FileStore.h"
#include "platform/backend/file_store/StoreFile.h"

namespace store_test {

using Values = std::map<std::string, int32_t>;

inline const Values kFirst = {{"Money", 100}, {"Level", 1}};
inline const Values kSecond = {{"Money", 250}, {"Level", 2}, {"Меч", 3}};
inline const Values kThird = {{"Money", -7}, {"Level", 3}, {"Меч", 3}, {"FreeRevive", 1}};
inline const std::vector<std::string> kKeys = {"Money", "Level", "Меч", "FreeRevive"};

inline Values Loaded(const Store& store, const std::vector<std::string>& keys = kKeys) {
    Values values;
    for (const auto& key : keys)
        if (store.Has(key)) values[key] = store.Get(key, 0);
    return values;
}

inline void Save(const std::string& folder, const Values& values) {
    FileStore store(folder);
    store.DeleteAll();
    for (const auto& [key, value] : values) store.Set(key, value);
    ASSERT_TRUE(store.Flush());
}

// Leaves kSecond in the main file and kFirst as the previous copy.
inline void SaveTwice(const std::string& folder) {
    Save(folder, kFirst);
    Save(folder, kSecond);
}

inline std::optional<Values> Decoded(const std::string& file) {
    std::string problem;
    return StoreFile::Decode(TempFolder::Read(file), &problem);
}

// The bytes with another format version and a checksum that matches it.
inline std::string Sealed(std::string bytes, uint32_t version) {
    for (int i = 0; i < 4; ++i) bytes[8 + i] = static_cast<char>((version >> (8 * i)) & 0xFF);
    bytes.resize(bytes.size() - 8);
    uint64_t sum = StoreFile::Checksum(bytes.data(), bytes.size());
    for (int i = 0; i < 8; ++i) bytes += static_cast<char>((sum >> (8 * i)) & 0xFF);
    return bytes;
}

// Fails one chosen call with a chosen errno, or, as a crash would, that call and all after it.
struct Faults {
    int failAt = 0;  // 1-based; 0 fails nothing
    bool crash = false;
    int error = EIO;
    int calls = 0;
    std::vector<std::string> names;

    bool Hit(const char* name) {
        ++calls;
        names.push_back(name);
        bool fail = failAt > 0 && (crash ? calls >= failAt : calls == failAt);
        if (fail) errno = error;
        return fail;
    }
};

template <class R, class... A>
std::function<R(A...)> Gate(const std::shared_ptr<Faults>& faults, const char* name,
                            std::function<R(A...)> real) {
    return [=](A... args) -> R { return faults->Hit(name) ? R(-1) : real(args...); };
}

inline StoreFileSystem Faulty(const std::shared_ptr<Faults>& faults) {
    StoreFileSystem real = StoreFileSystem::Posix(), fs;
    fs.open = Gate(faults, "open", real.open);
    fs.read = Gate(faults, "read", real.read);
    fs.write = Gate(faults, "write", real.write);
    fs.fsync = Gate(faults, "fsync", real.fsync);
    fs.close = Gate(faults, "close", real.close);
    fs.rename = Gate(faults, "rename", real.rename);
    fs.link = Gate(faults, "link", real.link);
    fs.unlink = Gate(faults, "unlink", real.unlink);
    fs.mkdir = Gate(faults, "mkdir", real.mkdir);
    fs.lstat = Gate(faults, "lstat", real.lstat);
    fs.flock = Gate(faults, "flock", real.flock);
    fs.syncFolder = Gate(faults, "syncFolder", real.syncFolder);
    return fs;
}

}  // namespace store_test
