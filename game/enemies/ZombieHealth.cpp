/*
 * Runs one enemy's health from enable to deactivation. Each enable refills it, and the first also
 * caches the components and damage values that later hits use. A trigger contact is turned into a
 * damage kind by the collider's tag and passed to TakeDamage, which subtracts the amount and, at
 * zero or below, tells the tracker and the behaviour before starting FinishDeath. That routine
 * ends by deactivating the object, so a later enable starts a fresh life.
 */
#include "game/enemies/ZombieHealth.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleEffect.h"
#include "game/enemies/ZombieBase.h"
#include "game/levels/EnemyTracker.h"
#include "game/progress/PlayerData.h"
#include "game/shell/AudioManager.h"
#include "game/shell/GameManager.h"

void ZombieHealth::OnEnable() {
    isAlive = true;
    // A pooled enemy is enabled again at every spawn: the raise starts from the template's value each time, so
    // every enemy of a level is as tough as the level says, however often it came back.
    if (firstEnable) templateMaxHealth_ = maxHealth;
    maxHealth = templateMaxHealth_;
    const GameManager* gameManager = GameManager::instance;
    // The increase is cut to a whole number: 2.5 per level at index 3 adds 7, so a template value
    // of 100 gives 107 on every enable, not 114 on the second.
    if (gameManager && gameManager->CurrLevelType() == LevelType::Classic)
        maxHealth += static_cast<int>(levelHealthIncrease * static_cast<float>(gameManager->CurrLevelIndex()));
    currHealth = static_cast<float>(maxHealth);
    if (firstEnable) {
        zombieAgent = GetComponent<ZombieBase>();
        enemyTracker = GetComponent<EnemyTracker>();
        audioManager = AudioManager::instance;
        if (PlayerData* playerData = PlayerData::instance; playerData && playerData->hasData()) {
            damageAmounts.bullet = playerData->GetDamageValue(WeaponName::Blaster);
            damageAmounts.grenade = playerData->GetDamageValue(WeaponName::GrenadeLauncher);
            damageAmounts.litSabre = playerData->GetDamageValue(WeaponName::LitSabre);
        }
        // Cleared last, because both the template copy and the lookups above depend on it.
        firstEnable = false;
    }
}

void ZombieHealth::OnTriggerEnter(engine::Collider& other) {
    const engine::GameObject& object = other.gameObject();
    if (object.CompareTag("Bullet"))
        TakeDamage(DamageType::Bullet);
    else if (object.CompareTag("Grenade"))
        TakeDamage(DamageType::Grenade);
    else if (object.CompareTag("Light Sabre"))
        TakeDamage(DamageType::LitSabre);
}

void ZombieHealth::TakeDamage(DamageType damageType) {
    float amount = 0.0f;
    AudioManager::ZombieAudioType sound = AudioManager::ZombieAudioType::Bullet_Hit;
    switch (damageType) {
    case DamageType::Bullet:
        amount = damageAmounts.bullet;
        sound = AudioManager::ZombieAudioType::Bullet_Hit;
        break;
    case DamageType::Grenade:
        amount = damageAmounts.grenade;
        sound = AudioManager::ZombieAudioType::Grenade_Hit;
        break;
    case DamageType::LitSabre:
        amount = damageAmounts.litSabre;
        sound = AudioManager::ZombieAudioType::Sword_Hit;
        break;
    default:
        throw std::out_of_range("damageType");
    }
    // Contacts can still arrive while FinishDeath waits; this keeps the death from being reported
    // twice. The kind is checked earlier, so an invalid one throws even for a dead enemy.
    if (!isAlive) return;

    if (currHealth > 0.0f) {
        currHealth -= amount;
        if (impactParticleSystem) impactParticleSystem->Play();
        if (audioManager) audioManager->TryPlayZombieAudio(sound);
    }
    // Tested apart from the subtraction, so an enemy enabled with zero health still dies at its
    // first hit.
    if (currHealth <= 0.0f) {
        isAlive = false;
        if (enemyTracker) enemyTracker->EnemyDied();
        if (zombieAgent) zombieAgent->Die();
        StartRoutine(FinishDeath());
    }
}

engine::Routine ZombieHealth::FinishDeath() {
    if (audioManager) audioManager->TryPlayZombieAudio(AudioManager::ZombieAudioType::Death);
    co_await engine::WaitSeconds{timeToFinishDeath};
    gameObject().SetActive(false);
}
