#pragma once
#include "engine/core/MathUtil.h"

namespace engine {
class AssetStore;
class GameObject;
class Material;
class Texture;
} // namespace engine

class LitSaberTrail;
class PlayerBlobShadow;
class ZombieBlobShadow;
class ZombieHealthBar;

namespace ZombieTypes {
class NewHealthBarCanvas;
}

namespace content {

/// The small visual pieces the templates share: a soft blob shadow under the robot and under every enemy, the
/// enemies' health bars with the level's one graphic that draws them, and the ribbon trail behind the sabre's
/// blade. It finds its shadow texture and materials in the asset store (making the missing ones), so it is
/// cheap to make wherever a template is built and can be copied into template builders; the store must outlive
/// every object made with it.
class VisualKit {
  public:
    /// The physics layer the arenas' floors are on (the default layer).
    static constexpr int GROUND_LAYER = 0;

    /// Finds the kit's texture and materials in assets, making the missing ones.
    explicit VisualKit(engine::AssetStore& assets);

    /// A soft dark disc drawn flat on the ground, blended.
    engine::Material& shadowMaterial() const { return *shadow_; }
    /// Unlit, additive and two-sided; the ribbon's vertex colours give it its colour and fade.
    engine::Material& trailMaterial() const { return *trail_; }

    /// A "Blob Shadow" child of the robot's root that stays on the floor under the robot (diameter in units,
    /// found within maxDistance below the robot's centre).
    PlayerBlobShadow& AddPlayerBlobShadow(engine::GameObject& robotRoot, float diameter = 1.1f,
                                          float maxDistance = 8.0f) const;
    /// A "Blob Shadow" child of an enemy's root, on the ground at the enemy's feet (diameter in units).
    ZombieBlobShadow& AddZombieBlobShadow(engine::GameObject& enemyRoot, float diameter) const;
    /// A "Trail" child of the sabre blade's root whose edges run along the blade (+Z of the root) for its
    /// length, with the trail, its controller and the renderer that draws it.
    LitSaberTrail& AddSaberTrail(engine::GameObject& bladeRoot, float bladeLength,
                                 const engine::Vec4& colour = engine::Vec4(0.3f, 0.85f, 1.0f, 0.8f)) const;

    /// The health bar of an enemy whose root carries its ZombieHealth, anchored yOffset above the root.
    static ZombieHealthBar& AddZombieHealthBar(engine::GameObject& enemyRoot, float yOffset);
    /// The graphic that draws every enemy's bar (its track and its fill in the given colours), as a "Zombie Health
    /// Bars" child laid over the whole canvas. Make it before the canvas's other children so the bars stay beneath
    /// the panels.
    static ZombieTypes::NewHealthBarCanvas& AddHealthBarsCanvas(engine::GameObject& canvasRoot,
                                                                const engine::Vec4& trackColour,
                                                                const engine::Vec4& fillColour);

  private:
    engine::Texture* shadowTexture_;
    engine::Material* shadow_;
    engine::Material* trail_;
};

} // namespace content
