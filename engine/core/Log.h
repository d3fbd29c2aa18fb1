#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Severity of a log line. The game's texts are compared exactly, so the level never changes the text.
enum class LogLevel { Log, Warning, Error };

/// Receives every log line. Sinks are called on the thread that logs.
class LogSink {
public:
    virtual ~LogSink() = default;
    /// Called once per line, with the exact text the caller gave.
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

/// Writes a line at the "log" level.
void Log(std::string_view text);
/// Writes a line at the "warning" level.
void LogWarning(std::string_view text);
/// Writes a line at the "error" level.
void LogError(std::string_view text);
/// Writes a line at the given level.
void Write(LogLevel level, std::string_view text);

/// Adds a sink; the caller keeps ownership and must remove it before destroying it.
void AddLogSink(LogSink* sink);
/// Removes a sink added with AddLogSink.
void RemoveLogSink(LogSink* sink);
/// Turns the standard-error sink on or off (on by default).
void SetConsoleLogging(bool on);
/// Lowest level the standard-error sink prints (Log by default).
void SetConsoleLogLevel(LogLevel level);

/// A sink that records every line while it exists; tests compare the texts exactly.
class LogCapture : public LogSink {
public:
    struct Entry {
        LogLevel level;
        std::string text;
    };
    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(LogLevel level, std::string_view text) override;
    /// Every line recorded so far, in order.
    const std::vector<Entry>& entries() const { return entries_; }
    /// True when some line equals text exactly.
    bool Contains(std::string_view text) const;
    /// True when some line at the given level equals text exactly.
    bool Contains(LogLevel level, std::string_view text) const;
    /// Number of lines equal to text.
    int Count(std::string_view text) const;
    /// Number of lines at the given level.
    int CountLevel(LogLevel level) const;
    /// Texts of every line, in order.
    std::vector<std::string> Texts() const;
    /// Forgets what was recorded.
    void Clear() { entries_.clear(); }

private:
    std::vector<Entry> entries_;
};

} // namespace engine
