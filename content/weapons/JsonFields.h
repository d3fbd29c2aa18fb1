#pragma once
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace content::json_fields {

/// Reads object[key] into target when present; a value of the wrong type, or a number outside [lo, hi], throws
/// std::runtime_error naming where it is. Kept out of public headers: nlohmann/json is slow to compile.
inline void ReadFloat(const nlohmann::json& object, const char* key, float& target, const std::string& where, float lo,
                      float hi) {
    const auto found = object.find(key);
    if (found == object.end()) return;
    if (!found->is_number()) throw std::runtime_error(where + ": \"" + key + "\" must be a number");
    const float value = found->get<float>();
    if (!(value >= lo && value <= hi)) throw std::runtime_error(where + ": \"" + key + "\" is out of range");
    target = value;
}

/// As ReadFloat, for a whole number.
inline void ReadInt(const nlohmann::json& object, const char* key, int& target, const std::string& where, int lo,
                    int hi) {
    const auto found = object.find(key);
    if (found == object.end()) return;
    if (!found->is_number_integer()) throw std::runtime_error(where + ": \"" + key + "\" must be a whole number");
    const long long value = found->get<long long>();
    if (value < lo || value > hi) throw std::runtime_error(where + ": \"" + key + "\" is out of range");
    target = static_cast<int>(value);
}

/// object[key] when it is an object; null when absent; throws when it is something else.
inline const nlohmann::json* Section(const nlohmann::json& object, const char* key, const std::string& where) {
    const auto found = object.find(key);
    if (found == object.end()) return nullptr;
    if (!found->is_object()) throw std::runtime_error(where + ": \"" + key + "\" must be an object");
    return &*found;
}

/// Parses text as a JSON object; throws std::runtime_error naming where on malformed text.
inline nlohmann::json ParseObject(std::string_view text, const std::string& where) {
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(where + ": " + e.what());
    }
    if (!root.is_object()) throw std::runtime_error(where + ": the top level must be an object");
    return root;
}

} // namespace content::json_fields
