#pragma once
#include <string_view>

namespace engine {
class Engine;
class Texture;
} // namespace engine

namespace content {

/// The interface's procedural pictures, white with alpha so that images tint them: a five-pointed star (medals),
/// a padlock, a soft disc, a ring, a chevron pointing right, a gear and the on-screen controls' disc with its wide
/// soft rim. Made once per renderer's asset store and
/// shared; every getter returns null in a world without a renderer, where images draw plain rectangles.
class UiArt {
  public:
    /// The pictures of world's renderer (made on first use).
    static UiArt Of(engine::Engine& world);
    /// True when name is one of the pictures ("star", "padlock", "disc", "ring", "chevron", "gear", "soft-disc").
    static bool Known(std::string_view name);
    /// The picture named name, or null (unknown name, or no renderer).
    engine::Texture* Find(std::string_view name) const;

    /// The pictures, or null without a renderer.
    engine::Texture* star = nullptr;
    engine::Texture* padlock = nullptr;
    engine::Texture* disc = nullptr;
    engine::Texture* ring = nullptr;
    engine::Texture* chevron = nullptr;
    engine::Texture* gear = nullptr;
    engine::Texture* softDisc = nullptr;
};

} // namespace content
