// Cuts the power under a process that keeps saving, on a file system in memory that keeps only
// what was made durable: file bytes once fsync'd, folder entries once the folder is synced. What
// else survives a cut is chosen at random, as a disk's write-back would: a prefix of the bytes
// written since the last fsync of each file, and a prefix of the folder changes since the last
// sync (journalled in order). After each cut the store must load the last save it finished or
// the one it was making, whole.
// SABRE_STORE_CUT_TRIALS sets the number of cuts.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/backend/file_store/FileStore.h"
#include "platform/log/Log.h"

namespace {

int Trials() {
    const char* text = std::getenv("SABRE_STORE_CUT_TRIALS");
    int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : 2000;
}

class VolatileDisk {
public:
    explicit VolatileDisk(uint32_t seed) : rng_(seed) {}

    // The file system as a process sees it, until the power goes (see Arm).
    StoreFileSystem Make() {
        calls_ = 0;
        cutAt_ = INT_MAX;
        open_.clear();
        StoreFileSystem fs;
        fs.open = [this](const char* path, int flags, mode_t) -> int {
            if (Dead()) return -1;
            auto it = live_.find(path);
            if ((flags & O_ACCMODE) == O_RDONLY) {
                if (it == live_.end()) return Error(ENOENT);
            } else if (it == live_.end()) {
                it = Change(path, std::make_shared<Inode>());
            } else if (flags & O_EXCL) {
                return Error(EEXIST);
            }
            open_[++lastFd_] = {it->second, 0};
            return lastFd_;
        };
        fs.read = [this](int fd, void* data, size_t size) -> ssize_t {
            if (Dead()) return -1;
            OpenFile& file = open_.at(fd);
            const std::string& bytes = file.inode->bytes;
            size_t count = std::min(size, bytes.size() - std::min(bytes.size(), file.at));
            bytes.copy(static_cast<char*>(data), count, file.at);
            file.at += count;
            return static_cast<ssize_t>(count);
        };
        fs.write = [this](int fd, const void* data, size_t size) -> ssize_t {
            if (Dead()) return -1;
            open_.at(fd).inode->bytes.append(static_cast<const char*>(data), size);
            return static_cast<ssize_t>(size);
        };
        fs.fsync = [this](int fd) {
            if (Dead()) return -1;
            open_.at(fd).inode->durable = open_.at(fd).inode->bytes;
            return 0;
        };
        fs.close = [this](int fd) {
            open_.erase(fd);
            return Dead() ? -1 : 0;
        };
        fs.rename = [this](const char* from, const char* to) {
            if (Dead()) return -1;
            auto it = live_.find(from);
            if (it == live_.end()) return Error(ENOENT);
            auto inode = it->second;
            Change(from, nullptr, false);
            Change(to, inode, true);  // a rename is one journal record
            return 0;
        };
        fs.link = [this](const char* existing, const char* added) {
            if (Dead()) return -1;
            auto it = live_.find(existing);
            if (it == live_.end()) return Error(ENOENT);
            if (live_.count(added)) return Error(EEXIST);
            Change(added, it->second);
            return 0;
        };
        fs.unlink = [this](const char* path) {
            if (Dead()) return -1;
            if (!live_.count(path)) return Error(ENOENT);
            Change(path, nullptr);
            return 0;
        };
        fs.mkdir = [this](const char*, mode_t) { return Dead() ? -1 : Error(EEXIST); };
        fs.lstat = [this](const char* path, struct stat* info) {
            if (Dead()) return -1;
            if (!live_.count(path)) return Error(ENOENT);
            *info = {};
            info->st_mode = S_IFREG | 0644;
            return 0;
        };
        fs.flock = [this](int, int) { return Dead() ? -1 : 0; };
        fs.syncFolder = [this](const char*) {
            if (Dead()) return -1;
            durable_ = live_;
            journal_.clear();
            return 0;
        };
        return fs;
    }

    // The power goes at the `call`-th call from now: that call and every later one fail.
    void Arm(int call) { cutAt_ = calls_ + call; }
    // Whether the power went during the last process's life.
    bool cut() const { return calls_ >= cutAt_; }
    int calls() const { return calls_; }

