/*
 * Hands each log line to the live captures and then to stderr, unless a capture silences it or its
 * level is below the minimum. During Collect a line goes no further than a list belonging to the
 * calling thread, and reaches captures and stderr only when Replay passes it through Write again.
 * One mutex guards the list of captures and the appending to them; the held-back list needs none.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <utility>

namespace engine {
namespace {
// Built on first use, so a capture made during static initialisation already finds the list.
std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}
// Lines may come from worker threads (a picture decoded in the background) as well.
std::mutex& LogMutex() {
    static std::mutex mutex;
    return mutex;
}
LogLevel g_minimumLevel = LogLevel::Info;
// Null means that lines go straight out. Otherwise it points at a local of the running Collect, so
// it must not outlast that call.
thread_local std::vector<LogEntry>* t_heldBack = nullptr;

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

namespace Log {
void Write(LogLevel level, std::string_view message) {
    // Held-back lines skip the level check; the minimum and the captures in force at Replay
    // decide.
    if (t_heldBack) {
        t_heldBack->push_back({level, std::string(message)});
        return;
    }
    std::lock_guard lock(LogMutex());
    // One silencing capture is enough to keep the line off stderr, but the loop goes on so that
    // the others still receive it.
    bool silenced = false;
    for (LogCapture* capture : Captures()) {
        capture->entries_.push_back({level, std::string(message)});
        silenced = silenced || capture->silence_;
    }
    if (!silenced && level >= g_minimumLevel) {
        // A string_view need not end in a zero byte, so the length is passed along.
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
    }
}
void Info(std::string_view message) { Write(LogLevel::Info, message); }
void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Error(std::string_view message) { Write(LogLevel::Error, message); }
void SetMinimumLevel(LogLevel level) { g_minimumLevel = level; }

std::vector<LogEntry> Collect(const std::function<void()>& work) {
    std::vector<LogEntry> lines;
    // Remembering the outer list lets calls nest: inner lines go to the inner list alone, and
    // reach the outer one only if replayed there.
    std::vector<LogEntry>* outer = std::exchange(t_heldBack, &lines);
    try {
        work();
    } catch (...) {
        // The list is about to be destroyed, so the pointer must be put back before the exception
        // leaves. The lines gathered so far are lost with it.
        t_heldBack = outer;
        throw;
    }
    t_heldBack = outer;
    return lines;
}

void Replay(const std::vector<LogEntry>& entries) {
    for (const LogEntry& entry : entries) Write(entry.level, entry.message);
}
}  // namespace Log

LogCapture::LogCapture(bool silenceStderr) : silence_(silenceStderr) {
    std::lock_guard lock(LogMutex());
    // The list holds this object's address, which is why a capture cannot be copied and must take
    // itself out on destruction.
    Captures().push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(LogMutex());
    auto& captures = Captures();
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

// The match is case-sensitive, and an empty text matches any entry of the level.
bool LogCapture::Contains(std::string_view text, LogLevel level) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && e.message.find(text) != std::string::npos;
    });
}

bool LogCapture::Contains(std::string_view text) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.message.find(text) != std::string::npos; });
}

size_t LogCapture::Count(LogLevel level) const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.level == level; }));
}

}  // namespace engine
