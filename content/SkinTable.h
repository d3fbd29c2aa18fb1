#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MathUtil.h"

namespace content {

/// How the seven robot skins look (data/skins.json), in texture id order; their unlock prices are part of the
/// progress tuning (data/progress.json).
struct SkinTable {
    /// One procedural skin texture.
    struct Skin {
        /// The texture id's name ("Yellow" ... "MoltenCore").
        std::string textureId;
        /// "plain", "stripes", "blotches", "noise" or "veins".
        std::string pattern;
        /// Main and accent colour, RGB in [0, 1].
        engine::Vec3 base{1.0f};
        engine::Vec3 accent{0.0f};
    };

    /// Entry i: the skin of texture id i.
    std::vector<Skin> skins;

    /// Reads JSON text; throws std::runtime_error naming the problem (also when the skins are not the seven
    /// texture ids in order).
    static SkinTable FromJson(std::string_view text);
    /// Reads a file; throws std::runtime_error when it cannot be read or parsed.
    static SkinTable FromFile(const std::filesystem::path& file);
};

} // namespace content
