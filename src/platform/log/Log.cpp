/*
 * Filters log lines by level and passes the rest to a single replaceable sink, standard error at
 * first. Info, Warning and Error all go through Write, so the minimum level also limits what a
 * LogCapture sees. A capture swaps itself in as the sink and puts the former one back when
 * destroyed.
 */
#include "platform/log/Log.h"

#include <cstdio>

namespace {
void StderrSink(LogLevel level, const std::string& message) {
    const char* prefix = level == LogLevel::Error     ? "error: "
                         : level == LogLevel::Warning ? "warning: "
                                                      : "";
    std::string line = prefix + message + '\n';  // one write, so lines of two threads never mix
    std::fwrite(line.data(), 1, line.size(), stderr);
}
// A local static is built on first use, so logging works even while other globals are still being
// constructed.
Log::Sink& CurrentSink() {
    static Log::Sink sink = StderrSink;
    return sink;
}
LogLevel minimumLevel = LogLevel::Info;
}  // namespace

namespace Log {
void Write(LogLevel level, const std::string& message) {
    if (level < minimumLevel) return;
    // An empty sink is allowed and drops the line; calling an empty std::function would throw.
    if (CurrentSink()) CurrentSink()(level, message);
}
void Info(const std::string& message) { Write(LogLevel::Info, message); }
void Warning(const std::string& message) { Write(LogLevel::Warning, message); }
void Error(const std::string& message) { Write(LogLevel::Error, message); }
Sink SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}
void SetMinimumLevel(LogLevel level) { minimumLevel = level; }
}  // namespace Log

LogCapture::LogCapture() {
    // The sink holds `this`, so the capture has to stay at one address while installed.
    previous_ = Log::SetSink([this](LogLevel level, const std::string& text) {
        lines_.push_back({level, text});
    });
}
// Nested captures must end in reverse order, since each restores the sink it found.
LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }
bool LogCapture::Contains(const std::string& fragment) const {
    for (const auto& line : lines_)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}
bool LogCapture::Contains(LogLevel level, const std::string& fragment) const {
    for (const auto& line : lines_)
        if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
    return false;
}
