// The main-thread queue under real concurrency; meant to be run under ThreadSanitizer too
// (the tsan preset), where a missing lock or a callback run off the main thread shows up.
#include "platform/app/MainThread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "platform/app/Application.h"
#include "platform/services/SimulatedAppAnalytics.h"

namespace {
class MainThreadTest : public ::testing::Test {
protected:
    void SetUp() override { MainThread::Drain(); }  // nothing left over from other tests
    void TearDown() override { MainThread::Drain(); }
};
}  // namespace

// Workers post while the main thread keeps draining: every piece of work runs once, on the main
// thread, and each worker's work in the order it was posted.
TEST_F(MainThreadTest, WorkPostedFromManyThreadsRunsOnceInOrderOnTheMainThread) {
    constexpr int kWorkers = 8, kEach = 2000;
    const std::thread::id main = std::this_thread::get_id();
    std::vector<int> next(kWorkers, 0);  // touched only on the main thread
    int ran = 0, outOfOrder = 0, offMain = 0;
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w)
        workers.emplace_back([&, w] {
            for (int i = 0; i < kEach; ++i)
                MainThread::Post([&, w, i] {
                    if (std::this_thread::get_id() != main) ++offMain;
                    if (next[w] != i) ++outOfOrder;
                    next[w] = i + 1;
                    ++ran;
                });
        });
    while (ran < kWorkers * kEach) {
        MainThread::Drain();
        std::this_thread::yield();
    }
    for (std::thread& worker : workers) worker.join();
    MainThread::Drain();
    EXPECT_EQ(ran, kWorkers * kEach);
    EXPECT_EQ(outOfOrder, 0);
    EXPECT_EQ(offMain, 0);
    EXPECT_EQ(MainThread::pending(), 0u);
}

// Work that posts more work from inside a drain waits for the next drain (the next frame), so a
// callback that re-posts itself cannot hold a frame for ever.
TEST_F(MainThreadTest, WorkPostedWhileDrainingWaitsForTheNextDrain) {
    int runs = 0;
    std::function<void()> again = [&] {
        if (++runs < 3) MainThread::Post(again);
    };
    MainThread::Post(again);
    for (int drain = 1; drain <= 3; ++drain) {
        MainThread::Drain();
        EXPECT_EQ(runs, drain);
        EXPECT_EQ(MainThread::pending(), drain < 3 ? 1u : 0u);
    }
}

// The dependency check's worker sleeps and posts while the frames go on: its answer arrives in a
// later frame, on the main thread, and the service's state changes only then.
TEST_F(MainThreadTest, DependencyCheckAnswersDuringRunningFrames) {
    Application app;
    SimulatedAppAnalytics service({DependencyStatus::Available, 20});
    const std::thread::id main = std::this_thread::get_id();
    std::thread::id heardOn;
    bool heard = false;
    DependencyStatus statusWhenHeard = DependencyStatus::Unknown;
    service.CheckAndFixDependencies([&](DependencyStatus) {
        heardOn = std::this_thread::get_id();
        statusWhenHeard = service.status();
        heard = true;
    });
    EXPECT_EQ(service.status(), DependencyStatus::Unknown);
    for (int frame = 0; frame < 2000 && !heard; ++frame) {
        EXPECT_EQ(service.status(), DependencyStatus::Unknown);
        app.Step(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(heard);
    EXPECT_EQ(heardOn, main);
    EXPECT_EQ(statusWhenHeard, DependencyStatus::Available);
}
