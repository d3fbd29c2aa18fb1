/*
 * Reads the tuning shared by all levels from JSON and rejects several kinds of out-of-range value
 * on the way. FromFile passes the file's text to FromJson, which goes through the levelManager,
 * pools, classic and survival sections in turn and uses ParseZombieType to turn enemy names into
 * enum values. A failure abandons the half-filled table by throwing, with the message gaining a
 * prefix at each level.
 */
#include "content/LevelTables.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "content/TextFile.h"

namespace content {
namespace {

using nlohmann::json;

// The position in this array is cast straight to ZombieType, so the order must match the
// enumerators. A new type needs a name here and a higher loop bound in ParseZombieType.
const char* const ZOMBIE_TYPE_NAMES[] = {"Creeper",        "Chaser",  "CreeperSummoner",
                                         "ChaserSummoner", "Shooter", "Missiler"};

void Require(bool ok, const std::string& what) {
    if (!ok) throw std::runtime_error(what);
}

} // namespace

ZombieType LevelTables::ParseZombieType(std::string_view name) {
    // The comparison is exact and case-sensitive: "Chaser" matches at index 1, while "chaser"
    // reaches the throw.
    for (int i = 0; i < 6; ++i)
        if (name == ZOMBIE_TYPE_NAMES[i]) return static_cast<ZombieType>(i);
    throw std::runtime_error("unknown enemy type \"" + std::string(name) + "\"");
}

LevelTables LevelTables::FromJson(std::string_view text) {
    LevelTables t;
    try {
        const json j = json::parse(text);
        const json& core = j.at("levelManager");
        // The levelManager section must exist, but its three values are optional and fall back to
        // the struct's defaults.
        t.maxSpawnableEnemies = core.value("maxSpawnableEnemies", t.maxSpawnableEnemies);
        t.levelMaxEnemiesIncrease = core.value("levelMaxEnemiesIncrease", t.levelMaxEnemiesIncrease);
        t.countdownTime = core.value("countdownTime", t.countdownTime);
        Require(t.maxSpawnableEnemies >= 0 && t.levelMaxEnemiesIncrease >= 0.0f, "negative enemy cap");
        Require(t.countdownTime >= 0.0f, "negative count-down");

        const json& pools = j.at("pools");
        // Pools are appended in file order, and an empty array simply leaves no enemy pools.
        for (const json& p : pools.at("zombies")) {
            ZombiePool pool;
            pool.zombieType = ParseZombieType(p.at("zombieType").get<std::string>());
            pool.poolAmount = p.at("poolAmount").get<int>();
            pool.additionalPoolAmount = p.at("additionalPoolAmount").get<int>();
            // A pool must start with at least one enemy; an additional amount of 0 is accepted.
            Require(pool.poolAmount > 0 && pool.additionalPoolAmount >= 0, "bad enemy pool size");
            t.zombiePools.push_back(pool);
        }
        const json& blood = pools.at("blood");
        t.bloodPool.maxAmount = blood.at("maxAmount").get<int>();
        t.bloodPool.minPoolAmount = blood.at("minPoolAmount").get<int>();
        t.bloodPool.lifeTime = blood.at("lifeTime").get<float>();
        // minPoolAmount may be 0, but a zero maximum or a zero lifetime is refused.
        Require(t.bloodPool.maxAmount > 0 && t.bloodPool.minPoolAmount >= 0 && t.bloodPool.lifeTime > 0.0f,
                "bad blood pool");

        const json& classic = j.at("classic");
        // Unlike the levelManager values, each key of the classic and survival sections is
        // required, so the defaults in the struct never stand in for a missing one.
        t.goldTimeFactor = classic.at("goldTimeFactor").get<float>();
        t.bronzeTimeFactor = classic.at("bronzeTimeFactor").get<float>();
        t.baseXp = classic.at("baseXp").get<int>();
        t.levelVariantXp = classic.at("levelVariantXp").get<int>();
        t.levelXpFactor = classic.at("levelXpFactor").get<float>();

        const json& survival = j.at("survival");
        t.xpMultiplier = survival.at("xpMultiplier").get<float>();
        t.maxWaveTime = survival.at("maxWaveTime").get<int>();
        t.refillHealthWave = survival.at("refillHealthWave").get<int>();
        // The refill period divides the wave number.
        Require(t.refillHealthWave >= 1, "refillHealthWave must be at least 1");
        Require(t.maxWaveTime > 0, "maxWaveTime must be positive");
    } catch (const json::exception& e) {
        throw std::runtime_error(std::string("level tables: ") + e.what());
    } catch (const std::runtime_error& e) {
        // Catches what Require and ParseZombieType throw. The JSON exceptions are a separate
        // family, hence two handlers giving the same prefix.
        throw std::runtime_error(std::string("level tables: ") + e.what());
    }
    return t;
}

LevelTables LevelTables::FromFile(const std::filesystem::path& file) {
    try {
        return FromJson(TextFile::Read(file));
    } catch (const std::runtime_error& e) {
        // A negative count-down in levels.json thus reads "levels.json: level tables: negative
        // count-down".
        throw std::runtime_error(file.filename().string() + ": " + e.what());
    }
}

} // namespace content
