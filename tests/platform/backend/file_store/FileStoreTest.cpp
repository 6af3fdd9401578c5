/*
 * Exercises saving and loading of a key-to-integer store through real files in a temporary folder,
 * including damaged files and failing system calls. A typical test plants progress.bin and
 * progress.bin.prev, opens a FileStore on the folder, and compares what the store returns with
 * what the bytes on disk decode to. After SaveTwice the main file holds kSecond and the previous
 * copy kFirst, so the values that come back reveal which file was used. Where load messages
 * matter, a LogCapture is created ahead of the store so that it also catches what opening reports.
 * Failures are injected by handing the store a StoreFileSystem whose calls have been replaced.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "FileStoreFixture.h"
#include "platform/TempFolder.h"
#include "platform/backend/file_store/FileStore.h"
#include "platform/backend/file_store/StoreFile.h"
#include "platform/log/Log.h"

using namespace store_test;

TEST(FileStore, AnyKeyRoundTrips) {
    // Values cover both ends of the int32 range, and keys cover bytes that a line-based or
    // key=value text format would confuse, such as '=', newlines and an embedded nul. That nul key
    // needs its explicit length of 10, because a string built from the bare literal would stop
    // after "nul".
    const Values keys = {{"", 1},
                         {"with spaces  ", 2},
                         {"a=b", INT32_MIN},
                         {"line\nbreak\r\n", INT32_MAX},
                         {"Привет, мир", -1},
                         {"ключ=значение\n", 0},
                         {"\xF0\x9F\x97\xA1", 5},
                         {std::string("nul\0inside", 10), 6},
                         {std::string(10000, 'k'), 7}};
    TempFolder folder;
    Save(folder.path(), keys);
    LogCapture log;
    FileStore store(folder.path());
    std::vector<std::string> names;
    for (const auto& entry : keys) names.push_back(entry.first);
    EXPECT_EQ(Loaded(store, names), keys);
    // Decoding the file itself catches stray entries, which asking the store for known names
    // cannot show.
    EXPECT_EQ(Decoded(store.path()), keys) << "no other keys in the file";
    EXPECT_TRUE(log.lines().empty());
}

TEST(FileStore, FirstStartIsQuietAndCreatesMissingFolders) {
    TempFolder folder;
    LogCapture log;
    // The trailing slash must not be doubled: the expected path below has a single separator
    // before progress.bin.
    FileStore store(folder / "deep/er/sabre/");
    EXPECT_FALSE(store.Has("Money"));
    EXPECT_FALSE(store.dirty());
    store.Set("Money", 5);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.path(), folder / "deep/er/sabre/progress.bin");
    EXPECT_EQ(Decoded(store.path()), (Values{{"Money", 5}}));
    EXPECT_TRUE(log.lines().empty());
}

TEST(FileStore, KeepsThePreviousSaveBesideTheMainFile) {
    TempFolder folder;
    SaveTwice(folder.path());
    EXPECT_EQ(Decoded(folder / "progress.bin"), kSecond);
    EXPECT_EQ(Decoded(folder / "progress.bin.prev"), kFirst);

    // With no main file the previous copy is still loaded, but reported as a warning, unlike the
    // damaged files in later tests, which are errors.
    unlink((folder / "progress.bin").c_str());
    LogCapture log;
    FileStore store(folder.path());
    EXPECT_EQ(Loaded(store), kFirst);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "previous copy"));
}

TEST(FileStore, FileCutShortAnywhereFallsBackToThePreviousSaveOrDefaults) {
    for (bool withPrevious : {true, false}) {
        TempFolder folder;
        SaveTwice(folder.path());
        std::string whole = TempFolder::Read(folder / "progress.bin");
        if (!withPrevious) unlink((folder / "progress.bin.prev").c_str());
        // The cut stops one byte short of the full length, since a complete file would rightly
        // load kSecond. Cut 0 leaves an existing but empty file, which counts as damage and not as
        // a first start.
        for (size_t cut = 0; cut < whole.size(); ++cut) {
            TempFolder::Write(folder / "progress.bin", whole.substr(0, cut));
            LogCapture log;
            FileStore store(folder.path());
            EXPECT_EQ(Loaded(store), withPrevious ? kFirst : Values{}) << "cut at " << cut;
            EXPECT_TRUE(log.Contains(LogLevel::Error, store.path())) << "cut at " << cut;
        }
    }
}

TEST(FileStore, ChangedBytesAreDetected) {
    // The fixed seed gives the same damage on each run, so a round number in a failure message can
    // be reproduced.
    std::mt19937 rng(20240611);
    for (bool withPrevious : {true, false}) {
        TempFolder folder;
        SaveTwice(folder.path());
        std::string whole = TempFolder::Read(folder / "progress.bin");
        if (!withPrevious) unlink((folder / "progress.bin.prev").c_str());
        for (int round = 0; round < 300; ++round) {
            std::string damaged = whole;
            // Gives 1 to 4 changes. Each one XORs a byte with a value from 1 to 255, never 0, so a
            // single change always alters its byte.
            int changes = 1 + static_cast<int>(rng() % 4);
            for (int i = 0; i < changes; ++i)
                damaged[rng() % damaged.size()] ^= static_cast<char>(1 + rng() % 255);
            if (damaged == whole) continue;  // two changes that undid each other
            TempFolder::Write(folder / "progress.bin", damaged);
            LogCapture log;
            FileStore store(folder.path());
            EXPECT_EQ(Loaded(store), withPrevious ? kFirst : Values{}) << "round " << round;
            EXPECT_TRUE(log.Contains(LogLevel::Error, "damaged")) << "round " << round;
        }
    }
}

TEST(FileStore, ForeignFilesFallBack) {
    std::string flipped = StoreFile::Encode(kSecond);
    // Index 8 is the first byte after the eight characters "SABRESAV" that open the file.
    flipped[8] = 2;  // a later version's number, but a checksum that does not match: damage

    // Each entry replaces only the main file, so kFirst must come back from the previous copy. The
    // last one is 16,777,217 bytes, one more than 16 MiB.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"empty", ""},
        {"text", "Money=100\nLevel=2\n"},
        {"version number damaged", flipped},
        {"version 0", Sealed(StoreFile::Encode(kSecond), 0)},
        {"zeros", std::string(4096, '\0')},
        {"too large", std::string((16u << 20) + 1, 'x')},
    };
    for (const auto& [name, bytes] : cases) {
        TempFolder folder;
        SaveTwice(folder.path());
        TempFolder::Write(folder / "progress.bin", bytes);
        LogCapture log;
        FileStore store(folder.path());
        EXPECT_EQ(Loaded(store), kFirst) << name;
        EXPECT_TRUE(log.Contains(LogLevel::Error, store.path())) << name;
    }

    TempFolder folder;
    Save(folder.path(), kFirst);
    // Moving the file away does two jobs: it becomes the previous copy, and it frees the name,
    // since mkdir fails on a path that exists.
    rename((folder / "progress.bin").c_str(), (folder / "progress.bin.prev").c_str());
    mkdir((folder / "progress.bin").c_str(), 0755);
    LogCapture log;
    FileStore store(folder.path());
    EXPECT_EQ(Loaded(store), kFirst) << "a folder where the file should be";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "could not be read"));
}

TEST(FileStore, BothCopiesDamagedStartsFromDefaults) {
    TempFolder folder;
    TempFolder::Write(folder / "progress.bin", "junk");
    TempFolder::Write(folder / "progress.bin.prev", "");
    LogCapture log;
    FileStore store(folder.path());
    EXPECT_EQ(Loaded(store), Values{});
    // Exactly one line may be logged, so the two texts checked below have to appear in the same
    // message.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "previous copy is damaged"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "defaults"));
}

TEST(FileStore, DamagedMainFileNeverBecomesThePreviousCopy) {
    TempFolder folder;
    SaveTwice(folder.path());
    TempFolder::Write(folder / "progress.bin", "junk");
    {
        LogCapture log;
        FileStore store(folder.path());
        // The store has fallen back to kFirst by now, so this key is added to those values. Had
        // the flush rotated the junk main file into the previous copy, the last check would find
        // no kFirst there.
        store.Set("FreeRevive", 1);
        ASSERT_TRUE(store.Flush());
    }
    Values expected = kFirst;
    expected["FreeRevive"] = 1;
    EXPECT_EQ(Decoded(folder / "progress.bin"), expected);
    EXPECT_EQ(Decoded(folder / "progress.bin.prev"), kFirst);
}

TEST(FileStore, FailedFlushAtAnyStepKeepsALoadableSaveAndStaysDirty) {
    struct Case {
        bool crash;
        int error;
    };
    for (Case c : {Case{false, EIO}, Case{false, ENOSPC}, Case{true, EIO}, Case{true, ENOSPC}}) {
        int total = 0, mainRename = 0;
        // Pass 0 injects no failure and sets total; passes 1 to total then fail one call each.
        // With 12 calls the body runs 13 times. The separate test for 0 is needed because total is
        // still 0 at the start.
        for (int failAt = 0; failAt == 0 || failAt <= total; ++failAt) {
            TempFolder folder;
            SaveTwice(folder.path());
            auto faults = std::make_shared<Faults>();
            FileStore store(folder.path(), Faulty(faults));
            // Clearing first removes the loaded kSecond values, so the save holds exactly kThird
            // and no leftover keys.
            store.DeleteAll();
            for (const auto& [key, value] : kThird) store.Set(key, value);
            *faults = Faults();
            // The counters were reset just above, after the store was opened, so call 1 is the
            // first call made by Flush and not one made while loading.
            faults->failAt = failAt;
            faults->crash = c.crash;
            faults->error = c.error;
            LogCapture log;
            bool saved = store.Flush();
            if (failAt == 0) {  // a clean run counts the calls to fail in turn
                ASSERT_TRUE(saved);
                // Call numbers start at 1 while names is indexed from 0, hence the i + 1 below: a
                // last "rename" at index 9 makes mainRename 10.
                total = faults->calls;
                // The main file is replaced by the last rename; before that it must be untouched.
                for (int i = 0; i < total; ++i)
                    if (faults->names[i] == "rename") mainRename = i + 1;
                continue;
            }
            std::string where = std::string("failing call ") + std::to_string(failAt) + " (" +
                                faults->names[failAt - 1] + (c.crash ? ", crash" : "") + ", " +
                                std::strerror(c.error) + ")";
            EXPECT_FALSE(saved) << where;
            EXPECT_TRUE(store.dirty()) << where;
            EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not save progress")) << where;
            EXPECT_TRUE(log.Contains(LogLevel::Error, std::strerror(c.error))) << where;

            {
                LogCapture reload;
                FileStore reopened(folder.path());
                // If the failing call is the last rename or comes before it, the old main file is
                // still in place and kSecond loads. A later failure leaves kThird already
                // readable, although Flush returned false and the store stays dirty.
                EXPECT_EQ(Loaded(reopened), failAt > mainRename ? kThird : kSecond) << where;
                // Silence shows that the main file itself was loaded, without falling back to the
                // previous copy.
                EXPECT_TRUE(reload.lines().empty()) << where;
                EXPECT_TRUE(Decoded(folder / "progress.bin.prev").has_value()) << where;
            }
            if (!c.crash) {
                // Turning the fault off lets the same store try again, which must work whatever
                // the failed attempt left in the folder.
                faults->failAt = 0;
                EXPECT_TRUE(store.Flush()) << "retry after " << where;
                EXPECT_FALSE(store.dirty());
                EXPECT_EQ(Loaded(FileStore(folder.path())), kThird) << "retry after " << where;
            }
        }
        EXPECT_GE(total, 8) << "a save makes folder, temp file, previous copy, rename, sync";
    }
}

TEST(FileStore, UnwritableFolderFailsAndKeepsTheOldFile) {
    TempFolder folder;
    SaveTwice(folder.path());
    TempFolder::Write(folder / "file", "x");
    {
        LogCapture log;
        FileStore store(folder / "file/sabre");  // its parent is a file: can never be created
        store.Set("Money", 1);
        EXPECT_FALSE(store.Flush());
        EXPECT_TRUE(store.dirty());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not save progress"));
    }
    if (geteuid() != 0) {  // permissions do not stop root
        // Mode 0555 removes write permission, so no entry can be created, renamed or removed in
        // the folder, while existing files stay readable.
        chmod(folder.path().c_str(), 0555);
        LogCapture log;
        FileStore store(folder.path());
        store.Set("Money", 999);
        EXPECT_FALSE(store.Flush());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Permission denied"));
        // The checks above are EXPECT and not ASSERT, so this line is reached even when one fails.
        // Without it the folder's entries could not be deleted afterwards.
        chmod(folder.path().c_str(), 0755);
    }
    EXPECT_EQ(Loaded(FileStore(folder.path())), kSecond);
}

TEST(FileStore, RepeatedFailureIsLoggedOnceAndRecoveryIsReported) {
    TempFolder folder;
    StoreFileSystem fs = StoreFileSystem::Posix();
    // Copied before write is replaced, so the wrapper can reach the real call. The lambda captures
    // by reference, which lets the later change of full take effect inside the open store.
    StoreFileSystem real = fs;
    bool full = true;
    fs.write = [&](int fd, const void* data, size_t size) -> ssize_t {
        if (!full) return real.write(fd, data, size);
        errno = ENOSPC;
        return -1;
    };
    FileStore store(folder.path(), fs);
    store.Set("Money", 1);
    LogCapture log;
    EXPECT_FALSE(store.Flush());
    // The second failure must still return false but add no line, so the count below stays at 1.
    EXPECT_FALSE(store.Flush());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No space left on device"));
    full = false;
    EXPECT_TRUE(store.Flush());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "again"));
}

TEST(FileStore, WorksWithShortWritesAndWithoutHardLinks) {
    TempFolder folder;
    Save(folder.path(), kFirst);
    StoreFileSystem fs = StoreFileSystem::Posix();
    StoreFileSystem real = fs;
    // At most 3 bytes are accepted per call, so the writer has to continue from where each call
    // stopped: a 33-byte file takes 11 calls.
    fs.write = [&](int fd, const void* data, size_t size) {
        return real.write(fd, data, size < 3 ? size : 3);
    };
    // EPERM is what link reports on a file system without hard links. The previous copy must then
    // be made some other way, as the last check requires.
    fs.link = [](const char*, const char*) {
        errno = EPERM;
        return -1;
    };
    FileStore store(folder.path(), fs);
    for (const auto& [key, value] : kSecond) store.Set(key, value);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(Decoded(folder / "progress.bin"), kSecond);
    EXPECT_EQ(Decoded(folder / "progress.bin.prev"), kFirst);
}

TEST(FileStore, DefaultFolderFollowsXdgRules) {
    // A relative or empty xdg value counts as unset and the home folder is used. Trailing slashes
    // are not doubled, and with neither value the result is empty.
    struct Case {
        const char* xdg;
        const char* home;
        std::string expected;
    } cases[] = {
        {"/data/x", "/home/u", "/data/x/sabre"},
        {"/data/x/", "/home/u", "/data/x/sabre"},
        {"relative/path", "/home/u", "/home/u/.local/share/sabre"},
        {"", "/home/u/", "/home/u/.local/share/sabre"},
        {nullptr, "/home/u", "/home/u/.local/share/sabre"},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileStore::DefaultFolder(c.xdg, c.home), c.expected)
            << (c.xdg ? c.xdg : "null") << " " << (c.home ? c.home : "null");
    EXPECT_FALSE(FileStore::DefaultFolder().empty());
}

TEST(StoreFile, FormatIsStable) {
    // Saves outlive versions of the game: the bytes must not change by accident.
    EXPECT_EQ(StoreFile::Checksum("", 0), 0xcbf29ce484222325ull);
    EXPECT_EQ(StoreFile::Checksum("foobar", 6), 0x85944171f73967e8ull);
    const char expected[] =
        "SABRESAV\x01\0\0\0\x01\0\0\0\x01\0\0\0a\x01\0\0\0"
        "\xcb\x04\x90\x96\x73\xeb\xff\xbf";
    // The array has 34 bytes including its closing nul, so 33 are compared. Without the explicit
    // length the string would end at the first zero byte, after 9 characters.
    EXPECT_EQ(StoreFile::Encode({{"a", 1}}), std::string(expected, sizeof expected - 1));
}
