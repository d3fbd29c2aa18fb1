#include "game/enemies/ZombieHealthBar.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/enemies/ZombieHealth.h"

namespace {
std::vector<ZombieHealthBar*> ReservedList() {
    std::vector<ZombieHealthBar*> list;
    list.reserve(ZombieHealthBar::RESERVED_BARS);
    return list;
}
} // namespace

std::vector<ZombieHealthBar*> ZombieHealthBar::Active = ReservedList();

// clear() keeps the reserved room, so a new world starts empty without giving it back.
engine::StaticReset ZombieHealthBar::staticReset([] { Active.clear(); });

float ZombieHealthBar::HealthPercentage() const {
    if (!zombieHealth || zombieHealth->maxHealth == 0) return 0.0f;
    return zombieHealth->currHealth / static_cast<float>(zombieHealth->maxHealth);
}

void ZombieHealthBar::OnEnable() {
    zombieHealth = GetComponent<ZombieHealth>();
    if (!zombieHealth) engine::LogError("ZombieHealthBar on " + gameObject().name() + " has no ZombieHealth");
    if (std::find(Active.begin(), Active.end(), this) == Active.end()) Active.push_back(this);
}

void ZombieHealthBar::OnDisable() {
    // Erasing keeps the others in enable order, which is the order the graphics draw them in.
    if (auto it = std::find(Active.begin(), Active.end(), this); it != Active.end()) Active.erase(it);
}
