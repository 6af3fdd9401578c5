#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <random>
#include <string>

#include "platform/TempFolder.h"
#include "platform/backend/file_store/FileStore.h"
#include "platform/log/Log.h"

// Kills a process that keeps saving, at random moments, and checks that what it left on disk
// is the last save it finished or the one it was making: never anything else, never a loss.
// SABRE_STORE_KILL_TRIALS sets the number of kills (the full run uses 1000).
namespace {
int Trials() {
    const char* text = std::getenv("SABRE_STORE_KILL_TRIALS");
    int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : 40;
}

// Every key of save i is derived from i, so a save mixed from two versions is caught.
void FillSave(FileStore& store, int32_t i) {
    store.Set("Counter", i);
    store.Set("Money", i * 7);
    store.Set("key with spaces = and\nnewline", -i);
    store.Set("Уровень", i % 97);
}

void ExpectWholeSave(const FileStore& store, int32_t i) {
    EXPECT_EQ(store.Get("Money", -1), i * 7);
    EXPECT_EQ(store.Get("key with spaces = and\nnewline", 1), -i);
    EXPECT_EQ(store.Get("Уровень", -1), i % 97);
}

[[noreturn]] void SaveForever(const std::string& folder, int ackFd) {
    Log::SetSink(nullptr);
    FileStore store(folder);
    for (int32_t i = store.Get("Counter", 0) + 1;; ++i) {
        FillSave(store, i);
        if (!store.Flush()) _exit(3);
        if (write(ackFd, &i, sizeof i) != sizeof i) _exit(4);
    }
}
}  // namespace

TEST(StoreKillTest, KilledWhileSavingLeavesTheLastOrTheNextSave) {
    TempFolder folder;
    ASSERT_FALSE(folder.path().empty());
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> pause(0, 15000);  // microseconds before the kill
    int lost = 0;
    int32_t lastAcked = 0;
    const int trials = Trials();
    for (int trial = 0; trial < trials; ++trial) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            SaveForever(folder.path(), fds[1]);
        }
        close(fds[1]);
        usleep(pause(rng));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself: " << status;
        int32_t acked;
        while (read(fds[0], &acked, sizeof acked) == sizeof acked) lastAcked = acked;
        close(fds[0]);

        LogCapture quiet;
        FileStore loaded(folder.path());
        int32_t found = loaded.Get("Counter", 0);
        // The save in flight may have reached the disk before its acknowledgement.
        if (found != lastAcked && found != lastAcked + 1) {
            ++lost;
            ADD_FAILURE() << "trial " << trial << ": loaded save " << found << ", last finished "
                          << lastAcked;
        }
        if (found > 0) ExpectWholeSave(loaded, found);  // 0: killed before its first save
        lastAcked = found;  // the next child continues from what is on disk
    }
    EXPECT_EQ(lost, 0) << "stores lost in " << trials << " kills";
    EXPECT_GT(lastAcked, trials / 4) << "the kills should interrupt a steady stream of saves";
    RecordProperty("trials", trials);
    RecordProperty("lost", lost);
}
