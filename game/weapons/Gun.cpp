/*
 * Fires by itself: each frame step calls Fire while canShoot is set, Fire launches one projectile
 * from the pool, and a timed routine holds canShoot false until the delay is over. Both wait
 * routines share that one flag.
 */
#include "game/weapons/Gun.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/RunInfo.h"
#include "engine/render/ParticleEffect.h"
#include "game/shell/AudioManager.h"
#include "game/weapons/Shootable.h"
#include "game/weapons/WeaponOwner.h"

void Gun::OnFrameStep() {
    if (!isAlive) return;
    // Only the firing is held back; a running delay still counts down, so a ready gun fires on the
    // first frame out of ball mode.
    if (isPlayer && player && player->IsBallMode()) return;
    if (canShoot) Fire();
}

void Gun::Fire() {
    Shootables::Shootable* shootable = GetNextShootable();
    if (!shootable || !spawnPoint) {
        // Every projectile is still out (or there is nowhere to fire from): try again on a later frame.
        if (shootable) ShootableHit(*shootable);
        return;
    }

    // A player gun with canPlayAudio set but no audioManager stays silent; it does not fall back
    // to audioSource.
    if (isPlayer && canPlayAudio) {
        if (audioManager) {
            if (weaponName == WeaponName::Blaster)
                audioManager->PlayPlayerAudio(AudioManager::PlayerAudioType::Blaster_Shot);
            else if (weaponName == WeaponName::GrenadeLauncher)
                audioManager->PlayPlayerAudio(AudioManager::PlayerAudioType::Grenade_Shot);
        }
    } else if (audioSource) {
        audioSource->Play();
    }
    if (shotParticleSystem) shotParticleSystem->Play();

    engine::GameObject& object = shootable->gameObject();
    // Placed before it is activated, so it does not appear at its old pose, then detached so that
    // it stops following the gun.
    object.transform().SetPositionAndRotation(spawnPoint->position(), spawnPoint->rotation());
    object.SetActive(true);
    object.transform().SetParent(nullptr);
    shootable->Shoot(*this);
    if (isPlayer) engine::RunInfo::AddCount(SHOTS_KEY, 1);
    StartRoutine(WaitForNextShot());
}

void Gun::ActivateWeapon() {
    isAlive = true;
    // A player's gun skips the wait and keeps canShoot as it stands.
    if (!isPlayer) StartRoutine(WaitToStartShooting());
}

engine::Routine Gun::WaitForNextShot() {
    canShoot = false;
    co_await engine::WaitSeconds{fireDelay};
    canShoot = true;
}

engine::Routine Gun::WaitToStartShooting() {
    canShoot = false;
    co_await engine::WaitSeconds{engine().random().Range(0.0f, fireDelay)};
    canShoot = true;
}
