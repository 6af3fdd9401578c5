// The file store against what can happen to its folder while the game runs, against a newer
// version's files, and against a second copy of the game on the same folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "FileStoreFixture.h"
#include "platform/TempFolder.h"
#include "platform/backend/file_store/FileStore.h"
#include "platform/backend/file_store/StoreFile.h"
#include "platform/log/Log.h"

using namespace store_test;

namespace {

// The real file system, with a full disk or a read-only folder to switch on and off.
struct Disk {
    bool full = false;
    bool readOnly = false;

    // The replaced calls hold this object's address, so the Disk has to stay in place and outlive
    // the store that uses them. Calls not replaced here, such as read and fsync, go straight to
    // the real file system.
    StoreFileSystem Make() {
        StoreFileSystem real = StoreFileSystem::Posix(), fs = real;
        auto refuse = [this](int error) {
            errno = error;
            return -1;
        };
        // A full disk refuses only writes; opening, renaming and deleting still work, so a save
        // can get as far as an empty temporary file.
        fs.write = [this, real, refuse](int fd, const void* data, size_t size) -> ssize_t {
            return full ? refuse(ENOSPC) : real.write(fd, data, size);
        };
        // The access mode is a field, not a flag bit, and O_RDONLY is commonly 0, so the field is
        // masked out before comparing. O_WRONLY | O_CREAT is refused while a plain read goes
        // through, which keeps the existing save readable.
        fs.open = [this, real, refuse](const char* path, int flags, mode_t mode) {
            return readOnly && (flags & O_ACCMODE) != O_RDONLY ? refuse(EROFS)
                                                               : real.open(path, flags, mode);
        };
        fs.unlink = [this, real, refuse](const char* path) {
            return readOnly ? refuse(EROFS) : real.unlink(path);
        };
        fs.rename = [this, real, refuse](const char* from, const char* to) {
            return readOnly ? refuse(EROFS) : real.rename(from, to);
        };
        fs.link = [this, real, refuse](const char* from, const char* to) {
            return readOnly ? refuse(EROFS) : real.link(from, to);
        };
        fs.mkdir = [this, real, refuse](const char* path, mode_t mode) {
            return readOnly ? refuse(EROFS) : real.mkdir(path, mode);
        };
        return fs;
    }
};

int Problems(const LogCapture& log) {
    int count = 0;
    for (const auto& line : log.lines()) count += line.level != LogLevel::Info;
    return count;
}

void RemoveAll(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

using Step = std::function<void(const std::string& folder, Disk&)>;
// breakIt runs while a store is open on the folder; told is a piece of the one log line the fault
// must produce.
struct FolderFault {
    const char* name;
    Step breakIt;
    Step mend;  // null: the first save after the fault goes through
    const char* told;
    // Whether the save before the fault is kept as the previous copy once saving works.
    bool keepsPrevious = true;
};

std::string In(const std::string& folder, const char* name) { return folder + "/" + name; }

// What can happen to the save folder while the game runs, and how a player puts it right.
const std::vector<FolderFault>& FolderFaults() {
    static const std::vector<FolderFault> faults = {
        {"main file deleted",
         [](const std::string& f, Disk&) { unlink(In(f, "progress.bin").c_str()); }, nullptr,
         "went missing"},
        {"both copies deleted",
         [](const std::string& f, Disk&) {
             unlink(In(f, "progress.bin").c_str());
             unlink(In(f, "progress.bin.prev").c_str());
         },
         nullptr, "went missing"},
        {"folder deleted", [](const std::string& f, Disk&) { RemoveAll(f); }, nullptr,
         "save folder"},
        {"folder where the file should be",
         [](const std::string& f, Disk&) {
             // The file has to go first, as mkdir fails on a name already taken. The store is not
             // expected to remove a folder, so saves fail until rmdir takes it away.
             unlink(In(f, "progress.bin").c_str());
             mkdir(In(f, "progress.bin").c_str(), 0755);
         },
         [](const std::string& f, Disk&) { rmdir(In(f, "progress.bin").c_str()); }, "not a file"},
        {"symbolic link where the file should be",
         [](const std::string& f, Disk&) {
             // The target lies beside the save folder, so a write through the link would land
             // outside it.
             TempFolder::Write(f + ".elsewhere", "not ours");
             unlink(In(f, "progress.bin").c_str());
             symlink((f + ".elsewhere").c_str(), In(f, "progress.bin").c_str());
         },
         nullptr, "symbolic link"},
        {"dangling symbolic link where the file should be",
         [](const std::string& f, Disk&) {
             // Following this link finds nothing, yet the name is taken. The log has to speak of
             // the link, not of a missing file.
             unlink(In(f, "progress.bin").c_str());
             symlink((f + ".nowhere").c_str(), In(f, "progress.bin").c_str());
         },
         nullptr, "symbolic link"},
        {"a file where the folder should be",
         [](const std::string& f, Disk&) {
             // The path is cleared before a plain file can take it; the mend only deletes that
             // file, and the save after it has to make the folder again.
             RemoveAll(f);
             TempFolder::Write(f, "x");
         },
         [](const std::string& f, Disk&) { unlink(f.c_str()); }, "Not a directory"},
        {"disk full", [](const std::string&, Disk& d) { d.full = true; },
         [](const std::string&, Disk& d) { d.full = false; }, "No space left"},
        {"read-only folder", [](const std::string&, Disk& d) { d.readOnly = true; },
         [](const std::string&, Disk& d) { d.readOnly = false; }, "Read-only"},
        {"a folder where the previous copy should be",
         [](const std::string& f, Disk&) {
             // This blocks just the older copy. The save of the main file has to succeed with one
             // line logged, and since the entry has no mend, the test expects nothing of the
             // previous copy afterwards.
             unlink(In(f, "progress.bin.prev").c_str());
             mkdir(In(f, "progress.bin.prev").c_str(), 0755);
         },
         nullptr, "without the previous copy", false},
    };
    return faults;
}

}  // namespace

TEST(FileStoreFolder, EachFaultIsToldOnceAndTheNextPossibleSaveRecreatesWhatItNeeds) {
    for (const FolderFault& c : FolderFaults()) {
        SCOPED_TRACE(c.name);
        TempFolder root;
        const std::string folder = root / "save";
        // Leaves kSecond as the main file and kFirst behind it. kThird has all the keys of
        // kSecond, so setting it over the loaded values leaves exactly kThird to save.
        SaveTwice(folder);
        Disk disk;
        FileStore store(folder, disk.Make());
        for (const auto& [key, value] : kThird) store.Set(key, value);

        LogCapture log;
        c.breakIt(folder, disk);
        bool saved = store.Flush();
        EXPECT_EQ(saved, !c.mend);
        if (c.mend) {
            // The retry must fail without a line of its own, as the count below covers both tries
            // and the save after the mend.
            EXPECT_FALSE(store.Flush()) << "a second try before the mend";
            EXPECT_TRUE(store.dirty());
            c.mend(folder, disk);
            EXPECT_TRUE(store.Flush()) << "the first save after the mend";
        }
        EXPECT_EQ(Problems(log), 1) << "one line for the fault";
        EXPECT_TRUE(log.Contains(c.told)) << "the line says what is wrong";
        EXPECT_FALSE(store.dirty());
        EXPECT_EQ(Decoded(In(folder, "progress.bin")), kThird);
        if (c.keepsPrevious) {
            // In the cases where both copies or the whole folder were deleted, kSecond is no
            // longer on disk, so the store has to supply it from what it remembers.
            EXPECT_EQ(Decoded(In(folder, "progress.bin.prev")), kSecond);
        }

        // And it goes on saving, quietly, as before the fault.
        log.Clear();
        store.Set("Level", 4);
        EXPECT_TRUE(store.Flush());
        EXPECT_EQ(FileStore(folder).Get("Level", 0), 4);
        if (c.keepsPrevious) {
            EXPECT_EQ(Decoded(In(folder, "progress.bin.prev")), kThird);
        }
        EXPECT_EQ(Problems(log), 0);
    }
}

// One long session meets the faults in any order, each put right as a player would.
// SABRE_STORE_FAULT_TRIALS sets how many.
TEST(FileStoreFolder, ALongSessionSurvivesTheFaultsInAnyOrder) {
    const char* text = std::getenv("SABRE_STORE_FAULT_TRIALS");
    const int trials = text && std::atoi(text) > 0 ? std::atoi(text) : 200;
    const auto& faults = FolderFaults();
    // A fixed seed gives the same order of faults each run, so a failing trial number can be
    // reached again.
    std::mt19937 rng(31);
    TempFolder root;
    const std::string folder = root / "save";
    Disk disk;
    FileStore store(folder, disk.Make());
    int failures = 0;
    for (int trial = 1; trial <= trials; ++trial) {
        const FolderFault& c = faults[rng() % faults.size()];
        int32_t money = static_cast<int32_t>(rng() % 100000);
        // The counter differs in each trial, so reading it back tells this save from an earlier
        // one.
        store.Set("Counter", trial);
        store.Set("Money", money);
        LogCapture log;
        c.breakIt(folder, disk);
        bool saved = store.Flush();
        if (c.mend) {
            store.Flush();
            c.mend(folder, disk);
            saved = store.Flush();
        }
        FileStore reloaded(folder);
        // The fallbacks 0 and -1 match no trial or amount, so a lost key counts as a failure.
        bool ok = saved && Problems(log) == 1 && reloaded.Get("Counter", 0) == trial &&
                  reloaded.Get("Money", -1) == money;
        if (!ok) {
            ++failures;
            ADD_FAILURE() << "trial " << trial << " (" << c.name << "): saved " << saved << ", "
                          << Problems(log) << " lines, loaded " << reloaded.Get("Counter", 0);
        }
        // A player's mend of the last fault, and the next save in play, which sees it.
        rmdir(In(folder, "progress.bin.prev").c_str());
        // The rmdir above fails without effect on an ordinary previous copy, so it can run after
        // each fault. The line count for this trial is already taken, so a line logged by this
        // save does not matter.
        store.Set("Between", trial);
        store.Flush();
    }
    EXPECT_EQ(failures, 0) << "sessions broken in " << trials << " faults";
    RecordProperty("trials", trials);
    RecordProperty("failures", failures);
}

TEST(FileStoreFolder, NeverWritesThroughALinkInATemporaryFilesPlace) {
    TempFolder root;
    const std::string folder = root / "save";
    SaveTwice(folder);
    // Both temporary names become links to this file. The save must succeed all the same, so the
    // links have to be got out of the way, neither followed nor treated as an obstacle.
    TempFolder::Write(root / "victim", "keep me");
    for (const char* temp : {"progress.bin.tmp", "progress.bin.prev.tmp"})
        symlink((root / "victim").c_str(), (folder + "/" + temp).c_str());
    FileStore store(folder);
    store.Set("Level", 9);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(TempFolder::Read(root / "victim"), "keep me");
    EXPECT_EQ(FileStore(folder).Get("Level", 0), 9);
}

TEST(FileStoreFolder, ANewerVersionsStoreIsNeverWrittenOver) {
    // The checksum is made to match, so the file is turned away for its version and not as
    // damaged.
    const std::string newer = Sealed(StoreFile::Encode(kSecond), 2);
    const std::string older = StoreFile::Encode(kFirst);
    struct Case {
        const char* name;
        std::optional<std::string> main, previous;
        Values loaded;  // what this version can read of it
    };
    // An older file beside a newer one is still loaded, but saving stays off, since the newer file
    // must survive in either place. Junk in the main file does not change that: nothing loads and
    // the newer copy is kept.
    const Case cases[] = {
        {"newer main file", newer, older, kFirst},
        {"newer main file alone", newer, std::nullopt, {}},
        {"newer previous copy", older, newer, kFirst},
        {"damaged main file, newer previous copy", std::string("junk"), newer, {}},
        {"a far later version", Sealed(older, 0xFFFFFFFFu), std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        if (c.main) TempFolder::Write(folder / "progress.bin", *c.main);
        if (c.previous) TempFolder::Write(folder / "progress.bin.prev", *c.previous);
        LogCapture log;
        {
            FileStore store(folder.path());
            EXPECT_EQ(Loaded(store), c.loaded);
            EXPECT_FALSE(store.notSaving().empty());
            // Play on: every save is refused, without a line each.
            for (int i = 0; i < 3; ++i) {
                store.Set("Money", 1000 + i);
                EXPECT_FALSE(store.Flush());
            }
            EXPECT_TRUE(store.dirty());
            EXPECT_EQ(store.Get("Money", 0), 1002) << "the game plays on in memory";
        }
        // One line of any level for the opening and the three refused saves; the store is gone by
        // now, so its end is covered too.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "newer version"));
        if (c.main) {
            EXPECT_EQ(TempFolder::Read(folder / "progress.bin"), *c.main);
        }
        if (c.previous) {
            EXPECT_EQ(TempFolder::Read(folder / "progress.bin.prev"), *c.previous);
        }
        EXPECT_FALSE(std::filesystem::exists(folder / "progress.bin.tmp"));
    }
}

TEST(FileStoreFolder, ASecondCopyOfTheGamePlaysWithoutSaving) {
    TempFolder folder;
    Save(folder.path(), kFirst);
    auto first = std::make_unique<FileStore>(folder.path());
    ASSERT_TRUE(first->LockFolder());
    first->Set("Money", 500);
    ASSERT_TRUE(first->Flush());

    // The second copy is another process, as a second start of the game would be.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Log::SetSink(nullptr);
        FileStore second(folder.path());
        bool locked = second.LockFolder();
        second.Set("Money", 1);
        bool saved = second.Flush();
        // The child reports by exit status, 0 when it was refused the lock and the save but kept
        // its value in memory. _exit runs no destructors, so the child's copy of the TempFolder
        // does not delete the files the parent still needs.
        _exit(!locked && !saved && second.Get("Money", 0) == 1 && !second.notSaving().empty() ? 0
                                                                                              : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the second copy took the folder or saved";
    // The first copy's 500 is on disk, not the child's 1; opening a store to read needs no lock.
    EXPECT_EQ(FileStore(folder.path()).Get("Money", 0), 500) << "nothing undone";

    {  // One line says so; in the same process a second store is refused too.
        LogCapture log;
        FileStore second(folder.path());
        EXPECT_FALSE(second.LockFolder());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Another copy of the game"));
    }

    // Once the first copy has gone the folder is free again.
    first.reset();
    // The folder was refused while first lived, so the lock succeeding now shows that destroying a
    // store releases it.
    FileStore next(folder.path());
    EXPECT_TRUE(next.LockFolder());
    next.Set("Money", 600);
    EXPECT_TRUE(next.Flush());
}
