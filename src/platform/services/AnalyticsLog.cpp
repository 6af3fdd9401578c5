#include "platform/services/AnalyticsLog.h"

#include "platform/log/Log.h"

Json AnalyticsLog::Line(std::string_view service, std::string_view kind) {
    Json line = Json::Object();
    line.Set("service", service).Set("kind", kind);
    return line;
}

void AnalyticsLog::SetSink(Sink sink) {
    std::lock_guard<std::mutex> lock(mutex_);
    file_.reset();
    sink_ = std::move(sink);
}

bool AnalyticsLog::OpenFile(const std::string& path) {
    auto file = std::make_unique<std::ofstream>(path, std::ios::app | std::ios::binary);
    if (!*file) {
        Log::Error("Analytics log: cannot open " + path + " for writing; analytics lines are off");
        return false;
    }
    std::ofstream* raw = file.get();
    std::lock_guard<std::mutex> lock(mutex_);
    file_ = std::move(file);
    sink_ = [raw](const std::string& line) { *raw << line << '\n' << std::flush; };
    return true;
}

void AnalyticsLog::Close() { SetSink(nullptr); }

bool AnalyticsLog::enabled() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<bool>(sink_);
}

void AnalyticsLog::Write(const Json& line) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (sink_) sink_(line.Dump());
}
