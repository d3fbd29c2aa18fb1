/*
 * Reads the robot skins from JSON and insists on a fixed set in a fixed order. FromFile passes the
 * text to FromJson, which checks each skin's colours and pattern as it is read, then compares the
 * finished list with the expected texture ids. A skin can therefore be found by its id's index
 * alone.
 */
#include "content/SkinTable.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "content/TextFile.h"

namespace content {
namespace {

using nlohmann::json;

// The order is part of the data contract: reordering these names changes which row each index must
// hold.
const char* const TEXTURE_IDS[] = {"Yellow", "Blue", "Green", "Abstract", "Camo", "Frosty", "MoltenCore"};
const char* const PATTERNS[] = {"plain", "stripes", "blotches", "noise", "veins"};

engine::Vec3 ParseColour(const json& j) {
    // Anything but an array of numbers throws a JSON exception here, which FromJson turns into a
    // std::runtime_error.
    const std::vector<float> v = j.get<std::vector<float>>();
    if (v.size() != 3) throw std::runtime_error("a colour needs three numbers");
    // Both ends are allowed, so 0 and 1 pass while a value on the 0 to 255 scale, such as 128, is
    // refused.
    for (float c : v)
        if (!(c >= 0.0f && c <= 1.0f)) throw std::runtime_error("colour component out of [0, 1]");
    return {v[0], v[1], v[2]};
}

} // namespace

SkinTable SkinTable::FromJson(std::string_view text) {
    SkinTable t;
    try {
        const json j = json::parse(text);
        for (const json& s : j.at("skins")) {
            Skin skin;
            skin.textureId = s.at("textureId").get<std::string>();
            skin.pattern = s.value("pattern", std::string("plain"));
            skin.base = ParseColour(s.at("base"));
            // The accent may be left out and is then black, just as a missing pattern means
            // "plain"; textureId and base are required.
            skin.accent = ParseColour(s.value("accent", json::array({0.0, 0.0, 0.0})));
            bool known = false;
            for (const char* p : PATTERNS) known = known || skin.pattern == p;
            if (!known) throw std::runtime_error("unknown skin pattern \"" + skin.pattern + "\"");
            t.skins.push_back(std::move(skin));
        }
    } catch (const json::exception& e) {
        throw std::runtime_error(std::string("skin table: ") + e.what());
    }
    // The save record and the prices index skins by texture id.
    if (t.skins.size() != 7) throw std::runtime_error("skin table: expected 7 skins");
    // Relies on the size check above, since it reads seven rows. If Yellow and Blue were swapped,
    // row 0 would fail with "row 0 must be Yellow".
    for (std::size_t i = 0; i < 7; ++i)
        if (t.skins[i].textureId != TEXTURE_IDS[i])
            throw std::runtime_error("skin table: row " + std::to_string(i) + " must be " + TEXTURE_IDS[i]);
    return t;
}

SkinTable SkinTable::FromFile(const std::filesystem::path& file) {
    try {
        return FromJson(TextFile::Read(file));
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(file.filename().string() + ": " + e.what());
    }
}

} // namespace content
