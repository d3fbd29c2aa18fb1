#include "game/weapons/Weapon.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleEffect.h"
#include "game/progress/PlayerData.h"
#include "game/shell/AudioManager.h"
#include "game/weapons/Shootable.h"

void Weapon::OnCreate() { audioManager = AudioManager::instance; }

void Weapon::OnEnable() {
    if (!firstEnable) return;
    firstEnable = false;
    // Enemies come out of their pools again and again; their weapons keep the projectiles made the first time.
    // A player weapon is still unconfigured here and fills its pool on its first frame.
    if (!isPlayer) SetupUpShootablePool();
}

void Weapon::OnFirstFrame() {
    if (isPlayer) SetupUpShootablePool();
}

void Weapon::SetUpWeapon(const WeaponInfo& weaponInfo, engine::Transform* spawnPointTransform,
                         engine::Transform* poolParent, bool playsAudio, WeaponOwner* owner) {
    if (owner) {
        player = owner;
        isPlayer = true;
    }
    canPlayAudio = playsAudio;
    weaponName = weaponInfo.weaponName;
    shootablePrefab = weaponInfo.shootablePrefab;
    shootablePoolSize = static_cast<float>(weaponInfo.shootablePoolSize);
    spawnPoint = spawnPointTransform;
    shootablePoolParent = poolParent;
    fireDelay = weaponInfo.fireDelay;

    if (weaponInfo.shotParticleSystem && spawnPoint) {
        engine::GameObject& effect = engine().Instantiate(*weaponInfo.shotParticleSystem, spawnPoint);
        effect.transform().SetPosition(spawnPoint->position());
        shotParticleSystem = effect.GetComponentInChildren<engine::ParticleEffect>(true);
    }

    if (isPlayer) {
        if (PlayerData* data = PlayerData::instance; data && data->hasData()) {
            const float upgraded = data->GetFireRateValue(weaponName);
            // A weapon without an upgrade table reads 0 (and the progress model says so); firing every frame
            // would empty the pool at once, so it keeps its authored delay instead.
            if (upgraded > 0.0f) fireDelay = upgraded;
        } else {
            engine::LogError("Weapon: no progress data, the authored fire delay is used");
        }
    }
}

void Weapon::SetupUpShootablePool() {
    created_.clear();
    float size = shootablePoolSize;
    if (!(size > 0.0f) || !shootablePrefab) {
        shootablePool.Reset(0);
        return;
    }
    if (size > static_cast<float>(MAX_POOL_SIZE)) {
        engine::LogWarning("Weapon: pool size " + engine::Format::Float(size) + " cut to " +
                           engine::Format::Int(MAX_POOL_SIZE));
        size = static_cast<float>(MAX_POOL_SIZE);
    }
    const std::size_t count = static_cast<std::size_t>(std::ceil(size));
    shootablePool.Reset(count);
    created_.reserve(count);
    for (int i = 0; static_cast<float>(i) < size; ++i) {
        engine::GameObject& instance = engine().Instantiate(*shootablePrefab, shootablePoolParent);
        auto* shootable = instance.GetComponent<Shootables::Shootable>();
        if (!shootable) {
            engine::LogError("Weapon: the projectile template has no Shootable on its root");
            engine().Destroy(instance);
            continue;
        }
        created_.push_back(shootable);
        shootable->inPool_ = true;
        shootablePool.Enqueue(*shootable);
        instance.SetActive(false);
    }
}

Shootables::Shootable* Weapon::GetNextShootable() {
    Shootables::Shootable* next = shootablePool.Dequeue();
    if (next) next->inPool_ = false;
    return next;
}

void Weapon::ShootableHit(Shootables::Shootable& shootable) {
    // A second return of the same projectile (a life and a hit ending in one frame) must not queue it twice.
    if (shootable.inPool_) return;
    shootable.gameObject().SetActive(false);
    shootable.gameObject().transform().SetParent(shootablePoolParent);
    shootable.inPool_ = true;
    shootablePool.Enqueue(shootable);
}
