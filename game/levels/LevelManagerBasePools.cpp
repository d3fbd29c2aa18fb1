// The enemy and blood-decal pools of LevelManagerBase: filled while the level is created, topped up one
// instance per frame when they run low, and never emptied during the level.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "game/levels/BloodQuad.h"
#include "game/levels/LevelManagerBase.h"

namespace {
const char* TypeName(ZombieType type) {
    switch (type) {
    case ZombieType::Creeper: return "Creeper";
    case ZombieType::Chaser: return "Chaser";
    case ZombieType::CreeperSummoner: return "CreeperSummoner";
    case ZombieType::ChaserSummoner: return "ChaserSummoner";
    case ZombieType::Shooter: return "Shooter";
    case ZombieType::Missiler: return "Missiler";
    }
    return "Unknown";
}
} // namespace

void LevelManagerBase::SetUpZombiePool() {
    for (ZombiePoolData& entry : zombiePoolData) {
        entry.instantiatedZombies.Reset(static_cast<std::size_t>(entry.poolAmount > 0 ? entry.poolAmount : 1));
        if (!entry.zombiePrefab) continue;
        for (int i = 0; i < entry.poolAmount; ++i) {
            // Active for the moment of its creation: the enemy's components run their first enable now.
            engine::GameObject& zombie = engine().Instantiate(*entry.zombiePrefab, zombiePoolParent);
            zombie.SetActive(false);
            entry.instantiatedZombies.Enqueue(&zombie);
        }
    }
}

void LevelManagerBase::SetUpBloodPool() {
    const std::size_t capacity = static_cast<std::size_t>(bloodPoolData.maxAmount > 0 ? bloodPoolData.maxAmount : 1);
    bloodPoolData.instantiatedBloods.Reset(capacity);
    bloodPoolData.bloodQuads.Reset(capacity);
    for (int i = 0; i < bloodPoolData.maxAmount; ++i) MakeBlood();
}

void LevelManagerBase::MakeBlood() {
    if (!bloodPoolData.bloodPrefab) return;
    engine::GameObject& blood = engine().Instantiate(*bloodPoolData.bloodPrefab, bloodPoolData.bloodPoolParent);
    BloodQuad* quad = blood.GetComponent<BloodQuad>();
    if (!quad) {
        engine::LogError("The blood template has no BloodQuad");
        engine().Destroy(blood);
        return;
    }
    quad->SetUp(this, bloodPoolData.lifeTime);
    bloodPoolData.instantiatedBloods.Enqueue(&blood);
    bloodPoolData.bloodQuads.Enqueue(quad);
}

ZombiePoolData* LevelManagerBase::FindPool(ZombieType zombieType) {
    for (ZombiePoolData& entry : zombiePoolData)
        if (entry.zombieType == zombieType) return &entry;
    return nullptr;
}

engine::GameObject* LevelManagerBase::TrySpawnEnemy(ZombieType zombieType) {
    if (currZombiesSpawned >= maxSpawnableEnemies) return nullptr;
    ZombiePoolData* entry = FindPool(zombieType);
    if (!entry) {
        engine::LogError(std::string("Not enough instantiated ") + TypeName(zombieType) + " zombies...");
        return nullptr;
    }
    // An enemy still playing its death waits in the queue too, but it cannot be handed out: only the inactive
    // ones are idle, for the low-water test as for the taking.
    const auto isIdle = [](const engine::GameObject* z) { return !z->activeSelf(); };
    const float idle = static_cast<float>(entry->instantiatedZombies.CountIf(isIdle));
    const bool low = entry->poolAmount > 0 ? idle / static_cast<float>(entry->poolAmount) < 0.1f : idle == 0.0f;
    if (low) StartRoutine(AddZombiesToPool(static_cast<std::size_t>(entry - zombiePoolData.data()),
                                           entry->additionalPoolAmount));

    // The one idle longest that is not dying: a dying enemy at the head must not hold back the ones behind it
    // (a wave's group would come out short). With none idle (the growth adds one enemy per frame) nothing is
    // handed out this time.
    engine::GameObject* zombie = entry->instantiatedZombies.TakeFirst(isIdle);
    if (!zombie) return nullptr;
    zombie->transform().SetParent(nullptr);
    return zombie;
}

engine::Routine LevelManagerBase::AddZombiesToPool(std::size_t entryIndex, int amountToSpawn) {
    for (int i = 0; i < amountToSpawn; ++i) {
        if (entryIndex >= zombiePoolData.size()) co_return;
        ZombiePoolData& entry = zombiePoolData[entryIndex];
        if (!entry.zombiePrefab) co_return;
        engine::GameObject& zombie = engine().Instantiate(*entry.zombiePrefab, zombiePoolParent);
        zombie.SetActive(false);
        entry.instantiatedZombies.Enqueue(&zombie);
        co_await engine::WaitFrames{1};
    }
}

void LevelManagerBase::ReturnZombieToPool(ZombieType zombieType, engine::GameObject& zombieGameObject) {
    ZombiePoolData* entry = FindPool(zombieType);
    if (!entry) return;
    // Still active: its own death handling deactivates it after its death time.
    zombieGameObject.transform().SetParent(zombiePoolParent);
    entry->instantiatedZombies.Enqueue(&zombieGameObject);
}

void LevelManagerBase::ActivateBlood(ZombieType zombieType, engine::GameObject& zombieGameObject) {
    engine::GameObject* blood = bloodPoolData.instantiatedBloods.Dequeue();
    BloodQuad* quad = bloodPoolData.bloodQuads.Dequeue();
    // A pool caught empty while it grows simply lays no decal this time.
    if (!blood || !quad) return;
    const std::size_t index = static_cast<std::size_t>(zombieType);
    engine::Material* material =
        index < bloodPoolData.bloodMaterials.size() ? bloodPoolData.bloodMaterials[index] : nullptr;
    quad->Activate(zombieGameObject.transform().position(), zombieGameObject.transform().eulerAngles(), material);
    if (static_cast<int>(bloodPoolData.instantiatedBloods.Count()) < bloodPoolData.minPoolAmount)
        StartRoutine(AddBloodToPool());
}

engine::Routine LevelManagerBase::AddBloodToPool() {
    engine::LogWarning("----ADDING BLOOD TO POOL!!!----");
    for (int i = 0; i < bloodPoolData.maxAmount; ++i) {
        MakeBlood();
        co_await engine::WaitFrames{1};
    }
}

void LevelManagerBase::ReturnBloodToPool(engine::GameObject& bloodQuadGameObject, BloodQuad& bloodQuad) {
    bloodQuadGameObject.transform().SetParent(bloodPoolData.bloodPoolParent);
    bloodPoolData.instantiatedBloods.Enqueue(&bloodQuadGameObject);
    bloodPoolData.bloodQuads.Enqueue(&bloodQuad);
}
