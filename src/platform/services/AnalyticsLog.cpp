/*
 * Builds JSON lines and passes each to a replaceable sink under one mutex, which keeps lines from
 * different threads whole. A file sink only borrows the handle held in file_, so the two are
 * swapped together under the lock.
 */
#include "platform/services/AnalyticsLog.h"

#include "platform/log/Log.h"

Json AnalyticsLog::Line(std::string_view service, std::string_view kind) {
    Json line = Json::Object();
    line.Set("service", service).Set("kind", kind);
    return line;
}

AnalyticsLog::~AnalyticsLog() {
    if (file_) std::fclose(file_);
}

void AnalyticsLog::SetSink(Sink sink) {
    std::lock_guard<std::mutex> lock(mutex_);
    sink_ = std::move(sink);
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

bool AnalyticsLog::OpenFile(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (!file) {
        Log::Error("Analytics log: cannot open " + path + " for writing; analytics lines are off");
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    if (file_) std::fclose(file_);
    file_ = file;
    sink_ = [file](const std::string& line) {
        std::fwrite(line.data(), 1, line.size(), file);
        std::fputc('\n', file);
        std::fflush(file);
    };
    return true;
}

void AnalyticsLog::Close() { SetSink(nullptr); }

bool AnalyticsLog::enabled() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<bool>(sink_);
}

void AnalyticsLog::Write(const Json& line) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The sink runs with the mutex held, so it must not call back into this log. The line is
    // serialized only when a sink exists.
    if (sink_) sink_(line.Dump());
}
