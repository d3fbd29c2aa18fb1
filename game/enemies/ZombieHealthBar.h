#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/StaticReset.h"

class ZombieHealth;

/// Puts an enemy's health bar on screen. It is not an interface object of its own: while the enemy is active
/// the bar sits in the static list Active, and the level's one health-bar graphic (NewHealthBarCanvas or
/// ZombieHealthBarsCanvas) draws every listed bar each frame above its enemy. Needs a ZombieHealth on the same
/// object.
class ZombieHealthBar : public engine::Component {
  public:
    /// Most bars listed before the list has to grow (room is kept from the start so spawns never allocate).
    static constexpr int RESERVED_BARS = 256;

    /// The bars of every active enemy, in the order they were enabled. Changed only by enable and disable.
    static std::vector<ZombieHealthBar*> Active;

    /// Template setting: bar width, used by ZombieHealthBarsCanvas only. [canvas units, > 0]
    float healthBarWidth = 50.0f;
    /// Template setting: height of the bar's anchor above the enemy's position. [world units]
    float healthBarYOffset = 2.0f;
    /// Template setting: foreground colour, used by ZombieHealthBarsCanvas only. RGBA in [0, 1].
    engine::Vec4 healthBarColor{0.85f, 0.1f, 0.1f, 1.0f};
    /// The enemy's health on the same object, taken on every enable (not owned; null is a set-up error).
    ZombieHealth* zombieHealth = nullptr;

    /// The template settings.
    float HealthBarWidth() const { return healthBarWidth; }
    float HealthBarYOffset() const { return healthBarYOffset; }
    const engine::Vec4& HealthBarColor() const { return healthBarColor; }
    /// The bar's fill: current ÷ maximum health, unclamped (negative after an overkill); 0 without a health.
    float HealthPercentage() const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    static engine::StaticReset staticReset;
};