    // What the disk holds when the machine starts again.
    void Restart() {
        std::uniform_int_distribution<size_t> any(0, journal_.size());
        size_t kept = any(rng_);
        for (size_t i = 0; i < kept; ++i)
            for (const auto& [path, inode] : journal_[i]) {
                if (inode)
                    durable_[path] = inode;
                else
                    durable_.erase(path);
            }
        journal_.clear();
        for (auto& [path, inode] : durable_) {
            // A file keeps its durable bytes and perhaps some of what came after; bytes written
            // over a durable file (never done here) would need more.
            if (inode->bytes.size() > inode->durable.size() &&
                inode->bytes.compare(0, inode->durable.size(), inode->durable) == 0) {
                std::uniform_int_distribution<size_t> more(
                    0, inode->bytes.size() - inode->durable.size());
                inode->durable = inode->bytes.substr(0, inode->durable.size() + more(rng_));
            }
            inode->bytes = inode->durable;
        }
        live_ = durable_;
    }

private:
    struct Inode {
        std::string bytes, durable;
    };
    struct OpenFile {
        std::shared_ptr<Inode> inode;
        size_t at = 0;
    };
    using Entries = std::map<std::string, std::shared_ptr<Inode>>;

    bool Dead() {
        if (++calls_ < cutAt_) return false;
        errno = EIO;
        return true;
    }
    int Error(int error) {
        errno = error;
        return -1;
    }
    Entries::iterator Change(const std::string& path, std::shared_ptr<Inode> inode,
                             bool sameRecord = false) {
        if (!sameRecord) journal_.emplace_back();
        journal_.back().emplace_back(path, inode);
        if (!inode) {
            live_.erase(path);
            return live_.end();
        }
        return live_.insert_or_assign(path, inode).first;
    }

    std::mt19937 rng_;
    Entries live_, durable_;
    std::vector<std::vector<std::pair<std::string, std::shared_ptr<Inode>>>> journal_;
    std::map<int, OpenFile> open_;
    int calls_ = 0, cutAt_ = 0, lastFd_ = 2;
};

// Every key of save i is derived from i, so a save mixed from two versions is caught.
void FillSave(FileStore& store, int32_t i) {
    store.Set("Counter", i);
    store.Set("Money", i * 7);
    store.Set("Уровень", i % 97);
}

}  // namespace

TEST(StorePowerCutTest, ACutAtAnyMomentLeavesTheLastOrTheNextSave) {
    const int trials = Trials();
    VolatileDisk disk(20270103);
    std::mt19937 rng(7);
    int lost = 0;
    int32_t lastAcked = 0;
    for (int trial = 0; trial < trials; ++trial) {
        // A save is some twenty calls: cut within the first few saves of a life.
        std::uniform_int_distribution<int> when(1, 80);
        LogCapture quiet;
        {
            FileStore store("/save", disk.Make());
            disk.Arm(when(rng));
            int32_t found = store.Get("Counter", 0);
            if (found != lastAcked && found != lastAcked + 1) {
                ++lost;
                ADD_FAILURE() << "trial " << trial << ": loaded save " << found
                              << ", last finished " << lastAcked;
            }
            if (found > 0 &&
                (store.Get("Money", -1) != found * 7 || store.Get("Уровень", -1) != found % 97)) {
                ++lost;
                ADD_FAILURE() << "trial " << trial << ": save " << found << " is mixed";
            }
            lastAcked = found;
            for (int32_t i = found + 1; !disk.cut(); ++i) {
                FillSave(store, i);
                if (!store.Flush()) break;
                lastAcked = i;
            }
        }
        disk.Restart();
    }
    EXPECT_EQ(lost, 0) << "stores lost in " << trials << " power cuts";
    EXPECT_GT(lastAcked, trials / 4) << "the cuts should interrupt a steady stream of saves";
    RecordProperty("trials", trials);
    RecordProperty("lost", lost);
}
