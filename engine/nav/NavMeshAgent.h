#pragma once
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

namespace engine {

class NavWorld;

/// Moves its object over the world's navigation mesh as a member of the crowd: paths to a destination, steers
/// around obstacles and other agents, and writes the object's world position (and heading) every frame.
///
/// Agents move in the NavWorld's update, after the timed routines and before the late steps, on game time:
/// nothing moves while the time scale is 0. Enabling joins the crowd at the object's position (once the mesh is
/// built); disabling leaves it and forgets the destination. If something else moves the object a little (physics),
/// the agent follows along the mesh; a large jump re-places it. Settings may change at any time.
class NavMeshAgent : public Component {
  public:
    NavMeshAgent() = default;
    ~NavMeshAgent() override;

    /// Top speed. [>= 0] [wu/s]
    float speed() const { return speed_; }
    void SetSpeed(float value);
    /// How quickly it reaches its speed and brakes. [>= 0] [wu/s²]
    float acceleration() const { return acceleration_; }
    void SetAcceleration(float value);
    /// How fast it turns its object toward the direction it moves (0: never turns it). [>= 0] [degrees/s]
    float angularSpeed() const { return angularSpeed_; }
    void SetAngularSpeed(float value);
    /// It halts once the path left is this short, and sets off again when it grows. [>= 0] [wu]
    float stoppingDistance() const { return stoppingDistance_; }
    void SetStoppingDistance(float value);
    /// Radius used to keep clear of other agents. [> 0] [wu]
    float radius() const { return radius_; }
    void SetRadius(float value);
    /// Height of the agent. [> 0] [wu]
    float height() const { return height_; }
    void SetHeight(float value);
    /// Height of the object's origin above the mesh surface. [wu]
    float baseOffset() const { return baseOffset_; }
    void SetBaseOffset(float value);
    /// Whether it steers to avoid other agents (separation and avoidance).
    bool obstacleAvoidance() const { return obstacleAvoidance_; }
    void SetObstacleAvoidance(bool value);
    /// Whether it writes its object's position, and turns its object toward its motion.
    bool updatePosition = true;
    bool updateRotation = true;

    /// Stopped: it keeps its destination and path but does not move (its velocity is zero at once).
    bool isStopped() const { return isStopped_; }
    void SetStopped(bool stopped);
    /// Heads for a world point (the nearest point of the mesh to it). Returns false, and reports once, when the
    /// agent is disabled or off the mesh or the point is far from the mesh. A destination set before the mesh is
    /// built is kept and followed once the agent joins.
    bool SetDestination(const Vec3& target);
    /// Forgets the destination; the agent brakes to a halt.
    void ResetPath();
    /// The destination asked for last (valid while hasDestination).
    Vec3 destination() const { return destination_; }
    bool hasDestination() const { return hasDestination_; }
    /// A path to the destination is known (it may end short of an unreachable destination).
    bool hasPath() const;
    /// The path is still being searched.
    bool pathPending() const;
    /// Length of the path left to the destination (straight-line while the path is pending; 0 without one). [wu]
    float remainingDistance() const;
    /// Current velocity. [wu/s]
    Vec3 velocity() const;
    /// Velocity it would like to have, before avoidance and acceleration limits. [wu/s]
    Vec3 desiredVelocity() const;
    /// Moves the agent, and its object, to the nearest mesh point to position at once; keeps the destination.
    /// Returns false when there is no mesh point near it.
    bool Warp(const Vec3& position);
    /// In the crowd, placed on the mesh.
    bool isOnNavMesh() const { return crowdIndex_ >= 0; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class NavWorld;

    void Changed();

    float speed_ = 3.5f;
    float acceleration_ = 8.0f;
    float angularSpeed_ = 120.0f;
    float stoppingDistance_ = 0.0f;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    float baseOffset_ = 0.0f;
    bool obstacleAvoidance_ = true;
    bool isStopped_ = false;
    bool hasDestination_ = false;
    Vec3 destination_{0.0f};

    // Crowd membership, kept by NavWorld.
    NavWorld* nav_ = nullptr;
    int crowdIndex_ = -1;
    Vec3 lastWritten_{0.0f};
    bool arrived_ = false;
    bool halted_ = false;
    bool reportedOffMesh_ = false;
    bool reportedInactive_ = false;
};

} // namespace engine
