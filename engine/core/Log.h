// Logging with three levels to stderr, capturable so tests can assert which line was written.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
};

namespace Log {
void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
void Write(LogLevel level, std::string_view message);

// Sets the lowest level that reaches stderr (captures always see everything).
void SetMinimumLevel(LogLevel level);

// Runs `work` holding back the lines it writes on this thread and answers them: work done on a
// worker reports through Replay on the main thread, in order, when its result is taken over.
std::vector<LogEntry> Collect(const std::function<void()>& work);
void Replay(const std::vector<LogEntry>& entries);
}  // namespace Log

// Collects every log line written while it lives; lines still reach stderr unless silenced.
// Captures nest: each live capture sees every line.
class LogCapture {
public:
    explicit LogCapture(bool silenceStderr = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& entries() const { return entries_; }
    // True when some line of that level contains the text.
    bool Contains(std::string_view text, LogLevel level) const;
    bool Contains(std::string_view text) const;
    size_t Count(LogLevel level) const;
    void Clear() { entries_.clear(); }

private:
    friend void Log::Write(LogLevel, std::string_view);
    std::vector<LogEntry> entries_;
    bool silence_;
};

}  // namespace engine
