#pragma once
#include <optional>
#include <string>

#include "sdk/Adverts.h"

namespace sdk {

/// The local rewarded advert: a full-screen overlay with a count-down and a skip button, shown over the game.
/// This is its state; the game's interface draws it from secondsLeft() and wires its skip button to Skip().
///
/// Showing → (duration elapsed: Finished | Skip(): Skipped) → ended, until TakeResult() returns it to idle.
class HouseAdvert {
  public:
    /// Starts showing for durationSeconds of real time. [> 0]
    void Begin(std::string placementId, float durationSeconds, bool testMode);
    /// Advances the count-down by seconds of real time; allocates nothing.
    void Update(float seconds);
    /// Ends the advert now as skipped (only while showing).
    void Skip();
    /// The result once ended, and back to idle; empty while showing or idle.
    std::optional<ShowResult> TakeResult();

    /// True while the overlay is up (showing, not yet ended).
    bool isShowing() const { return state_ == State::Showing; }
    /// Seconds of the count-down left. [0, duration]
    float secondsLeft() const { return remaining_; }
    /// Whole seconds to show on the count-down (rounded up, 0 at the end).
    int countdown() const;
    /// Length of the advert in seconds.
    float duration() const { return duration_; }
    /// Seconds shown so far.
    float elapsed() const { return duration_ - remaining_; }
    /// Placement being shown.
    const std::string& placementId() const { return placementId_; }
    /// True when a test advert is shown (the overlay says so).
    bool testMode() const { return testMode_; }

  private:
    enum class State { Idle, Showing, Ended };
    State state_ = State::Idle;
    ShowResult result_ = ShowResult::Failed;
    std::string placementId_;
    float duration_ = 0.0f;
    float remaining_ = 0.0f;
    bool testMode_ = false;
};

} // namespace sdk
