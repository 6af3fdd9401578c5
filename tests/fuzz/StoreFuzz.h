#pragma once
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <map>
#include <set>

#include "FuzzSupport.h"
#include "platform/backend/file_store/FileStore.h"
#include "platform/backend/file_store/StoreFile.h"

namespace Fuzz {

// A file system in memory, so that a fuzzer can run thousands of loads and saves a second. Hard
// links share their bytes, as on disk. One call, counted from the start, can be made to fail.
class MemoryFileSystem {
public:
    std::map<std::string, std::shared_ptr<std::string>> files;

    // Makes the `call`-th call from now fail with `error`; 0: none.
    void FailCall(int call, int error) {
        calls_ = 0;
        failAt_ = call;
        failError_ = error;
    }

    StoreFileSystem Make() {
        StoreFileSystem fs;
        fs.open = [this](const char* path, int flags, mode_t) { return Open(path, flags); };
        fs.read = [this](int fd, void* data, size_t size) -> ssize_t {
            if (Faulty()) return -1;
            auto it = open_.find(fd);
            if (it == open_.end()) return Error(EBADF);
            const std::string& bytes = *it->second.file;
            size_t count = std::min(size, bytes.size() - std::min(bytes.size(), it->second.at));
            bytes.copy(static_cast<char*>(data), count, it->second.at);
            it->second.at += count;
            return static_cast<ssize_t>(count);
        };
        fs.write = [this](int fd, const void* data, size_t size) -> ssize_t {
            if (Faulty()) return -1;
            auto it = open_.find(fd);
            if (it == open_.end()) return Error(EBADF);
            it->second.file->append(static_cast<const char*>(data), size);
            return static_cast<ssize_t>(size);
        };
        fs.fsync = [this](int) { return Faulty() ? -1 : 0; };
        fs.close = [this](int fd) {
            open_.erase(fd);
            return Faulty() ? -1 : 0;
        };
        fs.rename = [this](const char* from, const char* to) {
            if (Faulty()) return -1;
            auto it = files.find(from);
            if (it == files.end()) return Error(ENOENT);
            auto bytes = it->second;
            files.erase(it);
            files[to] = bytes;
            return 0;
        };
        fs.link = [this](const char* existing, const char* added) {
            if (Faulty()) return -1;
            auto it = files.find(existing);
            if (it == files.end()) return Error(ENOENT);
            if (files.count(added)) return Error(EEXIST);
            files[added] = it->second;
            return 0;
        };
        fs.unlink = [this](const char* path) {
            if (Faulty()) return -1;
            return files.erase(path) ? 0 : Error(ENOENT);
        };
        fs.mkdir = [this](const char*, mode_t) { return Faulty() ? -1 : Error(EEXIST); };
        fs.lstat = [this](const char* path, struct stat* info) {
            if (Faulty()) return -1;
            if (!files.count(path)) return Error(ENOENT);
            *info = {};
            info->st_mode = S_IFREG | 0644;
            return 0;
        };
        fs.flock = [this](int, int) { return Faulty() ? -1 : 0; };
        fs.syncFolder = [this](const char*) { return Faulty() ? -1 : 0; };
        return fs;
    }

private:
    struct OpenFile {
        std::shared_ptr<std::string> file;
        size_t at = 0;
    };
    int Error(int error) {
        errno = error;
        return -1;
    }
    bool Faulty() {
        if (++calls_ != failAt_) return false;
        errno = failError_;
        return true;
    }
    int Open(const std::string& path, int flags) {
        if (Faulty()) return -1;
        auto it = files.find(path);
        if ((flags & O_ACCMODE) == O_RDONLY) {
            if (it == files.end()) return Error(ENOENT);
        } else if (it == files.end()) {
            it = files.emplace(path, std::make_shared<std::string>()).first;
        } else if (flags & O_TRUNC) {
            it->second->clear();
        }
        open_[++lastFd_] = {it->second, 0};
        return lastFd_;
    }
    int calls_ = 0, failAt_ = 0, failError_ = 0;
    int lastFd_ = 2;
    std::map<int, OpenFile> open_;
};

// Gives damaged bytes a valid checksum, so that the entry decoding behind it gets fuzzed too.
inline void Reseal(std::string& bytes) {
    if (bytes.size() < 8) return;
    uint64_t sum = StoreFile::Checksum(bytes.data(), bytes.size() - 8);
    for (int i = 0; i < 8; ++i)
        bytes[bytes.size() - 8 + static_cast<size_t>(i)] =
            static_cast<char>((sum >> (8 * i)) & 0xFF);
}

// Decoding: a refusal has a reason; what decodes encodes to bytes that decode the same.
inline std::optional<StoreFile::Values> DecodeChecked(const std::string& bytes) {
    std::string problem;
    std::optional<StoreFile::Values> values = StoreFile::Decode(bytes, &problem);
    if (!values) {
        Check(!problem.empty(), "a refused store file without a reason");
        return values;
    }
    std::optional<StoreFile::Values> again = StoreFile::Decode(StoreFile::Encode(*values), nullptr);
    Check(again && *again == *values, "a decoded store file does not survive encoding");
    return values;
}

// Input: flags (which files exist, whether to reseal them), where to split the rest between the
// main file and the previous copy, which file-system call of the save fails and how.
//   The load takes the main file when it decodes, else the previous copy, else nothing; a save
//   that fails leaves on disk what was there or the new state, never anything else.
inline int StoreTarget(const uint8_t* data, size_t size) {
    Input in(data, size);
    uint8_t flags = in.Byte();
    uint8_t split = in.Byte();
    uint8_t failAt = in.Byte();
    uint8_t failKind = in.Byte();
    std::string rest = in.Rest();
    size_t cut = rest.size() * split / 255;
    std::string mainBytes = rest.substr(0, cut), previousBytes = rest.substr(cut);
    if (flags & 4) Reseal(mainBytes);
    if (flags & 8) Reseal(previousBytes);

    const std::string folder = "/fuzz";
    MemoryFileSystem disk;
    if (flags & 1) disk.files[folder + "/progress.bin"] = std::make_shared<std::string>(mainBytes);
    if (flags & 2)
        disk.files[folder + "/progress.bin.prev"] = std::make_shared<std::string>(previousBytes);

    std::optional<StoreFile::Values> main, previous;
    if (flags & 1) main = DecodeChecked(mainBytes);
    if (flags & 2) previous = DecodeChecked(previousBytes);
    StoreFile::Values expected = main ? *main : previous ? *previous : StoreFile::Values{};

    FileStore store(folder, disk.Make());
    Check(store.Snapshot() == expected, "the load did not take the newest good copy");

    StoreFile::Values before = store.Snapshot();
    store.Set("fuzz", static_cast<int32_t>(static_cast<uint32_t>(store.Get("fuzz", 0)) + 1u));
    StoreFile::Values after = store.Snapshot();
    static const int kErrors[] = {EIO, ENOSPC, EPERM, EINTR, EROFS, EXDEV};
    disk.FailCall(failAt % 32, kErrors[failKind % (sizeof kErrors / sizeof kErrors[0])]);
    bool saved = store.Flush();

    disk.FailCall(0, 0);
    FileStore reloaded(folder, disk.Make());
    StoreFile::Values onDisk = reloaded.Snapshot();
    if (saved)
        Check(onDisk == after, "a save that succeeded is not what loads");
    else
        Check(onDisk == after || onDisk == before, "a failed save left a third state on disk");
    return 0;
}

}  // namespace Fuzz
