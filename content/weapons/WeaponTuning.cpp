/*
 * Turns the text of weapons.json into a WeaponTuning that starts from the struct's defaults and
 * has a field overwritten for each known key that is present. FromFile reads the text and hands it
 * to FromJson, which goes section by section and stops with an exception at the first bad value.
 * Unknown keys are not noticed, so a misspelled name silently keeps its default.
 */
#include "content/weapons/WeaponTuning.h"

#include "content/TextFile.h"
#include "content/weapons/JsonFields.h"

namespace content {
namespace {

using namespace json_fields;

void ReadEntry(const nlohmann::json& root, const char* key, WeaponTuning::WeaponEntry& entry) {
    const std::string where = std::string("weapons.json ") + key;
    if (const nlohmann::json* section = Section(root, key, "weapons.json")) {
        ReadInt(*section, "poolSize", entry.poolSize, where, 1, 256);
        ReadFloat(*section, "fireDelay", entry.fireDelay, where, 0.01f, 60.0f);
    }
}

} // namespace

WeaponTuning WeaponTuning::FromJson(std::string_view text) {
    const nlohmann::json root = ParseObject(text, "weapons.json");
    WeaponTuning t;
    ReadEntry(root, "blaster", t.blaster);
    ReadEntry(root, "grenadeLauncher", t.grenadeLauncher);
    ReadEntry(root, "litSabre", t.litSabre);
    if (const nlohmann::json* s = Section(root, "bullet", "weapons.json")) {
        const std::string where = "weapons.json bullet";
        ReadFloat(*s, "speed", t.bullet.speed, where, 0.1f, 500.0f);
        ReadFloat(*s, "lifeTime", t.bullet.lifeTime, where, 0.01f, 60.0f);
        ReadFloat(*s, "finishShotTime", t.bullet.finishShotTime, where, 0.0f, 10.0f);
        ReadFloat(*s, "radius", t.bullet.radius, where, 0.01f, 2.0f);
    }
    if (const nlohmann::json* s = Section(root, "grenade", "weapons.json")) {
        const std::string where = "weapons.json grenade";
        ReadFloat(*s, "shootForce", t.grenade.shootForce, where, 0.1f, 200.0f);
        ReadFloat(*s, "gravity", t.grenade.gravity, where, 0.0f, 200.0f);
        ReadFloat(*s, "lifeTime", t.grenade.lifeTime, where, 0.01f, 60.0f);
        ReadFloat(*s, "blastRadius", t.grenade.blastRadius, where, 0.1f, 20.0f);
        ReadFloat(*s, "radius", t.grenade.radius, where, 0.01f, 2.0f);
        ReadFloat(*s, "launchPitch", t.grenade.launchPitch, where, 0.0f, 80.0f);
    }
    if (const nlohmann::json* s = Section(root, "blade", "weapons.json")) {
        const std::string where = "weapons.json blade";
        ReadFloat(*s, "length", t.blade.length, where, 0.1f, 10.0f);
        ReadFloat(*s, "width", t.blade.width, where, 0.01f, 2.0f);
    }
    return t;
}

// Parse and range errors say weapons.json even when the file has another name.
WeaponTuning WeaponTuning::FromFile(const std::filesystem::path& file) {
    return FromJson(TextFile::Read(file));
}

} // namespace content
