#pragma once
#include <functional>
#include <string>
#include <vector>

enum class LogLevel { Info, Warning, Error };

// Log lines go to one sink at a time: standard error by default, the browser console on the web,
// a capture in tests.
namespace Log {
using Sink = std::function<void(LogLevel, const std::string&)>;

void Info(const std::string& message);
void Warning(const std::string& message);
void Error(const std::string& message);
void Write(LogLevel level, const std::string& message);

// Replaces the sink; returns the previous one so that it can be restored.
Sink SetSink(Sink sink);
void SetMinimumLevel(LogLevel level);
}  // namespace Log

// Collects every line written while it lives; restores the previous sink when it goes.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    bool Contains(const std::string& fragment) const;
    bool Contains(LogLevel level, const std::string& fragment) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    Log::Sink previous_;
};
