/*
 * Collects work from any thread under one mutex and runs it in posting order when Drain is called.
 */
#include "platform/app/MainThread.h"

#include <mutex>
#include <vector>

namespace {
std::mutex mutex;
std::vector<std::function<void()>> queue;
}  // namespace

namespace MainThread {
void Post(std::function<void()> work) {
    std::lock_guard<std::mutex> lock(mutex);
    queue.push_back(std::move(work));
}

void Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Swapped out so that work runs unlocked; anything it posts waits for the next Drain.
        batch.swap(queue);
    }
    for (auto& work : batch) work();
}

size_t pending() {
    std::lock_guard<std::mutex> lock(mutex);
    return queue.size();
}
}  // namespace MainThread
