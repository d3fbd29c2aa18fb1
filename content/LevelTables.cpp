/*
 * Turns the JSON text of the level tuning into a LevelTables, refusing it with an exception at the
 * first value found missing, mistyped or out of range. FromFile reads the text and hands it to
 * FromJson, which walks the sections in turn, sending numbers through Whole or Number and enemy
 * names through ParseZombieType. Context is put in front of the message on the way out, so the
 * final error can name the file and the entry. The caller gets no half-filled table, because the
 * result is a local returned only after the last check.
 */
#include "content/LevelTables.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

#include "content/TextFile.h"

namespace content {
namespace {

using nlohmann::json;

// The order matters: ParseZombieType casts an entry's index straight to ZombieType, so "Shooter"
// at index 4 yields the enumerator whose value is 4.
const char* const ZOMBIE_TYPE_NAMES[] = {"Creeper",        "Chaser",  "CreeperSummoner",
                                         "ChaserSummoner", "Shooter", "Missiler"};

// Limits on what is built from these tables, far above what any level needs: a pool or a cap is paid for in
// objects made at the start of every level, and a wrong digit in the data must not take the machine down.
constexpr int MAX_POOL = 1000;
constexpr int MAX_ENEMY_CAP = 1000;
constexpr float MAX_SECONDS = 3600.0f;
constexpr int MAX_XP = 1000000;
constexpr float MAX_FACTOR = 1000.0f;

// object[key] (required unless fallback is given) as a whole number in [lo, hi]; throws naming the entry.
int Whole(const json& object, const char* key, const std::string& where, int lo, int hi,
          std::optional<int> fallback = std::nullopt) {
    const std::string name = where + "." + key;
    const auto found = object.find(key);
    if (found == object.end()) {
        if (fallback) return *fallback;
        throw std::runtime_error(name + " is missing");
    }
    // A value written as 5.0 is parsed as floating point and refused here, although it is whole.
    if (!found->is_number_integer()) throw std::runtime_error(name + " must be a whole number");
    const long long value = found->get<long long>();
    // Compared while still a long long: 4294967297 is refused here, where narrowing first could
    // have turned it into 1.
    if (value < lo || value > hi)
        throw std::runtime_error(name + " is " + std::to_string(value) + ", outside [" + std::to_string(lo) + ", " +
                                 std::to_string(hi) + "]");
    return static_cast<int>(value);
}

// As Whole, for a number.
float Number(const json& object, const char* key, const std::string& where, float lo, float hi,
             std::optional<float> fallback = std::nullopt) {
    const std::string name = where + "." + key;
    const auto found = object.find(key);
    if (found == object.end()) {
        if (fallback) return *fallback;
        throw std::runtime_error(name + " is missing");
    }
    if (!found->is_number()) throw std::runtime_error(name + " must be a number");
    const double value = found->get<double>();
    // The range is tested in its negated form so that a NaN, for which both comparisons are false,
    // would be refused too.
    if (!(value >= lo && value <= hi))
        throw std::runtime_error(name + " is " + nlohmann::json(value).dump() + ", outside [" +
                                 nlohmann::json(lo).dump() + ", " + nlohmann::json(hi).dump() + "]");
    return static_cast<float>(value);
}

} // namespace

ZombieType LevelTables::ParseZombieType(std::string_view name) {
    for (int i = 0; i < 6; ++i)
        if (name == ZOMBIE_TYPE_NAMES[i]) return static_cast<ZombieType>(i);
    throw std::runtime_error("unknown enemy type \"" + std::string(name) + "\"");
}

LevelTables LevelTables::FromJson(std::string_view text) {
    LevelTables t;
    try {
        const json j = json::parse(text);
        const json& core = j.at("levelManager");
        // The struct's own defaults serve as fallbacks for the three levelManager keys, so a file
        // without maxSpawnableEnemies keeps 12. The levelManager object itself is required, as are
        // the keys read below it.
        t.maxSpawnableEnemies =
            Whole(core, "maxSpawnableEnemies", "levelManager", 0, MAX_ENEMY_CAP, t.maxSpawnableEnemies);
        t.levelMaxEnemiesIncrease = Number(core, "levelMaxEnemiesIncrease", "levelManager", 0.0f,
                                           static_cast<float>(MAX_ENEMY_CAP), t.levelMaxEnemiesIncrease);
        t.countdownTime = Number(core, "countdownTime", "levelManager", 0.0f, MAX_SECONDS, t.countdownTime);

        const json& pools = j.at("pools");
        const json& zombies = pools.at("zombies");
        for (std::size_t i = 0; i < zombies.size(); ++i) {
            const json& p = zombies[i];
            // The row number goes into the error text, since the rows share the same key names.
            const std::string where = "pools.zombies[" + std::to_string(i) + "]";
            ZombiePool pool;
            pool.zombieType = ParseZombieType(p.at("zombieType").get<std::string>());
            pool.poolAmount = Whole(p, "poolAmount", where, 1, MAX_POOL);
            pool.additionalPoolAmount = Whole(p, "additionalPoolAmount", where, 0, MAX_POOL);
            t.zombiePools.push_back(pool);
        }
        const json& blood = pools.at("blood");
        t.bloodPool.maxAmount = Whole(blood, "maxAmount", "pools.blood", 1, MAX_POOL);
        t.bloodPool.minPoolAmount = Whole(blood, "minPoolAmount", "pools.blood", 0, MAX_POOL);
        t.bloodPool.lifeTime = Number(blood, "lifeTime", "pools.blood", 0.001f, MAX_SECONDS);

        const json& classic = j.at("classic");
        t.goldTimeFactor = Number(classic, "goldTimeFactor", "classic", 0.0f, MAX_FACTOR);
        t.bronzeTimeFactor = Number(classic, "bronzeTimeFactor", "classic", 0.0f, MAX_FACTOR);
        t.baseXp = Whole(classic, "baseXp", "classic", 0, MAX_XP);
        t.levelVariantXp = Whole(classic, "levelVariantXp", "classic", 0, MAX_XP);
        t.levelXpFactor = Number(classic, "levelXpFactor", "classic", 0.0f, MAX_FACTOR);

        const json& survival = j.at("survival");
        t.xpMultiplier = Number(survival, "xpMultiplier", "survival", 0.0f, MAX_FACTOR);
        // The refill period divides the wave number.
        t.maxWaveTime = Whole(survival, "maxWaveTime", "survival", 1, static_cast<int>(MAX_SECONDS));
        t.refillHealthWave = Whole(survival, "refillHealthWave", "survival", 1, MAX_POOL);
    } catch (const json::exception& e) {
        // Malformed text, a section absent from at() and a failed get() end up here. The library's
        // exceptions do not derive from std::runtime_error, so the next handler would not catch
        // them.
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
        // For a poolAmount of 0 in the first row of levels.json the message becomes "levels.json:
        // level tables: pools.zombies[0].poolAmount is 0, outside [1, 1000]".
        throw std::runtime_error(file.filename().string() + ": " + e.what());
    }
}

} // namespace content
