#pragma once
#include <vector>

#include "content/SkinTable.h"

namespace engine {
class AssetStore;
class Texture;
} // namespace engine

namespace content {

/// The seven robot skins as procedural textures, drawn from their looks in the skin table: plain panels,
/// stripes, camouflage blotches, frost noise and glowing veins. Every texture tiles, so the seams of the
/// robot's sphere and boxes do not show.
class RobotSkins {
  public:
    /// Edge length of every skin texture. [texels]
    static constexpr int SIZE = 128;
    /// Number of skins, one per texture id.
    static constexpr int COUNT = 7;

    /// Makes the skins in assets, in texture id order, each painted when first drawn or read; a missing entry of the
    /// table is drawn plain grey.
    static std::vector<const engine::Texture*> Build(engine::AssetStore& assets, const SkinTable& skins);
    /// Draws one skin into texture (which should be SIZE × SIZE).
    static void Draw(engine::Texture& texture, const SkinTable::Skin& skin);
};

} // namespace content
