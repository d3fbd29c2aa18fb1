/*
 * Turns trigger contacts and melee calls into lost health points and shows the result on the
 * level's bar and text. Both routes end in TakeDamage, which picks amount and sound from the hit
 * kind, starts the flash, and on the killing hit tells Player to die. Projectile contacts first
 * pass IsNewHit, which remembers recent shots. The interface is handed over before the first
 * frame, because OnFirstFrame already draws to it.
 */
#include "game/player/PlayerHealth.h"

#include <stdexcept>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/player/Player.h"
#include "game/progress/PlayerData.h"
#include "game/shell/AudioManager.h"
#include "game/weapons/Shootable.h"

void PlayerHealth::SetUpPlayerHealth(engine::Image* healthBar, engine::Text* healthLabel) {
    healthBarImage = healthBar;
    healthText = healthLabel;
}

void PlayerHealth::OnFirstFrame() {
    player = GetComponent<Player>();
    if (PlayerData* data = PlayerData::instance; data && data->hasData()) {
        maxHealth = currHealth = data->GetHealthValue();
    } else {
        engine::LogError("PlayerHealth: no progress data, the authored health is used");
        // The authored maximum may differ from currHealth's own default, so the robot is set to
        // start full here too.
        currHealth = maxHealth;
    }
    audioManager = AudioManager::instance;
    UpdateHealthUI();
}

void PlayerHealth::TakeMeleeDamage() {
    if (isAlive) TakeDamage(DamageType::Melee);
}

void PlayerHealth::OnTriggerEnter(engine::Collider& other) {
    const engine::GameObject& source = other.gameObject();
    if (source.CompareTag("Zombie Bullet")) {
        if (IsNewHit(source)) TakeDamage(DamageType::Rocket);
    } else if (source.CompareTag("Zombie Missile")) {
        if (IsNewHit(source)) TakeDamage(DamageType::Missile);
    }
}

// Looks the shot up in a ring of the last 16 hits and records it if absent. A projectile fired
// again under a new shot number counts as a new hit.
bool PlayerHealth::IsNewHit(const engine::GameObject& source) {
    // The blast volume sits below the missile's root; the shot is counted on the projectile that carries it.
    const Shootables::Shootable* shot = source.GetComponentInParent<Shootables::Shootable>();
    // Without a Shootable there is no shot number to compare, so each contact counts.
    if (!shot) return true;
    for (const ShotHit& hit : recentHits_)
        if (hit.shot == shot && hit.number == shot->shotNumber()) return false;
    recentHits_[nextHit_] = ShotHit{shot, shot->shotNumber()};
    // After slot 15 the index wraps to 0 and the oldest entry is overwritten.
    nextHit_ = (nextHit_ + 1) % recentHits_.size();
    return true;
}

void PlayerHealth::TakeDamage(DamageType damageType) {
    if (!isAlive) return;
    int amount = 0;
    AudioManager::PlayerAudioType sound = AudioManager::PlayerAudioType::Melee_Hit;
    switch (damageType) {
    case DamageType::Missile:
        amount = damageData.zombieMissile;
        sound = AudioManager::PlayerAudioType::Missile_Hit;
        break;
    case DamageType::Rocket:
        amount = damageData.zombieBullet;
        sound = AudioManager::PlayerAudioType::Rocket_Hit;
        break;
    case DamageType::Melee:
        amount = damageData.zombieMelee;
        sound = AudioManager::PlayerAudioType::Melee_Hit;
        break;
    default:
        // Thrown before sound, health or flash are touched, so a bad value leaves the robot
        // unchanged.
        throw std::invalid_argument("damageType");
    }
    if (audioManager) audioManager->PlayPlayerAudio(sound);
    currHealth -= amount;
    StartRoutine(PlayFlashEffect());
    if (currHealth <= 0) {
        // Cleared before Die, so a further hit arriving during that call returns at once. With 10
        // points left, a missile's 20 gives -10, which is then raised to 0 for the display.
        isAlive = false;
        currHealth = 0;
        if (player) player->Die();
    }
    UpdateHealthUI();
}

void PlayerHealth::UpdateHealthUI() {
    // A template without health would divide by zero; it shows as empty.
    ShowHealth(maxHealth > 0 ? static_cast<float>(currHealth) / static_cast<float>(maxHealth) : 0.0f);
}

void PlayerHealth::RefillHealth() {
    currHealth = maxHealth;
    // Passes a full bar directly instead of dividing, so it is full even when maxHealth is 0.
    ShowHealth(1.0f);
}

// The fraction drives only the bar; the text reads currHealth and maxHealth, so callers update
// those first. At 80 of 100 the bar gets 0.8 and the text "80 | 100".
void PlayerHealth::ShowHealth(float fraction) {
    if (healthBarImage) {
        healthBarImage->SetFillAmount(fraction);
        healthBarImage->SetColor(healthGradient.Evaluate(fraction));
    }
    if (healthText) healthText->SetText(engine::Format::Int(currHealth) + " | " + engine::Format::Int(maxHealth));
}

engine::Routine PlayerHealth::PlayFlashEffect() {
    if (playerMaterial) playerMaterial->SetFloat(emissionPropertyName, flashEmission);
    co_await engine::WaitSeconds{flashTime};
    if (playerMaterial) playerMaterial->SetFloat(emissionPropertyName, defaultEmission);
}
