#pragma once
#include <csignal>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

#include <nlohmann/json.hpp>

namespace voltrun::e2e {

/// The outcome of one run of the program.
struct RunResult {
    int exitCode = -1;
    std::string out;          ///< Standard output.
    std::string err;          ///< Standard error (the log).
    nlohmann::json summary;   ///< The last JSON line of the output, or null.
};

/// Changes to the program's environment: a value sets the variable, no value removes it.
using EnvChanges = std::map<std::string, std::optional<std::string>>;

/// Runs the voltrun program with args (no shell), capturing its output.
RunResult RunProgram(const std::vector<std::string>& args, const EnvChanges& env = {});

/// Runs the voltrun program with args and kills it with SIGKILL (no quit handler, no chance to save) as soon
/// as a line of its log starts with linePrefix. The result's err holds the log up to that line; the exit code
/// is 128 + SIGKILL when the line came, the program's own otherwise.
/// With an empty linePrefix the program runs to its end. `before`, when given, runs in the child just before the
/// program starts; the log goes through a pipe, so it is read whatever the child may write to files.
RunResult RunProgramUntilLine(const std::vector<std::string>& args, const std::string& linePrefix,
                              void (*before)() = nullptr);

/// Runs the voltrun program with args and env; `before`, when given, runs in the child just before the program
/// starts.
RunResult RunProgramWith(const std::vector<std::string>& args, void (*before)(), const EnvChanges& env = {});

/// A fresh temporary folder removed when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// A run of the voltrun program with args that the test watches while it goes: its log is read as it is written.
/// A run still going when the object goes is killed.
class LiveRun {
public:
    explicit LiveRun(const std::vector<std::string>& args);
    ~LiveRun();
    LiveRun(const LiveRun&) = delete;
    LiveRun& operator=(const LiveRun&) = delete;
    /// Reads the log until text has appeared (true) or the program ended or seconds passed (false).
    bool WaitFor(const std::string& text, double seconds = 60.0);
    /// The log read so far.
    const std::string& log() const { return log_; }
    /// Lets the program run to its end.
    RunResult Finish();
    /// Asks the program to stop with signal (SIGTERM as a desktop session or service manager does, SIGINT as a
    /// terminal's Ctrl+C does) and lets it quit.
    RunResult Stop(int signal = SIGTERM);

private:
    // False at the end of the log.
    bool ReadSome(int waitMs);

    TempDir out_;
    std::filesystem::path outFile_;
    pid_t pid_ = -1;
    int err_ = -1;
    std::string log_;
};

} // namespace voltrun::e2e
