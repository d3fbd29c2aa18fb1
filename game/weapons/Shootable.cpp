#include "game/weapons/Shootable.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "game/weapons/Weapon.h"

namespace Shootables {

void Shootable::OnCreate() { Initialize(); }

void Shootable::Shoot(Weapon& firingWeapon) {
    weapon = &firingWeapon;
    ++shotNumber_;
    weaponObjectId_ = firingWeapon.gameObject().instanceId();
    if (std::fabs(lifeTime) > 0.0001f) StartRoutine(StartLife());
}

engine::Routine Shootable::StartLife() {
    ExecuteShot();
    co_await engine::WaitSeconds{lifeTime};
    if (!gameObject().isDestroyed()) ReturnToWeapon();
}

void Shootable::ReturnToWeapon() {
    // Pools outlive their projectiles in play, but a weapon whose object has gone must not be called.
    if (!weapon || !engine().FindById(weaponObjectId_)) return;
    weapon->ShootableHit(*this);
}

} // namespace Shootables
