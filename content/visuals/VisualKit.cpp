/*
 * Builds small visual add-ons for game objects from shared assets. The constructor resolves one
 * shadow texture and two materials by name and keeps plain pointers to them. The shadow and trail
 * methods then hang a new child under the given root, attach the component that draws it and the
 * gameplay component that drives it, and return the latter so the caller can tune it further. The
 * health bar methods need none of those assets and are static.
 */
#include "content/visuals/VisualKit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/AssetStore.h"
#include "engine/render/Decal.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/enemies/NewHealthBarCanvas.h"
#include "game/enemies/ZombieBlobShadow.h"
#include "game/enemies/ZombieHealthBar.h"
#include "game/player/PlayerBlobShadow.h"
#include "game/weapons/LitSaberTrail.h"
#include "game/weapons/LitSaberTrailController.h"

namespace content {
namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// These names are the lookup keys in the asset store. Texture and material can share one because
// they are found through separate calls.
constexpr const char* SHADOW_TEXTURE = "Blob Shadow";
constexpr const char* SHADOW_MATERIAL = "Blob Shadow";
constexpr const char* TRAIL_MATERIAL = "Sabre Trail";
constexpr int SHADOW_TEXTURE_SIZE = 64;

// Dark in the middle, fading smoothly to nothing at the rim, so the disc reads as a soft contact shadow.
void DrawShadow(engine::Texture& texture) {
    // The width serves both axes, so the texture has to be square.
    const int n = texture.width();
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Maps pixel centres to -1..1, half a pixel inside each end: with n = 64, x = 0 gives
            // about -0.984 and x = 63 about 0.984.
            const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(n) * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(n) * 2.0f - 1.0f;
            // The cap keeps the corners clear. There r would reach about 1.39, making edge
            // negative, and squaring it would turn the corners dark again.
            const float r = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
            const float edge = 1.0f - r * r;
            // Alpha peaks near 0.7 in the middle; at r = 0.5, edge is 0.75 and alpha about 0.39.
            texture.SetPixel(x, y, Vec4(0.0f, 0.0f, 0.0f, 0.7f * edge * edge));
        }
    texture.SetWrap(engine::Texture::Wrap::Clamp);
}

// Makes a new child on every call without looking for one of the same name, so adding a shadow
// twice gives two.
engine::GameObject& Child(engine::GameObject& parent, const char* name) {
    return parent.engine().CreateObject(name, &parent.transform());
}

} // namespace

VisualKit::VisualKit(engine::AssetStore& assets) {
    shadowTexture_ = assets.FindTexture(SHADOW_TEXTURE);
    // A texture already in the store is used as it is; only a new one is drawn.
    if (!shadowTexture_) {
        shadowTexture_ = &assets.CreateTexture(SHADOW_TEXTURE, SHADOW_TEXTURE_SIZE, SHADOW_TEXTURE_SIZE);
        DrawShadow(*shadowTexture_);
    }
    shadow_ = assets.FindMaterial(SHADOW_MATERIAL);
    if (!shadow_) {
        shadow_ = &assets.CreateMaterial(SHADOW_MATERIAL, engine::Material::Shader::Unlit,
                                         engine::Material::Blend::AlphaBlend);
        // Set only on creation, so a shadow material found in the store keeps its own texture.
        shadow_->SetMainTexture(shadowTexture_);
        shadow_->SetDoubleSided(true);
    }
    trail_ = assets.FindMaterial(TRAIL_MATERIAL);
    if (!trail_) {
        trail_ =
            &assets.CreateMaterial(TRAIL_MATERIAL, engine::Material::Shader::Unlit, engine::Material::Blend::Additive);
        trail_->SetDoubleSided(true);
    }
}

PlayerBlobShadow& VisualKit::AddPlayerBlobShadow(engine::GameObject& robotRoot, float diameter,
                                                 float maxDistance) const {
    engine::GameObject& o = Child(robotRoot, "Blob Shadow");
    o.AddComponent<engine::Decal>(shadow_, Vec2(diameter));
    auto& shadow = o.AddComponent<PlayerBlobShadow>();
    // The mask holds one bit per layer, so the layer index is shifted: layer 0 becomes mask 1.
    shadow.groundLayerMask = 1 << GROUND_LAYER;
    shadow.maxDistance = maxDistance;
    shadow.shadowPosition = Vec3(0.0f);
    shadow.shadowRotation = Vec3(0.0f);
    return shadow;
}

ZombieBlobShadow& VisualKit::AddZombieBlobShadow(engine::GameObject& enemyRoot, float diameter) const {
    engine::GameObject& o = Child(enemyRoot, "Blob Shadow");
    o.AddComponent<engine::Decal>(shadow_, Vec2(diameter));
    auto& shadow = o.AddComponent<ZombieBlobShadow>();
    shadow.shadowPosition = Vec3(0.0f);
    shadow.shadowRotation = Vec3(0.0f);
    return shadow;
}

LitSaberTrail& VisualKit::AddSaberTrail(engine::GameObject& bladeRoot, float bladeLength, const Vec4& colour) const {
    engine::GameObject& o = Child(bladeRoot, "Trail");
    // The blade runs along its root's +Z; the ribbon's edges run along the trail object's up.
    o.transform().SetLocalEulerAngles(Vec3(90.0f, 0.0f, 0.0f));
    auto& renderer = o.AddComponent<engine::MeshRenderer>(nullptr, trail_);
    renderer.SetCastShadows(false);
    auto& trail = o.AddComponent<LitSaberTrail>();
    trail.height = bladeLength;
    // A short sweep: the swing of the last quarter second.
    trail.time = 0.25f;
    trail.desiredTime = 0.25f;
    trail.minDistance = 0.03f;
    trail.startColor = colour;
    // Same hue with zero alpha, so the tail fades out without shifting colour.
    trail.endColor = Vec4(colour.r, colour.g, colour.b, 0.0f);
    o.AddComponent<LitSaberTrailController>();
    return trail;
}

ZombieHealthBar& VisualKit::AddZombieHealthBar(engine::GameObject& enemyRoot, float yOffset) {
    // Sits on the root itself, not on a child, because that is where the enemy's ZombieHealth is.
    auto& bar = enemyRoot.AddComponent<ZombieHealthBar>();
    bar.healthBarYOffset = yOffset;
    return bar;
}

ZombieTypes::NewHealthBarCanvas& VisualKit::AddHealthBarsCanvas(engine::GameObject& canvasRoot,
                                                                const Vec4& trackColour, const Vec4& fillColour) {
    engine::GameObject& o = Child(canvasRoot, "Zombie Health Bars");
    // Anchors from 0 to 1 with zero offsets stretch the rectangle over its parent at whatever size
    // that has.
    o.AddComponent<engine::RectTransform>().Set(Vec2(0.0f), Vec2(1.0f), Vec2(0.0f), Vec2(0.0f), Vec2(0.0f));
    auto& bars = o.AddComponent<ZombieTypes::NewHealthBarCanvas>();
    bars.backgroundColor = trackColour;
    bars.foregroundColor = fillColour;
    bars.hbWidth = 50.0f;
    bars.hbHeight = 8.0f;
    bars.hbBorder = 2.0f;
    return bars;
}

} // namespace content
