/*
 * Turns a level's JSON text into a checked LevelLayout, stopping with an exception at the first
 * entry that breaks a rule. FromFile reads the text and passes it to FromJson, which walks the
 * tree with the small readers below; each takes the place of the value as text, so that the
 * message can name it. The order matters: the arena and its obstacles are filled in first, because
 * IsOpenFloor then tests the robot's start, the spawners and the survival points against them.
 * Entries that may be absent keep the defaults of the struct.
 */
#include "content/levels/LevelLayout.h"

#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "content/TextFile.h"

namespace content {
namespace {

using nlohmann::json;

// Being noreturn lets callers such as Type end in a call to it without returning a value.
[[noreturn]] void Fail(const std::string& where, const std::string& what) { throw std::runtime_error(where + ": " + what); }

// The result refers into the parsed tree, so it is valid only while that tree lives. A value that
// is not an object finds no key, so it is reported as missing the key too.
const json& Need(const json& object, const char* key, const std::string& where) {
    const auto found = object.find(key);
    if (found == object.end()) Fail(where, std::string("\"") + key + "\" is missing");
    return *found;
}

// Both bounds are allowed values. The finite check is needed because NaN would pass both
// comparisons.
float Number(const json& value, const std::string& where, float lo, float hi) {
    if (!value.is_number()) Fail(where, "must be a number");
    const float v = value.get<float>();
    if (!std::isfinite(v) || v < lo || v > hi) Fail(where, "is out of range");
    return v;
}

// A number written with a fraction, even 2.0, is refused. The range is checked in the wider type
// before narrowing, so a huge value cannot wrap into the allowed range.
int Whole(const json& value, const std::string& where, int lo, int hi) {
    if (!value.is_number_integer()) Fail(where, "must be a whole number");
    const long long v = value.get<long long>();
    if (v < lo || v > hi) Fail(where, "is out of range");
    return static_cast<int>(v);
}

engine::Vec3 Vector3(const json& value, const std::string& where) {
    if (!value.is_array() || value.size() != 3) Fail(where, "must be three numbers");
    engine::Vec3 v;
    for (int i = 0; i < 3; ++i) v[i] = Number(value[static_cast<std::size_t>(i)], where, -1000.0f, 1000.0f);
    return v;
}

engine::Vec2 Vector2(const json& value, const std::string& where) {
    if (!value.is_array() || value.size() != 2) Fail(where, "must be two numbers");
    return {Number(value[0], where, -1000.0f, 1000.0f), Number(value[1], where, -1000.0f, 1000.0f)};
}

// Only an absent key gives the fallback; one that is present but malformed fails. Vector3 allows
// up to 1000 either way, so each channel is narrowed to 0 to 1 here.
engine::Vec3 Colour(const json& object, const char* key, const engine::Vec3& fallback, const std::string& where) {
    const auto found = object.find(key);
    if (found == object.end()) return fallback;
    const engine::Vec3 c = Vector3(*found, where + " " + key);
    for (int i = 0; i < 3; ++i)
        if (c[i] < 0.0f || c[i] > 1.0f) Fail(where + " " + key, "is out of range");
    return c;
}

// The position in the list becomes the enum value, "Shooter" giving 4, so the names must stay in
// the order of ZombieType. The match is exact, including case.
ZombieType Type(const json& value, const std::string& where) {
    static const char* const names[] = {"Creeper", "Chaser", "CreeperSummoner", "ChaserSummoner", "Shooter", "Missiler"};
    if (!value.is_string()) Fail(where, "the enemy type must be a name");
    const std::string name = value.get<std::string>();
    for (int i = 0; i < 6; ++i)
        if (name == names[i]) return static_cast<ZombieType>(i);
    Fail(where, "unknown enemy type \"" + name + "\"");
}

bool GroupA(ZombieType t) { return t == ZombieType::Creeper || t == ZombieType::Chaser; }

} // namespace

// Height is ignored, and the y of arenaSize and of an obstacle's centre is measured along z. The
// walls keep the full margin but obstacles only half of it: with 0.5, a 30 wide arena is open up
// to x = 14.5, while a crate of width 1 at the origin blocks x below 0.75. A point exactly on
// either limit counts as open.
bool LevelLayout::IsOpenFloor(const engine::Vec3& point, float margin) const {
    if (std::fabs(point.x) > arenaSize.x * 0.5f - margin || std::fabs(point.z) > arenaSize.y * 0.5f - margin)
        return false;
    for (const Obstacle& o : obstacles) {
        if (std::fabs(point.x - o.center.x) < o.size.x * 0.5f + margin * 0.5f &&
            std::fabs(point.z - o.center.y) < o.size.z * 0.5f + margin * 0.5f)
            return false;
    }
    return true;
}

LevelLayout LevelLayout::FromJson(std::string_view text, const std::string& fileName) {
    json root;
    try {
        root = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        // Rethrown as a runtime_error with the file's name, the one exception type callers are
        // told to expect.
        Fail(fileName, e.what());
    }
    if (!root.is_object()) Fail(fileName, "the top level must be an object");
    LevelLayout layout;
    // The name is optional: when absent or not text it stays empty instead of failing the load.
    if (const auto n = root.find("name"); n != root.end() && n->is_string()) layout.name = n->get<std::string>();

    const json& arena = Need(root, "arena", fileName);
    const std::string arenaWhere = fileName + " arena";
    layout.arenaSize = Vector2(Need(arena, "size", arenaWhere), arenaWhere + " size");
    // Vector2 lets negative numbers through, so this also keeps them out. At the smallest size, 4,
    // the default margin leaves 1.5 open on each side of the centre.
    if (layout.arenaSize.x < 4.0f || layout.arenaSize.y < 4.0f) Fail(arenaWhere + " size", "is out of range");
    if (const auto h = arena.find("wallHeight"); h != arena.end())
        layout.wallHeight = Number(*h, arenaWhere + " wallHeight", 0.1f, 50.0f);
    layout.floorColour = Colour(arena, "floorColour", layout.floorColour, arenaWhere);
    layout.wallColour = Colour(arena, "wallColour", layout.wallColour, arenaWhere);
    layout.obstacleColour = Colour(arena, "obstacleColour", layout.obstacleColour, arenaWhere);
    if (const auto list = arena.find("obstacles"); list != arena.end()) {
        if (!list->is_array()) Fail(arenaWhere + " obstacles", "must be a list");
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::string where = arenaWhere + " obstacle " + std::to_string(i);
            Obstacle o;
            o.center = Vector2(Need((*list)[i], "center", where), where + " center");
            o.size = Vector3(Need((*list)[i], "size", where), where + " size");
            if (o.size.x <= 0.0f || o.size.y <= 0.0f || o.size.z <= 0.0f) Fail(where + " size", "is out of range");
            layout.obstacles.push_back(o);
        }
    }
    if (const auto start = root.find("playerStart"); start != root.end())
        layout.playerStart = Vector3(*start, fileName + " playerStart");
    // Tested even when the file gives no start, since an obstacle may cover the default one at the
    // origin.
    if (!layout.IsOpenFloor(layout.playerStart)) Fail(fileName + " playerStart", "lies outside the open floor");

