/*
 * Simulates a dependency check and writes app events to the analytics log once that check has come
 * out Available. CheckAndFixDependencies starts a worker that only sleeps and posts a main-thread
 * task, which joins the worker, stores the result in status_ and then calls the caller back.
 * LogEvent reads status_ and drops events under any other status, so a check has to complete
 * before events count.
 */
#include "platform/services/SimulatedAppAnalytics.h"

#include <chrono>

#include "platform/app/MainThread.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/services/AnalyticsLog.h"

namespace {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kHaveThreads = false;
#else
constexpr bool kHaveThreads = true;
#endif
}  // namespace

SimulatedAppAnalytics::SimulatedAppAnalytics(Settings settings, AnalyticsLog* log)
    : settings_(settings), log_(log), self_(std::make_shared<SimulatedAppAnalytics*>(this)) {}

// Joins first, since destroying a std::thread that is still joinable ends the program.
SimulatedAppAnalytics::~SimulatedAppAnalytics() {
    WaitForChecks();
    *self_ = nullptr;
}

void SimulatedAppAnalytics::WaitForChecks() {
    std::vector<std::thread> workers;
    {
        // The list is swapped out under the lock and joined outside it, so a long sleep does not
        // hold the mutex.
        std::lock_guard<std::mutex> lock(workersMutex_);
        workers.swap(workers_);
    }
    for (std::thread& worker : workers) worker.join();
}

void SimulatedAppAnalytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    if (log_) log_->Write(AnalyticsLog::Line("app", "check"));
    DependencyStatus result = settings_.result;
    std::weak_ptr<SimulatedAppAnalytics*> self = self_;
    // Runs on the main thread: the service records the outcome, then the caller hears of it.
    auto continuation = [self, result, done = std::move(done)] {
        if (auto alive = self.lock(); alive && *alive) {
            SimulatedAppAnalytics* service = *alive;
            // Set before `done` runs, so events logged from inside that callback already pass.
            service->status_ = result;
            if (service->log_)
                service->log_->Write(
                    AnalyticsLog::Line("app", "status").Set("status", ToString(result)));
        }
        // Called even when the service is gone; only the status and its log line are skipped then.
        if (done) done(result);
    };
    if (kHaveThreads) {
        int delay = settings_.checkMilliseconds;
        std::lock_guard<std::mutex> lock(workersMutex_);
        // The worker captures the delay alone and touches no member, so status_ needs no lock.
        workers_.emplace_back([delay] {
            if (delay > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        });
    }
    // The next frame waits for the check rather than taking it whenever the worker is done, so
    // that the events it lets through do not depend on how busy the machine is.
    MainThread::Post([self, continuation = std::move(continuation)] {
        if (auto alive = self.lock(); alive && *alive) (*alive)->WaitForChecks();
        continuation();
    });
}

void SimulatedAppAnalytics::LogEvent(const std::string& name,
                                     const std::vector<AppAnalyticsParameter>& parameters) {
    if (status_ != DependencyStatus::Available) {
        // Unknown, the status before any check, also lands here; the flag is never reset, so later
        // drops are silent.
        if (!warnedUnavailable_)
            Log::Warning(std::string("App analytics: dependencies ") + ToString(status_) +
                         "; events dropped");
        warnedUnavailable_ = true;
        return;
    }
    Json object = Json::Object();
    for (const AppAnalyticsParameter& p : parameters) {
        if (auto* s = std::get_if<std::string>(&p.value))
            object.Set(p.name, *s);
        else if (auto* i = std::get_if<int64_t>(&p.value))
            object.Set(p.name, static_cast<long long>(*i));
        else
            object.Set(p.name, std::get<double>(p.value));
    }
    if (log_)
        log_->Write(AnalyticsLog::Line("app", "event").Set("name", name).Set("parameters", object));
}
