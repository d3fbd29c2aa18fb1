#pragma once
#include <string>
#include <utility>

namespace sdk {

/// Whether a call could be started. Calls that answer later report their result through their callback;
/// this only says that the request was accepted, and why not when it was refused.
class Outcome {
  public:
    /// The call was started.
    static Outcome Ok() { return Outcome(true, {}); }
    /// The call was refused, with a message for the log.
    static Outcome Error(std::string message) { return Outcome(false, std::move(message)); }

    /// True when the call was started.
    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    /// Why the call was refused (empty when it was started).
    const std::string& message() const { return message_; }

  private:
    Outcome(bool ok, std::string message) : ok_(ok), message_(std::move(message)) {}
    bool ok_;
    std::string message_;
};

} // namespace sdk
