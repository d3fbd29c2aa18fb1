/*
 * Keeps an agent's settings and destination and passes whatever needs the mesh to the NavWorld it
 * is registered with. Enabling registers it, which sets nav_; from then on the setters that matter
 * to the crowd push their values through Changed. Without a world those setters just store, and
 * the path and velocity queries answer false or zero.
 */
#include "engine/nav/NavMeshAgent.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/nav/NavWorld.h"

namespace engine {
namespace {
// Setters pass the current value as fallback, so a bad argument changes nothing: SetSpeed(-1) at
// 3.5 keeps 3.5.
float NonNegative(float v, float fallback) { return std::isfinite(v) && v >= 0.0f ? v : fallback; }
float Positive(float v, float fallback) { return std::isfinite(v) && v > 0.0f ? v : fallback; }
} // namespace

// The world lists agents by raw pointer, so the entry must go before the object does. A world
// destroyed first has already set nav_ to null.
NavMeshAgent::~NavMeshAgent() {
    if (nav_) nav_->RemoveAgent(*this);
}

void NavMeshAgent::Changed() {
    if (nav_) nav_->Refresh(*this);
}

void NavMeshAgent::SetSpeed(float value) {
    speed_ = NonNegative(value, speed_);
    Changed();
}

void NavMeshAgent::SetAcceleration(float value) {
    acceleration_ = NonNegative(value, acceleration_);
    Changed();
}

// No Changed call is needed here or for the stopping distance: NavWorld reads both from the agent
// each frame and the crowd never holds them.
void NavMeshAgent::SetAngularSpeed(float value) { angularSpeed_ = NonNegative(value, angularSpeed_); }

void NavMeshAgent::SetStoppingDistance(float value) { stoppingDistance_ = NonNegative(value, stoppingDistance_); }

void NavMeshAgent::SetRadius(float value) {
    radius_ = Positive(value, radius_);
    Changed();
}

void NavMeshAgent::SetHeight(float value) {
    height_ = Positive(value, height_);
    Changed();
}

void NavMeshAgent::SetBaseOffset(float value) {
    if (std::isfinite(value)) baseOffset_ = value;
}

void NavMeshAgent::SetObstacleAvoidance(bool value) {
    obstacleAvoidance_ = value;
    Changed();
}

void NavMeshAgent::SetStopped(bool stopped) {
    isStopped_ = stopped;
    Changed();
}

bool NavMeshAgent::SetDestination(const Vec3& target) {
    if (!std::isfinite(target.x) || !std::isfinite(target.y) || !std::isfinite(target.z)) return false;
    if (!nav_) {
        if (!reportedInactive_)
            LogError("\"SetDestination\" can only be called on an active agent that has been placed on a NavMesh.");
        reportedInactive_ = true;
        return false;
    }
    // The same point again (a follower re-aiming at a target that stands still) keeps the current path.
    if (hasDestination_ && crowdIndex_ >= 0 && glm::length(target - destination_) < 1e-3f) return true;
    // Stored before the request is made, so a request that fails for want of a mesh is repeated
    // when the agent joins the crowd.
    destination_ = target;
    hasDestination_ = true;
    return nav_->RequestDestination(*this);
}

void NavMeshAgent::ResetPath() {
    hasDestination_ = false;
    if (nav_) nav_->ClearDestination(*this);
}

bool NavMeshAgent::hasPath() const { return nav_ && nav_->HasPath(*this); }

bool NavMeshAgent::pathPending() const { return nav_ && nav_->PathPending(*this); }

float NavMeshAgent::remainingDistance() const {
    if (!hasDestination_) return 0.0f;
    return nav_ ? nav_->RemainingDistance(*this) : glm::length(destination_ - transform().position());
}

Vec3 NavMeshAgent::velocity() const { return nav_ ? nav_->Velocity(*this, false) : Vec3(0.0f); }

Vec3 NavMeshAgent::desiredVelocity() const { return nav_ ? nav_->Velocity(*this, true) : Vec3(0.0f); }

bool NavMeshAgent::Warp(const Vec3& position) {
    if (!nav_ || !std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) return false;
    return nav_->Warp(*this, position);
}

void NavMeshAgent::OnEnable() {
    reportedInactive_ = false;
    if (NavWorld* nav = engine().GetModule<NavWorld>()) nav->AddAgent(*this);
}

// RemoveAgent also clears nav_, so a later destructor does not unregister a second time.
void NavMeshAgent::OnDisable() {
    hasDestination_ = false;
    if (nav_) nav_->RemoveAgent(*this);
}

} // namespace engine
