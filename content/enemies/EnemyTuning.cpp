/*
 * Turns the JSON text of the enemy tuning into an EnemyTuning by starting from the struct's
 * defaults and overwriting what the text supplies. FromFile hands the text to FromJson, which
 * parses it once and passes the root to one reader per kind of enemy; these look up their own
 * section and leave the shared fields to ReadCommon. The result is built in a local and returned
 * at the end, so a value that throws leaves the caller with no half-read tuning.
 */
#include "content/enemies/EnemyTuning.h"

#include <string>

#include "content/TextFile.h"
#include "content/weapons/JsonFields.h"

namespace content {
namespace {

using namespace json_fields;
constexpr const char* FILE_NAME = "enemies.json";

// A missing colour keeps the value already in place. Components are stored one at a time, so [0.2,
// 0.4, 7] changes the first two before the third throws; that does no harm because FromJson then
// discards the whole tuning.
void ReadColour(const nlohmann::json& object, engine::Vec3& colour, const std::string& where) {
    const auto found = object.find("colour");
    if (found == object.end()) return;
    if (!found->is_array() || found->size() != 3)
        throw std::runtime_error(where + ": \"colour\" must be three numbers");
    for (int i = 0; i < 3; ++i) {
        const nlohmann::json& v = (*found)[static_cast<std::size_t>(i)];
        if (!v.is_number()) throw std::runtime_error(where + ": \"colour\" must be three numbers");
        const float c = v.get<float>();
        // Written as a negated in-range test so that a NaN, which fails both comparisons, is
        // refused as well.
        if (!(c >= 0.0f && c <= 1.0f)) throw std::runtime_error(where + ": \"colour\" is out of range");
        colour[i] = c;
    }
}

void ReadCommon(const nlohmann::json& s, EnemyTuning::Common& c, const std::string& where) {
    ReadInt(s, "maxHealth", c.maxHealth, where, 1, 100000);
    ReadFloat(s, "levelHealthIncrease", c.levelHealthIncrease, where, 0.0f, 10000.0f);
    ReadFloat(s, "timeToFinishDeath", c.timeToFinishDeath, where, 0.0f, 30.0f);
    ReadColour(s, c.colour, where);
}

// Without its section the walker stays as the header sets it up. A creeper section holding just
// "speed": 3 moves the speed from 2.2 to 3 and leaves the other fields alone.
void ReadWalker(const nlohmann::json& root, const char* key, EnemyTuning::Walker& w) {
    const std::string where = std::string(FILE_NAME) + " " + key;
    const nlohmann::json* s = Section(root, key, FILE_NAME);
    if (!s) return;
    ReadCommon(*s, w.common, where);
    ReadFloat(*s, "speed", w.speed, where, 0.1f, 50.0f);
    ReadFloat(*s, "acceleration", w.acceleration, where, 0.1f, 500.0f);
    ReadFloat(*s, "angularSpeed", w.angularSpeed, where, 1.0f, 3600.0f);
    ReadFloat(*s, "stoppingDistance", w.stoppingDistance, where, 0.0f, 10.0f);
    ReadFloat(*s, "attackInterval", w.attackInterval, where, 0.05f, 30.0f);
}

void ReadSummoner(const nlohmann::json& root, const char* key, EnemyTuning::Summoner& m) {
    const std::string where = std::string(FILE_NAME) + " " + key;
    const nlohmann::json* s = Section(root, key, FILE_NAME);
    if (!s) return;
    ReadCommon(*s, m.common, where);
    ReadFloat(*s, "groupSpawnInterval", m.groupSpawnInterval, where, 0.0f, 600.0f);
    ReadFloat(*s, "individualSpawnInterval", m.individualSpawnInterval, where, 0.0f, 60.0f);
    ReadInt(*s, "spawnPoints", m.spawnPoints, where, 0, 8);
}

void ReadShooter(const nlohmann::json& root, const char* key, EnemyTuning::Shooter& t) {
    const std::string where = std::string(FILE_NAME) + " " + key;
    const nlohmann::json* s = Section(root, key, FILE_NAME);
    if (!s) return;
    ReadCommon(*s, t.common, where);
    ReadFloat(*s, "fireDelay", t.fireDelay, where, 0.05f, 60.0f);
    ReadInt(*s, "poolSize", t.poolSize, where, 1, 64);
    ReadFloat(*s, "rotateSpeed", t.rotateSpeed, where, 0.0f, 100.0f);
}

} // namespace

EnemyTuning EnemyTuning::FromJson(std::string_view text) {
    const nlohmann::json root = ParseObject(text, FILE_NAME);
    EnemyTuning t;
    ReadWalker(root, "creeper", t.creeper);
    ReadWalker(root, "chaser", t.chaser);
    ReadSummoner(root, "creeperSummoner", t.creeperSummoner);
    ReadSummoner(root, "chaserSummoner", t.chaserSummoner);
    ReadShooter(root, "shooter", t.shooter);
    ReadShooter(root, "missiler", t.missiler);
    if (const nlohmann::json* s = Section(root, "missile", FILE_NAME)) {
        const std::string where = std::string(FILE_NAME) + " missile";
        ReadFloat(*s, "shootForce", t.missile.shootForce, where, 0.1f, 100.0f);
        ReadFloat(*s, "liftOffTime", t.missile.liftOffTime, where, 0.0f, 10.0f);
        ReadFloat(*s, "lifeTime", t.missile.lifeTime, where, 0.1f, 60.0f);
        ReadFloat(*s, "blastRadius", t.missile.blastRadius, where, 0.1f, 20.0f);
        ReadFloat(*s, "launchPitch", t.missile.launchPitch, where, 0.0f, 89.0f);
    }
    if (const nlohmann::json* s = Section(root, "ranges", FILE_NAME)) {
        const std::string where = std::string(FILE_NAME) + " ranges";
        ReadFloat(*s, "alert", t.alertRange, where, 0.1f, 100.0f);
        ReadFloat(*s, "attack", t.attackRange, where, 0.1f, 100.0f);
    }
    // Read from the root, since the blood size belongs to no section.
    ReadFloat(root, "bloodSize", t.bloodSize, FILE_NAME, 0.1f, 10.0f);
    // Checked on the merged values, after defaults and text have come together: a text that sets
    // just "attack" to 10 is within that key's own limits but throws here, because the default
    // alert range is 9. Equal ranges are refused too.
    if (!(t.attackRange < t.alertRange))
        throw std::runtime_error(std::string(FILE_NAME) + " ranges: \"attack\" must be smaller than \"alert\"");
    return t;
}

// Errors found by FromJson name FILE_NAME, whatever path was passed here.
EnemyTuning EnemyTuning::FromFile(const std::filesystem::path& file) {
    return FromJson(TextFile::Read(file));
}

} // namespace content
