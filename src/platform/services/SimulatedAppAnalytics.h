#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/services/AppAnalytics.h"

class AnalyticsLog;

struct SimulatedAppAnalyticsSettings {
    DependencyStatus result = DependencyStatus::Available;
    int checkMilliseconds = 0;
};

// The app-analytics service. The dependency check runs on a worker thread for `checkMilliseconds`
// and ends with `result`; its continuation runs on the main thread at the start of the following
// frame, which waits for the worker if it is still busy (builds without threads have no worker).
// Events:
//   {"service":"app","kind":"event","name":"ad_impression","parameters":{"level":4,"ad":"x"}}
class SimulatedAppAnalytics : public AppAnalytics {
public:
    using Settings = SimulatedAppAnalyticsSettings;

    explicit SimulatedAppAnalytics(Settings settings = {}, AnalyticsLog* log = nullptr);
    ~SimulatedAppAnalytics() override;

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    DependencyStatus status() const override { return status_; }
    void LogEvent(const std::string& name,
                  const std::vector<AppAnalyticsParameter>& parameters) override;

    // Blocks until every started check's worker has finished.
    void WaitForChecks();

private:
    Settings settings_;
    AnalyticsLog* log_;
    DependencyStatus status_ = DependencyStatus::Unknown;
    bool warnedUnavailable_ = false;
    // The continuation checks it, so that a service gone before the next frame is not touched.
    std::shared_ptr<SimulatedAppAnalytics*> self_;
    std::mutex workersMutex_;
    std::vector<std::thread> workers_;
};
