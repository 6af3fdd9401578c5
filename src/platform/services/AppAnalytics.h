#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

enum class DependencyStatus {
    Unknown,  // the check has not finished
    Available,
    Missing,
    UpdateRequired,
    Updating,
    Disabled,
    PermissionDenied,
    Invalid,
    Other,
};
const char* ToString(DependencyStatus status);  // "Available", "Missing", ...

struct AppAnalyticsParameter {
    std::string name;
    std::variant<std::string, int64_t, double> value;
};

// The general app-analytics service. Before use it checks (and tries to fix) what it depends on;
// the check ends on a worker thread and `done` is handed to the main thread, where it runs at the
// start of the next frame. Events logged while the status is not Available are dropped with a
// warning. Reached through AppAnalytics::current().
class AppAnalytics {
public:
    virtual ~AppAnalytics();
    static AppAnalytics* current() { return current_; }
    static void setCurrent(AppAnalytics* service) { current_ = service; }

    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    virtual DependencyStatus status() const = 0;
    virtual void LogEvent(const std::string& name,
                          const std::vector<AppAnalyticsParameter>& parameters) = 0;

private:
    static inline AppAnalytics* current_ = nullptr;
};
