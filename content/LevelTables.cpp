#include "content/LevelTables.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "content/TextFile.h"

namespace content {
namespace {

using nlohmann::json;

const char* const ZOMBIE_TYPE_NAMES[] = {"Creeper",        "Chaser",  "CreeperSummoner",
                                         "ChaserSummoner", "Shooter", "Missiler"};

engine::Vec3 ParseVec3(const json& j) {
    const std::vector<float> v = j.get<std::vector<float>>();
    if (v.size() != 3) throw std::runtime_error("a position needs three numbers");
    return {v[0], v[1], v[2]};
}

std::vector<engine::Vec3> ParsePoints(const json& j, const char* key) {
    std::vector<engine::Vec3> points;
    for (const json& p : j.value(key, json::array())) points.push_back(ParseVec3(p));
    return points;
}

void Require(bool ok, const std::string& what) {
    if (!ok) throw std::runtime_error(what);
}

} // namespace

ZombieType LevelTables::ParseZombieType(std::string_view name) {
    for (int i = 0; i < 6; ++i)
        if (name == ZOMBIE_TYPE_NAMES[i]) return static_cast<ZombieType>(i);
    throw std::runtime_error("unknown enemy type \"" + std::string(name) + "\"");
}

const char* LevelTables::ZombieTypeName(ZombieType type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < 6 ? ZOMBIE_TYPE_NAMES[i] : "Unknown";
}

LevelTables LevelTables::FromJson(std::string_view text) {
    LevelTables t;
    try {
        const json j = json::parse(text);
        const json& core = j.at("levelManager");
        t.maxSpawnableEnemies = core.value("maxSpawnableEnemies", t.maxSpawnableEnemies);
        t.levelMaxEnemiesIncrease = core.value("levelMaxEnemiesIncrease", t.levelMaxEnemiesIncrease);
        t.countdownTime = core.value("countdownTime", t.countdownTime);
        Require(t.maxSpawnableEnemies >= 0 && t.levelMaxEnemiesIncrease >= 0.0f, "negative enemy cap");
        Require(t.countdownTime >= 0.0f, "negative count-down");

        const json& pools = j.at("pools");
        for (const json& p : pools.at("zombies")) {
            ZombiePool pool;
            pool.zombieType = ParseZombieType(p.at("zombieType").get<std::string>());
            pool.poolAmount = p.at("poolAmount").get<int>();
            pool.additionalPoolAmount = p.at("additionalPoolAmount").get<int>();
            Require(pool.poolAmount > 0 && pool.additionalPoolAmount >= 0, "bad enemy pool size");
            t.zombiePools.push_back(pool);
        }
        const json& blood = pools.at("blood");
        t.bloodPool.maxAmount = blood.at("maxAmount").get<int>();
        t.bloodPool.minPoolAmount = blood.at("minPoolAmount").get<int>();
        t.bloodPool.lifeTime = blood.at("lifeTime").get<float>();
        Require(t.bloodPool.maxAmount > 0 && t.bloodPool.minPoolAmount >= 0 && t.bloodPool.lifeTime > 0.0f,
                "bad blood pool");

        const json& classic = j.at("classic");
        t.goldTimeFactor = classic.at("goldTimeFactor").get<float>();
        t.bronzeTimeFactor = classic.at("bronzeTimeFactor").get<float>();
        t.baseXp = classic.at("baseXp").get<int>();
        t.levelVariantXp = classic.at("levelVariantXp").get<int>();
        t.levelXpFactor = classic.at("levelXpFactor").get<float>();
        for (const json& level : classic.at("levels")) {
            ClassicLevel cl;
            for (const json& v : level.at("levelVariants")) {
                Variant variant;
                variant.silverTimeSeconds = v.at("silverTimeSeconds").get<int>();
                Require(variant.silverTimeSeconds > 0, "a Silver time must be positive");
                for (const json& s : v.at("spawners")) {
                    Spawner spawner;
                    spawner.zombieType = ParseZombieType(s.at("zombieType").get<std::string>());
                    spawner.numZombies = s.at("numZombies").get<int>();
                    spawner.position = ParseVec3(s.at("position"));
                    spawner.rotationY = s.value("rotationY", 0.0f);
                    Require(spawner.numZombies >= 0, "negative numZombies");
                    variant.spawners.push_back(spawner);
                }
                cl.levelVariants.push_back(std::move(variant));
            }
            t.classicLevels.push_back(std::move(cl));
        }

        const json& survival = j.at("survival");
        t.xpMultiplier = survival.at("xpMultiplier").get<float>();
        t.maxWaveTime = survival.at("maxWaveTime").get<int>();
        t.refillHealthWave = survival.at("refillHealthWave").get<int>();
        // The refill period divides the wave number.
        Require(t.refillHealthWave >= 1, "refillHealthWave must be at least 1");
        Require(t.maxWaveTime > 0, "maxWaveTime must be positive");
        for (const json& level : survival.at("levels")) {
            SurvivalLevel sl;
            for (const json& d : level.at("spawnData")) {
                SpawnData data;
                data.zombieType = ParseZombieType(d.at("zombieType").get<std::string>());
                data.spawnIncreaseInterval = d.at("spawnIncreaseInterval").get<int>();
                Require(data.spawnIncreaseInterval >= 1, "spawnIncreaseInterval must be at least 1");
                sl.spawnData.push_back(data);
            }
            sl.spawnPointsA = ParsePoints(level, "spawnPointsA");
            sl.spawnPointsB = ParsePoints(level, "spawnPointsB");
            sl.spawnPointsC = ParsePoints(level, "spawnPointsC");
            sl.spawnPointsD = ParsePoints(level, "spawnPointsD");
            Require(!sl.spawnPointsA.empty(), "a survival level needs spawn points in group A");
            t.survivalLevels.push_back(std::move(sl));
        }
    } catch (const json::exception& e) {
        throw std::runtime_error(std::string("level tables: ") + e.what());
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(std::string("level tables: ") + e.what());
    }
    return t;
}

LevelTables LevelTables::FromFile(const std::filesystem::path& file) {
    try {
        return FromJson(TextFile::Read(file));
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(file.filename().string() + ": " + e.what());
    }
}

} // namespace content
