#pragma once

namespace engine {
class Engine;
class Texture;
} // namespace engine

namespace content {

/// The menus' procedural pictures, white with alpha so that images tint them: a five-pointed star (medals),
/// a padlock, a soft disc, a chevron pointing right and a gear. Made once per renderer's asset store and
/// shared; every getter returns null in a world without a renderer, where images draw plain rectangles.
class MenuArt {
  public:
    /// The pictures of world's renderer (made on first use).
    static MenuArt Of(engine::Engine& world);

    engine::Texture* star = nullptr;
    engine::Texture* padlock = nullptr;
    engine::Texture* disc = nullptr;
    engine::Texture* ring = nullptr;
    engine::Texture* chevron = nullptr;
    engine::Texture* gear = nullptr;
};

} // namespace content