    const json& classic = Need(root, "classic", fileName);
    const json& variants = Need(classic, "variants", fileName + " classic");
    if (!variants.is_object()) Fail(fileName + " classic variants", "must be an object keyed by variant index");
    for (const auto& [key, value] : variants.items()) {
        const std::string where = fileName + " classic variant " + key;
        int index = -1;
        try {
            std::size_t used = 0;
            index = std::stoi(key, &used);
            // stoi stops at the first character that is not a digit: "2x" would give 2 with one of
            // two characters used, so it is refused. Text without a number, or one too large,
            // throws and ends up as -1 as well.
            if (used != key.size()) index = -1;
        } catch (const std::exception&) {
            index = -1;
        }
        if (index < 0 || index > 8) Fail(where, "the variant index must be 0 to 8");
        Variant v;
        v.silverTimeSeconds = Whole(Need(value, "silverTimeSeconds", where), where + " silverTimeSeconds", 1, 3600);
        const json& spawners = Need(value, "spawners", where);
        if (!spawners.is_array() || spawners.empty()) Fail(where + " spawners", "must be a list of at least one spawner");
        for (std::size_t i = 0; i < spawners.size(); ++i) {
            const std::string at = where + " spawner " + std::to_string(i);
            Spawner s;
            s.zombieType = Type(Need(spawners[i], "zombieType", at), at);
            s.numZombies = Whole(Need(spawners[i], "numZombies", at), at + " numZombies", 1, 50);
            s.position = Vector3(Need(spawners[i], "position", at), at + " position");
            if (const auto r = spawners[i].find("rotationY"); r != spawners[i].end())
                s.rotationY = Number(*r, at + " rotationY", -720.0f, 720.0f);
            if (!layout.IsOpenFloor(s.position)) Fail(at, "its position lies outside the arena or inside an obstacle");
            v.spawners.push_back(s);
        }
        layout.variants[index] = std::move(v);
    }
    // Slots 1, 4 and 7 may be left out; these six may not.
    for (int played : PLAYED_VARIANTS)
        if (!layout.variants.count(played))
            Fail(fileName + " classic", "variant " + std::to_string(played) + " is missing");

