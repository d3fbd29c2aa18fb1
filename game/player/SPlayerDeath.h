#pragma once
#include <vector>

#include "engine/anim/NameHash.h"
#include "game/player/IState.h"

namespace engine {
class Animator;
class Rigidbody;
} // namespace engine

class LevelManagerBase;
class Weapon;

namespace States::Player {

/// The robot's death: on entry it freezes, takes part in no more collisions or trigger contacts, plays its
/// death animation, silences its weapons and tells the level that the player died.
class SPlayerDeath final : public IState {
  public:
    /// A state for the robot; the level manager is looked up now, on the object tagged "Level Manager".
    SPlayerDeath(engine::Rigidbody* rb, engine::Animator* animator, const std::vector<Weapon*>& weapons);

    void Enter() override;
    void ExecuteUpdate() override {}
    void ExecuteFixedUpdate() override {}
    void ExecuteLateUpdate() override {}
    void Exit() override {}

    /// The level's manager, or null when the scene has none.
    LevelManagerBase* levelManager = nullptr;
    /// The robot's rigid body.
    engine::Rigidbody* rb;
    /// The robot's animation controller.
    engine::Animator* animator;
    /// The robot's weapon components.
    const std::vector<Weapon*>* weapons;

    static constexpr int DEATH = engine::NameHash("Death");
};

} // namespace States::Player
