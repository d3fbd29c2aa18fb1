/*
 * Turns the robot's JSON table into a RobotTuning. FromFile reads the text and FromJson starts
 * from the struct's defaults, then overwrites the fields the table supplies, section by section.
 * Values are checked as they are read and a bad one throws, so a caller gets either a complete
 * tuning or none.
 */
#include "content/robot/RobotTuning.h"

#include "content/TextFile.h"
#include "content/weapons/JsonFields.h"

namespace content {
namespace {

using namespace json_fields;

engine::Vec3 ReadVec3(const nlohmann::json& value, const std::string& where, float lo, float hi) {
    // The array test is needed besides the size, since a JSON object with three members also has
    // size 3.
    if (!value.is_array() || value.size() != 3) throw std::runtime_error(where + " must be three numbers");
    engine::Vec3 v;
    for (int i = 0; i < 3; ++i) {
        const nlohmann::json& c = value[static_cast<std::size_t>(i)];
        if (!c.is_number()) throw std::runtime_error(where + " must be three numbers");
        v[i] = c.get<float>();
        // Both bounds are allowed. The negated form also rejects NaN, for which every comparison
        // is false.
        if (!(v[i] >= lo && v[i] <= hi)) throw std::runtime_error(where + " is out of range");
    }
    return v;
}

} // namespace

RobotTuning RobotTuning::FromJson(std::string_view text) {
    // Used only in error messages, which therefore say robot.json whatever path FromFile was
    // given.
    const std::string file = "robot.json";
    const nlohmann::json root = ParseObject(text, file);
    RobotTuning t;
    // Quantities that must stay above zero have a small positive minimum, 0.01 or 0.1; drag,
    // friction and gravity may be 0.
    ReadFloat(root, "mass", t.mass, file, 0.01f, 1000.0f);
    ReadFloat(root, "drag", t.drag, file, 0.0f, 100.0f);
    ReadFloat(root, "angularDrag", t.angularDrag, file, 0.0f, 100.0f);
    ReadFloat(root, "maxAngularVelocity", t.maxAngularVelocity, file, 0.1f, 1000.0f);
    ReadFloat(root, "friction", t.friction, file, 0.0f, 10.0f);
    ReadFloat(root, "normalMoveSpeed", t.normalMoveSpeed, file, 0.1f, 100.0f);
    ReadFloat(root, "ballMoveSpeed", t.ballMoveSpeed, file, 0.1f, 100.0f);
    ReadFloat(root, "jumpForce", t.jumpForce, file, 0.1f, 1000.0f);
    ReadFloat(root, "gravity", t.gravity, file, 0.0f, 200.0f);
    ReadFloat(root, "reticleDistance", t.reticleDistance, file, 0.1f, 50.0f);

    // Without this section the default damages stay; a damage of 0 is accepted.
    if (const nlohmann::json* d = Section(root, "damage", file)) {
        ReadInt(*d, "zombieMelee", t.zombieMelee, file + " damage", 0, 100000);
        ReadInt(*d, "zombieBullet", t.zombieBullet, file + " damage", 0, 100000);
        ReadInt(*d, "zombieMissile", t.zombieMissile, file + " damage", 0, 100000);
    }
    if (const nlohmann::json* f = Section(root, "flash", file)) {
        if (auto p = f->find("property"); p != f->end()) {
            // The type is tested first because get on another type would throw the JSON library's
            // own exception, not std::runtime_error. RobotContent binds the material's emission to
            // this name, so it may not be empty.
            if (!p->is_string() || p->get<std::string>().empty())
                throw std::runtime_error(file + " flash: \"property\" must be a name");
            t.emissionPropertyName = p->get<std::string>();
        }
        ReadFloat(*f, "default", t.defaultEmission, file + " flash", 0.0f, 100.0f);
        ReadFloat(*f, "flash", t.flashEmission, file + " flash", 0.0f, 100.0f);
        ReadFloat(*f, "time", t.flashTime, file + " flash", 0.0f, 10.0f);
    }
    if (auto g = root.find("healthGradient"); g != root.end()) {
        if (!g->is_array() || g->empty()) throw std::runtime_error(file + ": \"healthGradient\" must list keys");
        // A given list replaces the default keys instead of adding to them; the check above
        // ensures at least one key follows.
        t.healthGradient.clear();
        for (const nlohmann::json& key : *g) {
            if (!key.is_object()) throw std::runtime_error(file + ": a health gradient key must be an object");
            // Starts at time 0 and white, which stand for whatever the key leaves out. Keys keep
            // their file order.
            GradientKey k;
            ReadFloat(key, "time", k.time, file + " healthGradient", 0.0f, 1.0f);
            if (auto c = key.find("colour"); c != key.end())
                k.colour = ReadVec3(*c, file + " healthGradient colour", 0.0f, 1.0f);
            t.healthGradient.push_back(k);
        }
    }
    if (const nlohmann::json* c = Section(root, "camera", file)) {
        // An offset replaces all three coordinates together; a single axis cannot be given alone.
        if (auto o = c->find("offset"); o != c->end())
            t.cameraOffset = ReadVec3(*o, file + " camera offset", -100.0f, 100.0f);
        ReadFloat(*c, "positionDamping", t.cameraPositionDamping, file + " camera", 0.0f, 10.0f);
        ReadFloat(*c, "rotationDamping", t.cameraRotationDamping, file + " camera", 0.0f, 10.0f);
        ReadFloat(*c, "fieldOfView", t.cameraFieldOfView, file + " camera", 10.0f, 120.0f);
    }
    return t;
}

RobotTuning RobotTuning::FromFile(const std::filesystem::path& file) {
    return FromJson(TextFile::Read(file));
}

} // namespace content
