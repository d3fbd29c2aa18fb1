/*
 * Reads the tutorial's steps from JSON and checks them, so that a table it returns keeps the rules
 * that building the tutorial relies on. FromFile fetches the text and passes it to FromJson, which
 * fills one step at a time with the help of the name parsers and ReadVec3. The first broken rule
 * throws, so a half-read table is not returned. On the way out the message gains a prefix at each
 * level, which tells where the problem lies.
 */
#include "content/tutorial/TutorialTables.h"

#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "content/TextFile.h"

namespace content {
namespace {

using nlohmann::json;

// Long enough for any instruction a screen can show; a longer one is a data mistake.
constexpr std::size_t MAX_TEXT = 400;
// Limits box sizes as well as positions, since both are read by ReadVec3.
constexpr float MAX_COORDINATE = 1000.0f;

void Require(bool ok, const std::string& what) {
    if (!ok) throw std::runtime_error(what);
}

engine::Vec3 ReadVec3(const json& j, const std::string& where) {
    Require(j.is_array() && j.size() == 3, where + " needs three numbers");
    engine::Vec3 v;
    for (int i = 0; i < 3; ++i) {
        const json& n = j[static_cast<std::size_t>(i)];
        // Tested before the conversion so that a wrong type is reported with its step, which the
        // JSON library's own error would not name.
        Require(n.is_number(), where + " needs three numbers");
        v[i] = n.get<float>();
        // The limit itself is allowed: -1000 and 1000 pass, 1000.5 does not.
        Require(std::isfinite(v[i]) && std::fabs(v[i]) <= MAX_COORDINATE, where + " is out of range");
    }
    return v;
}

} // namespace

// Names must match exactly, including case; "inputaction" throws.
Tutorial::TutorialType TutorialTables::ParseType(std::string_view name) {
    if (name == "ShootableTrigger") return Tutorial::TutorialType::ShootableTrigger;
    if (name == "PlayerTrigger") return Tutorial::TutorialType::PlayerTrigger;
    if (name == "InputAction") return Tutorial::TutorialType::InputAction;
    throw std::runtime_error("unknown step type \"" + std::string(name) + "\"");
}

Tutorial::InputType TutorialTables::ParseInput(std::string_view name) {
    if (name == "Jump") return Tutorial::InputType::Jump;
    if (name == "ToggleBall") return Tutorial::InputType::ToggleBall;
    throw std::runtime_error("unknown control \"" + std::string(name) + "\"");
}

TutorialTables TutorialTables::FromJson(std::string_view text) {
    TutorialTables t;
    try {
        const json j = json::parse(text.begin(), text.end());
        Require(j.is_object(), "the top level must be an object");
        const json& steps = j.at("steps");
        Require(steps.is_array() && !steps.empty(), "\"steps\" must list at least one step");
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const json& s = steps[i];
            const std::string where = "step " + std::to_string(i);
            Step step;
            step.text = s.at("text").get<std::string>();
            // Counts bytes of UTF-8, not characters, so an accented letter uses up two or more of
            // the 400.
            Require(!step.text.empty() && step.text.size() <= MAX_TEXT, where + ": the text must hold 1 to 400 bytes");
            step.type = ParseType(s.at("type").get<std::string>());
            // Optional for every type; a control step that leaves it out gets Jump, the default in
            // Step.
            if (s.contains("input")) step.input = ParseInput(s.at("input").get<std::string>());
            // A missing list counts as empty, and the check after the loop decides whether the
            // step's type allows that.
            for (const json& b : s.value("boxes", json::array())) {
                Box box;
                box.position = ReadVec3(b.at("position"), where + " box position");
                if (b.contains("size")) {
                    box.size = ReadVec3(b.at("size"), where + " box size");
                    // A written size of zero is refused because zero is how MakeBox recognises
                    // that no size was given.
                    Require(box.size.x > 0.0f && box.size.y > 0.0f && box.size.z > 0.0f,
                            where + ": a box size must be positive");
                }
                box.rotationY = b.value("rotationY", 0.0f);
                Require(std::isfinite(box.rotationY), where + ": bad rotationY");
                step.boxes.push_back(box);
            }
            if (step.type == Tutorial::TutorialType::InputAction)
                Require(step.boxes.empty(), where + ": a control step has no boxes");
            else
                Require(!step.boxes.empty(), where + ": a target or place step needs at least one box");
            t.steps.push_back(std::move(step));
        }
    } catch (const json::exception& e) {
        // json::exception does not derive from std::runtime_error, so it needs its own clause to
        // leave here as the type that FromFile catches.
        throw std::runtime_error(std::string("tutorial: ") + e.what());
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(std::string("tutorial: ") + e.what());
    }
    return t;
}

TutorialTables TutorialTables::FromFile(const std::filesystem::path& file) {
    // Outside the try block, so an error from reading the file passes on without the prefix added
    // below.
    const std::string text = TextFile::Read(file);
    try {
        return FromJson(text);
    } catch (const std::runtime_error& e) {
        // A full message reads "tutorial.json: tutorial: step 2: a control step has no boxes".
        // Steps count from 0, so this is the third one.
        throw std::runtime_error(file.filename().string() + ": " + e.what());
    }
}

} // namespace content
