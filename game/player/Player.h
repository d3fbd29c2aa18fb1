#pragma once
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/player/EmptyState.h"
#include "game/player/SBallMode.h"
#include "game/player/SBattleMode.h"
#include "game/player/SJoystickAim.h"
#include "game/player/SJump.h"
#include "game/player/SNoAim.h"
#include "game/player/SPlayerDeath.h"
#include "game/player/StateMachine.h"
#include "game/weapons/WeaponName.h"
#include "game/weapons/WeaponOwner.h"

namespace engine {
class Animator;
class Button;
class Collider;
class GameObject;
class Rigidbody;
class Transform;
} // namespace engine

class AudioManager;
class Weapon;

/// The controller of the player's robot: it owns the aiming and the action state machines and makes every
/// change between their states.
///
/// The robot waits as a still ball until the level's onStartGame, then stands up in battle form. Form switches
/// and jumps come from the named buttons "Toggle Ball Mode" and "Jump" (while alive) and from the on-screen
/// buttons given by SetUpPlayer. A jump turns the robot into a ball until its jump trigger, switched on half a
/// second after take-off, meets the "Ground"; it always lands in battle form. PlayerHealth calls Die.
class Player : public engine::Component, public WeaponOwner {
  public:
    /// The left and right spawn transforms of one weapon.
    struct WeaponSpawnPoint {
        /// The weapon these spawn points belong to.
        WeaponName weaponName = WeaponName::Blaster;
        /// Spawn point on the robot's left side (not owned).
        engine::Transform* leftSpawnPoint = nullptr;
        /// Spawn point on the robot's right side (not owned).
        engine::Transform* rightSpawnPoint = nullptr;
    };

    /// Run summary key: whether the robot is alive (false from its death on).
    static constexpr const char* ALIVE_KEY = "alive";

    /// Seconds of game time after take-off before the jump trigger is switched on.
    static constexpr float JUMP_COLLIDER_DELAY = 0.5f;
    /// How far below the robot's centre an obstacle's top counts as ground to land on. [units]
    static constexpr float STANDING_REACH = 1.0f;

    // ---- authored in the template ----
    /// The game-wide audio manager, taken on the first frame (may be null).
    AudioManager* audioManager = nullptr;
    /// The robot's animation controller (not owned).
    engine::Animator* animator = nullptr;
    /// Battle-form speed. [units per second, > 0]
    float normalMoveSpeed = 5.0f;
    /// Ball-form speed. [units per second, > 0]
    float ballMoveSpeed = 8.0f;
    /// Size of the upward impulse of a jump. [newton seconds, > 0]
    float jumpForce = 8.0f;
    /// The jump trigger: a trigger volume, disabled at rest, that detects the landing (not owned).
    engine::Collider* jumpCollider = nullptr;
    /// How far ahead of the robot the aiming reticle sits. [units, > 0]
    float reticleDistance = 3.0f;
    /// Extra downward acceleration of the ball and jump states. [units per second squared, >= 0]
    float gravity = 10.0f;
    /// Per weapon name, its left and right spawn transforms (read only by GetWeaponSpawnPoint).
    std::vector<WeaponSpawnPoint> weaponSpawnPoints;

    // ---- given by SetUpPlayer ----
    /// The level's aiming reticle (not owned).
    engine::Transform* reticle = nullptr;
    /// The level's on-screen controls, activated on the first frame (not owned).
    engine::GameObject* mobileControls = nullptr;

    // ---- taken on the first frame ----
    /// The robot's own rigid body.
    engine::Rigidbody* rb = nullptr;
    /// Every weapon component on the robot's root object, in component order.
    std::vector<Weapon*> weapons;

    /// True from Jump until the landing.
    bool isJumping = false;
    /// False until the level starts and again after Die.
    bool isAlive = false;

    /// Hands over the level's reticle and on-screen controls and listens to the form and jump buttons. Called by
    /// the assembly right after instantiating the robot, before its first frame. Null buttons are skipped. The
    /// buttons answer as the keys do: only while the robot is alive (not in the count-down, not after death).
    void SetUpPlayer(engine::Transform* reticleTransform, engine::GameObject* mobileControlsObject,
                     engine::Button* toggleBallButton, engine::Button* jumpButton);
    /// Switches between ball and battle form, with the transformation sound; nothing during a jump.
    void ToggleBallMode();
    /// Starts a jump from either form, with the jump sound; nothing during a jump.
    void Jump();
    /// Puts the robot into its death state (the aiming machine stops aiming).
    void Die();
    /// True while the robot is a ball, and during a jump; weapons hold fire meanwhile.
    bool IsBallMode() const override { return isBallMode_; }
    /// A copy of the first spawn-point entry of the weapon; throws std::invalid_argument with "Weapon is not
    /// implemented in player" when there is none.
    WeaponSpawnPoint GetWeaponSpawnPoint(WeaponName weaponName) const;

    /// The aiming machine (SNoAim, SJoystickAim, or EmptyState before the level starts).
    const States::StateMachine& aimingStateMachine() const { return aimingStateMachine_; }
    /// The action machine (SBallMode, SBattleMode, SJump, SPlayerDeath, or EmptyState before the start).
    const States::StateMachine& actionStateMachine() const { return actionStateMachine_; }
    /// The robot's states, for inspection; null before the first frame.
    const States::IState* noAimState() const { return Ptr(noAimState_); }
    const States::IState* joystickAimState() const { return Ptr(joystickAimState_); }
    const States::IState* emptyState() const { return Ptr(emptyState_); }
    const States::IState* battleModeState() const { return Ptr(battleModeState_); }
    const States::IState* ballModeState() const { return Ptr(ballModeState_); }
    const States::IState* jumpState() const { return Ptr(jumpState_); }
    const States::IState* playerDeathState() const { return Ptr(playerDeathState_); }

    void OnFirstFrame() override;
    void OnFrameStep() override;
    void OnPhysicsStep() override;
    void OnLateStep() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    template <class S> static const States::IState* Ptr(const std::optional<S>& s) { return s ? &*s : nullptr; }

    void StartGame();
    void OnToggleBallButton();
    void OnJumpButton();
    /// True when the robot rests on the top of this obstacle (not against its side).
    bool IsStandingOn(const engine::Collider& obstacle) const;
    void FinishJump();
    engine::Routine ActivateJumpCollider();

    bool isBallMode_ = false;
    States::StateMachine aimingStateMachine_;
    States::StateMachine actionStateMachine_;
    std::optional<States::Player::SNoAim> noAimState_;
    std::optional<States::Player::SJoystickAim> joystickAimState_;
    std::optional<States::EmptyState> emptyState_;
    std::optional<States::Player::SBattleMode> battleModeState_;
    std::optional<States::Player::SBallMode> ballModeState_;
    std::optional<States::Player::SJump> jumpState_;
    std::optional<States::Player::SPlayerDeath> playerDeathState_;
};
