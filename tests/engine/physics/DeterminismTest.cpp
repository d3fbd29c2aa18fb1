/*
 * Runs the same physics scene twice and demands the same result to the last bit. RunPile builds
 * its own physics and world on each call, so nothing carries over between runs, and returns the
 * bodies' final state as a flat list of floats in creation order.
 */
#include <vector>

#include "engine/physics/CapsuleCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace voltrun {
namespace {

using engine::GameObject;
using engine::Vec3;

// A pile of mixed shapes dropped into a walled pit; returns every body's final position and rotation.
std::vector<float> RunPile() {
    engine::PhysicsWorld physics;
    TestWorld tw;
    tw->AddModule(&physics);
    engine::Engine& w = tw.world();
    auto wall = [&](Vec3 p, Vec3 s) {
        GameObject& o = w.CreateObject("Wall");
        o.transform().SetPosition(p);
        o.AddComponent<engine::BoxCollider>(s);
    };
    wall(Vec3(0, -0.5f, 0), Vec3(10, 1, 10));
    wall(Vec3(-3, 2, 0), Vec3(1, 4, 10));
    wall(Vec3(3, 2, 0), Vec3(1, 4, 10));
    wall(Vec3(0, 2, -3), Vec3(10, 4, 1));
    wall(Vec3(0, 2, 3), Vec3(10, 4, 1));
    std::vector<GameObject*> bodies;
    for (int i = 0; i < 30; ++i) {
        GameObject& o = w.CreateObject("Piece");
        // Pieces start 0.7 apart in height with small sideways offsets, so they tumble onto each
        // other instead of stacking neatly.
        o.transform().SetPosition(Vec3(-1.5f + 0.3f * (i % 10), 1.0f + 0.7f * static_cast<float>(i), 0.2f * (i % 3)));
        o.transform().SetRotation(engine::Math::Euler(7.0f * i, 13.0f * i, 0));
        switch (i % 3) {
        case 0:
            o.AddComponent<engine::SphereCollider>(0.3f);
            break;
        case 1:
            o.AddComponent<engine::BoxCollider>(Vec3(0.5f, 0.4f, 0.6f));
            break;
        default:
            o.AddComponent<engine::CapsuleCollider>(0.2f, 0.8f, i % 2 == 0 ? 0 : 2);
            break;
        }
        o.AddComponent<engine::Rigidbody>().SetMass(1.0f + 0.1f * static_cast<float>(i));
        bodies.push_back(&o);
    }
    tw.Simulate(4.0f);
    std::vector<float> out;
    for (GameObject* o : bodies) {
        const Vec3 p = o->transform().position();
        const engine::Quat q = o->transform().rotation();
        // Seven values per body, with the height second; the test below relies on this layout for
        // its stride and its i + 1.
        out.insert(out.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
    }
    return out;
}

TEST(PhysicsDeterminismTest, SameSceneAndInputsGiveIdenticalPositions) {
    const std::vector<float> first = RunPile();
    const std::vector<float> second = RunPile();
    ASSERT_EQ(first.size(), second.size());
    // Compares with exact equality on purpose: a tolerance would hide small differences that grow
    // over a longer run.
    for (std::size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "value " << i;
    // The pile did move and settle inside the pit.
    for (std::size_t i = 0; i < first.size(); i += 7) {
        // The last piece starts at 1 + 0.7 * 29 = 21.3, so a height below 6 means it has fallen.
        // Above 0 means it did not sink through the floor.
        EXPECT_GT(first[i + 1], 0.0f);
        EXPECT_LT(first[i + 1], 6.0f);
    }
}

} // namespace
} // namespace voltrun
