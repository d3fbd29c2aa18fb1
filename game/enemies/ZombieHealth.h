#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class ParticleEffect;
}

class AudioManager;
class EnemyTracker;
class ZombieBase;

/// An enemy's health. It starts every life full (the maximum grows with the level index in Classic levels),
/// takes the damage of the robot's projectiles by the tag of the collider that touches it ("Bullet",
/// "Grenade", "Light Sabre", at the damage of the player's upgrade read once at level load), plays the impact
/// effect and a throttled hit sound on each damaging hit, and at zero reports the death to the level, makes the
/// enemy die and deactivates it after timeToFinishDeath.
class ZombieHealth : public engine::Component {
public:
    /// Kinds of hits.
    enum class DamageType : int {
        Bullet = 0,
        Grenade = 1,
        LitSabre = 2,
    };
    /// Health one hit of each kind removes.
    struct DamageAmounts {
        float bullet = 0.0f;
        float grenade = 0.0f;
        float litSabre = 0.0f;
    };

    /// Filled from the player's upgraded damage values on the first enable.
    DamageAmounts damageAmounts;
    /// Template setting: full health; in Classic levels the level's increase is added on top at every enable,
    /// always to the template's value. [> 0]
    int maxHealth = 100;
    /// Template setting: extra full health per level index, Classic levels only. [>= 0]
    float levelHealthIncrease = 0.0f;
    /// Template setting: played on every damaging hit (not owned; may be null).
    engine::ParticleEffect* impactParticleSystem = nullptr;
    /// Template setting: time from death to deactivation. [seconds of game time, >= 0]
    float timeToFinishDeath = 1.0f;
    /// The enemy's behaviour on the same object, fetched on the first enable.
    ZombieBase* zombieAgent = nullptr;
    /// The enemy's tracker on the same object, fetched on the first enable.
    EnemyTracker* enemyTracker = nullptr;
    /// The audio manager instance, fetched on the first enable (may be null).
    AudioManager* audioManager = nullptr;
    /// Current health; negative after an overkill.
    float currHealth = 0.0f;
    /// True from the enable until health reaches zero (independent of the behaviour's alive flag).
    bool isAlive = false;

    /// currHealth ÷ maxHealth, unclamped (negative after an overkill).
    float CurrHealthPercent() const { return static_cast<float>(currHealth) / static_cast<float>(maxHealth); }

    /// One hit of a kind (hits normally arrive through trigger contacts). Nothing once dead; a value outside the
    /// enumeration throws std::out_of_range naming "damageType".
    void TakeDamage(DamageType damageType);

    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine FinishDeath();

    bool firstEnable = true;
    /// The template's full health, kept from the first enable: the base of every raise.
    int templateMaxHealth_ = 0;
};
