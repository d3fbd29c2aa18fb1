/*
 * Runs the count-down of one advert: Begin starts it, Update or Skip ends it with a result, and
 * TakeResult hands that result out once and makes the state idle again.
 */
#include "sdk/HouseAdvert.h"

#include <cmath>

namespace sdk {

void HouseAdvert::Begin(std::string placementId, float durationSeconds, bool testMode) {
    placementId_ = std::move(placementId);
    // A NaN, infinite or non-positive length becomes a millisecond, so the count-down can still
    // end.
    duration_ = std::isfinite(durationSeconds) && durationSeconds > 0.0f ? durationSeconds : 0.001f;
    remaining_ = duration_;
    testMode_ = testMode;
    state_ = State::Showing;
}

void HouseAdvert::Update(float seconds) {
    if (state_ != State::Showing || !(seconds > 0.0f)) return;
    remaining_ -= seconds;
    if (remaining_ <= 1e-6f) {
        remaining_ = 0.0f;
        result_ = ShowResult::Finished;
        state_ = State::Ended;
    }
}

void HouseAdvert::Skip() {
    if (state_ != State::Showing) return;
    result_ = ShowResult::Skipped;
    state_ = State::Ended;
}

std::optional<ShowResult> HouseAdvert::TakeResult() {
    if (state_ != State::Ended) return std::nullopt;
    state_ = State::Idle;
    return result_;
}

// The small subtraction keeps float residue from rounding up: 3.00005 shows 3, not 4.
int HouseAdvert::countdown() const { return remaining_ > 0.0f ? static_cast<int>(std::ceil(remaining_ - 1e-4f)) : 0; }

} // namespace sdk