    if (const auto s = root.find("survival"); s != root.end()) {
        const std::string where = fileName + " survival";
        Survival survival;
        const json& data = Need(*s, "spawnData", where);
        if (!data.is_array() || data.empty()) Fail(where + " spawnData", "must be a list of at least one entry");
        for (std::size_t i = 0; i < data.size(); ++i) {
            const std::string at = where + " spawnData " + std::to_string(i);
            Survival::Entry e;
            e.zombieType = Type(Need(data[i], "zombieType", at), at);
            e.spawnIncreaseInterval =
                Whole(Need(data[i], "spawnIncreaseInterval", at), at + " spawnIncreaseInterval", 1, 1000);
            survival.spawnData.push_back(e);
        }
        auto points = [&](const char* key, std::vector<engine::Vec3>& out) {
            const auto found = s->find(key);
            // A missing list is left empty, which is an error only if an entry below needs that
            // group.
            if (found == s->end()) return;
            if (!found->is_array()) Fail(where + " " + key, "must be a list of points");
            for (std::size_t i = 0; i < found->size(); ++i) {
                const std::string at = where + " " + key + " " + std::to_string(i);
                const engine::Vec3 p = Vector3((*found)[i], at);
                if (!layout.IsOpenFloor(p)) Fail(at, "lies outside the arena or inside an obstacle");
                out.push_back(p);
            }
        };
        points("spawnPointsA", survival.spawnPointsA);
        points("spawnPointsB", survival.spawnPointsB);
        points("spawnPointsC", survival.spawnPointsC);
        points("spawnPointsD", survival.spawnPointsD);
        // Runs after all four lists are read. Creeper and Chaser use A, the two summoners B,
        // Shooter C and Missiler D, so a Missiler entry with an empty D list fails here, not
        // during play.
        for (const Survival::Entry& e : survival.spawnData) {
            const bool summoner = e.zombieType == ZombieType::CreeperSummoner || e.zombieType == ZombieType::ChaserSummoner;
            const std::vector<engine::Vec3>& group =
                GroupA(e.zombieType) ? survival.spawnPointsA
                : summoner           ? survival.spawnPointsB
                : e.zombieType == ZombieType::Shooter ? survival.spawnPointsC
                                                      : survival.spawnPointsD;
            if (group.empty()) Fail(where, "an enemy type is sent without spawn points for its group");
        }
        // Left unset when absent, so a level's own value can be told apart from none given.
        if (const auto t = s->find("maxWaveTime"); t != s->end())
            survival.maxWaveTime = Whole(*t, where + " maxWaveTime", 1, 3600);
        if (const auto r = s->find("refillHealthWave"); r != s->end())
            survival.refillHealthWave = Whole(*r, where + " refillHealthWave", 1, 1000);
        layout.survival = std::move(survival);
    }
    return layout;
}

// Messages carry only the file's own name, without its folder.
LevelLayout LevelLayout::FromFile(const std::filesystem::path& file) {
    return FromJson(TextFile::Read(file), file.filename().string());
}

// Only composes the path, index 3 giving levels/level_3.json under dataDir; whether the file
// exists is not checked.
std::filesystem::path LevelLayout::FileOf(const std::filesystem::path& dataDir, int levelIndex) {
    return dataDir / "levels" / ("level_" + std::to_string(levelIndex) + ".json");
}

} // namespace content
