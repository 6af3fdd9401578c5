#pragma once
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/json/Json.h"

// Where the services write what they receive: one JSON object per line, always beginning with
// "service" and "kind", then that call's fields:
//   {"service":"game","kind":"design","id":"Player:Money:level001","value":2000}
// Off until the program gives it a sink (a file for --analytics-log, a capture in tests).
// Safe to write from any thread.
class AnalyticsLog {
public:
    using Sink = std::function<void(const std::string& line)>;  // without the newline

    AnalyticsLog() = default;
    ~AnalyticsLog();
    AnalyticsLog(const AnalyticsLog&) = delete;
    AnalyticsLog& operator=(const AnalyticsLog&) = delete;

    static Json Line(std::string_view service, std::string_view kind);

    void SetSink(Sink sink);
    // Appends to `path`, flushing every line so that a crash loses nothing already written.
    // Returns false (with a log line) when the file cannot be opened.
    bool OpenFile(const std::string& path);
    void Close();
    bool enabled() const;

    void Write(const Json& line);

private:
    mutable std::mutex mutex_;
    Sink sink_;
    std::FILE* file_ = nullptr;  // stdio, not iostreams: a smaller web build
};
