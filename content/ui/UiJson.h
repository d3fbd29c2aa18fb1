#pragma once
// What the theme and layout readers share. Included only by the kit's sources (it brings in nlohmann/json).
#include <filesystem>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "content/ui/Theme.h"
#include "engine/core/MathUtil.h"

namespace content::ui_json {

/// A data fault in a file of the interface: the message names the file and the entry.
inline std::runtime_error Fault(const std::string& where, const std::string& what) {
    return std::runtime_error(where + ": " + what);
}

/// The text of a file of data/ui; throws naming it when it cannot be read.
std::string ReadFile(const std::filesystem::path& file);
/// A finite number; throws naming where and key.
float Number(const nlohmann::json& value, const std::string& where, const std::string& key);
/// Exactly n finite numbers.
void Numbers(const nlohmann::json& value, std::size_t n, float* out, const std::string& where, const std::string& key);
engine::Vec2 Pair(const nlohmann::json& value, const std::string& where, const std::string& key);
/// A colour reference: a colour name, or {"colour": name, "alpha": a, "shade": s}.
ColourRef Colour(const nlohmann::json& value, const std::string& where, const std::string& key);

} // namespace content::ui_json
