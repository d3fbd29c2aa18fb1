#pragma once
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/VertexHelper.h"
#include "game/enemies/ZombieHealth.h"
#include "game/enemies/ZombieHealthBar.h"
#include "tests/support/TestWorld.h"

namespace healthbar_test {

/// An axis-aligned quad read back from a mesh.
struct QuadBox {
    engine::Vec2 min{0.0f};
    engine::Vec2 max{0.0f};
    engine::Vec4 color{0.0f};
    engine::Vec2 size() const { return max - min; }
    engine::Vec2 center() const { return (min + max) * 0.5f; }
};

/// The quads of a mesh, in the order they were added (four vertices each, lower-left first).
inline std::vector<QuadBox> Quads(const engine::VertexHelper& mesh) {
    std::vector<QuadBox> out;
    const auto& v = mesh.vertices();
    for (std::size_t i = 0; i + 3 < v.size(); i += 4) {
        out.push_back({v[i].position, v[i + 2].position, v[i].color});
    }
    return out;
}

/// A headless world with the interface module, a 1920 × 1080 canvas at scale 1 and a camera at (0, 0, -10)
/// looking along +Z, so the world origin projects to the canvas centre (960, 540).
class HealthBarTest : public ::testing::Test {
  protected:
    engine::UiModule ui;
    voltrun::TestWorld tw;
    engine::GameObject* canvasObject = nullptr;
    engine::Camera* camera = nullptr;

    HealthBarTest() {
        tw->AddModule(&ui);
        canvasObject = &tw->CreateObject("Canvas");
        canvasObject->AddComponent<engine::RectTransform>();
        canvasObject->AddComponent<engine::Canvas>();
        engine::GameObject& cam = tw->CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetPosition(engine::Vec3(0.0f, 0.0f, -10.0f));
        camera = &cam.AddComponent<engine::Camera>();
        camera->SetPixelSize(1920, 1080);
    }
    ~HealthBarTest() override { tw->RemoveModule(&ui); }

    /// The health-bar graphic G laid over the whole canvas, pivot at the lower-left corner.
    template <class G> G& AddGraphic() {
        engine::GameObject& o = tw->CreateObject("Health Bars", &canvasObject->transform());
        o.AddComponent<engine::RectTransform>().Set(engine::Vec2(0.0f), engine::Vec2(1.0f), engine::Vec2(0.0f),
                                                    engine::Vec2(0.0f), engine::Vec2(0.0f));
        return o.AddComponent<G>();
    }

    /// An enemy at a world position with a health bar anchored yOffset above it, at health of 100.
    ZombieHealthBar& AddEnemy(const engine::Vec3& position, float health = 100.0f, float yOffset = 0.0f) {
        engine::GameObject& o = tw->CreateObject("Enemy");
        o.transform().SetPosition(position);
        ZombieHealth& h = o.AddComponent<ZombieHealth>();
        h.maxHealth = 100;
        ZombieHealthBar& bar = o.AddComponent<ZombieHealthBar>();
        bar.healthBarYOffset = yOffset;
        h.currHealth = health;
        return bar;
    }

    /// The canvas position the camera gives a world point.
    engine::Vec2 Projected(const engine::Vec3& world) const {
        const engine::Vec3 v = camera->WorldToViewportPoint(world);
        return {v.x * 1920.0f, v.y * 1080.0f};
    }
};

} // namespace healthbar_test
