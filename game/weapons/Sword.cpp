/*
 * Draws and sheathes the player's blade to match the robot's form. Each frame step compares ball
 * mode with isFiring: Fire takes a blade from the pool and attaches it to the spawn point, and
 * StopFiring hands it back. isFiring changes only when a blade was really drawn or put away, so
 * each change of form is handled once.
 */
#include "game/weapons/Sword.h"

#include "engine/core/GameObject.h"
#include "game/shell/AudioManager.h"
#include "game/weapons/Shootable.h"
#include "game/weapons/WeaponOwner.h"

void Sword::OnFrameStep() {
    if (!isAlive || !isPlayer || !player) return;
    const bool ballMode = player->IsBallMode();
    if (!ballMode && !isFiring) {
        Fire();
    } else if (ballMode) {
        if (!isFiring) return;
        StopFiring();
    }
    if (isFiring && swordGO) swordGO->transform().SetLocalScale(engine::Vec3(1.0f));
}

void Sword::Fire() {
    Shootables::Shootable* blade = GetNextShootable();
    if (!blade || !spawnPoint) {
        // No blade to draw (or nowhere to hold it): stay sheathed and try again on a later frame.
        if (blade) ShootableHit(*blade);
        return;
    }
    if (isPlayer && audioManager) audioManager->PlayPlayerAudio(AudioManager::PlayerAudioType::Sword_Sheathe);

    swordShootable = blade;
    swordGO = &blade->gameObject();
    swordGO->transform().SetPositionAndRotation(spawnPoint->position(), spawnPoint->rotation());
    swordGO->transform().SetParent(spawnPoint, true);
    swordGO->SetActive(true);
    blade->Shoot(*this);
    isFiring = true;
}

void Sword::StopFiring() {
    if (isPlayer && audioManager) audioManager->PlayPlayerAudio(AudioManager::PlayerAudioType::Sword_Sheathe);
    // swordShootable and swordGO still point at the blade after its return, so isFiring, not these
    // pointers, tells whether it is out.
    if (swordShootable) ShootableHit(*swordShootable);
    isFiring = false;
}
