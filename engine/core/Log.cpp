/*
 * Passes each line to standard error, if the console settings allow it, and then to the registered
 * sinks, with one mutex held throughout so that lines from several threads never interleave.
 * LogCapture is itself a sink, registered from construction to destruction. Since the mutex is not
 * recursive and stays locked while sinks run, a sink's Write must not log, nor add or remove
 * sinks.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<LogSink*> sinks;
    // Atomic because the two setters change these without taking the mutex.
    std::atomic<bool> console{true};
    std::atomic<int> consoleLevel{0};
};

LogState& State() {
    // Built on first use, so logging also works from the initializers of other static objects.
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Log: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    }
    return "";
}

} // namespace

void Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Relies on the enum order Log 0, Warning 1, Error 2: with a console level of 1, warnings and
    // errors print. Sinks get the line whatever these settings are.
    if (s.console.load() && static_cast<int>(level) >= s.consoleLevel.load()) {
        // The explicit length is needed because a string_view need not end in a null.
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    }
    for (LogSink* sink : s.sinks) sink->Write(level, text);
}

void Log(std::string_view text) { Write(LogLevel::Log, text); }
void LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
void LogError(std::string_view text) { Write(LogLevel::Error, text); }

void AddLogSink(LogSink* sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.push_back(sink);
}

void RemoveLogSink(LogSink* sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Drops every copy of the pointer, so a sink added twice is gone after one call; an unknown
    // sink changes nothing.
    s.sinks.erase(std::remove(s.sinks.begin(), s.sinks.end(), sink), s.sinks.end());
}

void SetConsoleLogging(bool on) { State().console.store(on); }
void SetConsoleLogLevel(LogLevel level) { State().consoleLevel.store(static_cast<int>(level)); }

LogCapture::LogCapture() { AddLogSink(this); }
LogCapture::~LogCapture() { RemoveLogSink(this); }

void LogCapture::Write(LogLevel level, std::string_view text) { entries_.push_back({level, std::string(text)}); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.level == level && e.text == text; });
}

int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.text == text; }));
}

int LogCapture::CountLevel(LogLevel level) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.level == level; }));
}

std::vector<std::string> LogCapture::Texts() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const Entry& e : entries_) out.push_back(e.text);
    return out;
}

} // namespace engine
