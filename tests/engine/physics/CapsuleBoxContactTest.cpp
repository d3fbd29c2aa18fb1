#include <string>

#include "engine/physics/CapsuleCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace voltrun {
namespace {

using engine::GameObject;
using engine::Vec3;

struct Placement {
    const char* name;
    // Where the walker's object stands (its capsule of radius 0.5 and height 2 rises from there) and the box's
    // centre and size.
    Vec3 walker;
    Vec3 boxCentre;
    Vec3 boxSize;
    // The box joins the world a step after the walker, which turns the pair's order round.
    bool boxLast;
};

// The first contact the walker reports after one step, its capsule leaning by lean radians about the Z axis.
engine::ContactPoint FirstContact(const Placement& p, float lean) {
    engine::PhysicsWorld physics;
    engine::EngineConfig config;
    config.fixedFrameTime = config.fixedDeltaTime; // one physics step a frame
    TestWorld tw(config);
    tw->AddModule(&physics);
    engine::Engine& w = tw.world();
    auto makeBox = [&] {
        GameObject& box = w.CreateObject("Box");
        box.SetTag("Box");
        box.transform().SetPosition(p.boxCentre);
        box.AddComponent<engine::BoxCollider>(p.boxSize);
    };
    if (!p.boxLast) makeBox();
    GameObject& walker = w.CreateObject("Walker");
    walker.transform().SetPosition(p.walker);
    walker.transform().SetRotation(engine::Math::Euler(0.0f, 0.0f, glm::degrees(lean)));
    auto& body = walker.AddComponent<engine::Rigidbody>();
    body.SetUseGravity(false);
    body.SetConstraints(engine::RigidbodyConstraints::FreezeAll);
    walker.AddComponent<engine::CapsuleCollider>(0.5f, 2.0f, engine::CapsuleCollider::Y_AXIS, Vec3(0.0f, 1.0f, 0.0f));
    auto& log = walker.AddComponent<ContactLog>();
    if (p.boxLast) {
        tw.Step();
        makeBox();
    }
    tw.Step();
    EXPECT_EQ(log.lines, std::vector<std::string>{"hit Box"});
    return log.last.contactCount > 0 ? log.last.GetContact(0) : engine::ContactPoint{};
}

// A capsule standing along a box's axis beyond one of its faces meets the box where the general convex test finds
// it for the same capsule leaning by a hair (which that test handles): the same point, normal and separation, on a
// face, on a rounded edge, below a box, with the pair in either order.
TEST(CapsuleBoxContactTest, AStandingCapsuleMeetsABoxAsTheGeneralTestFindsIt) {
    const Placement placements[] = {
        {"on the floor", Vec3(0.3f, -0.001f, -0.4f), Vec3(0, -0.5f, 0), Vec3(4, 1, 4), false},
        {"on the floor, box last", Vec3(0.3f, -0.001f, -0.4f), Vec3(0, -0.5f, 0), Vec3(4, 1, 4), true},
        {"pressed into the floor", Vec3(-1.0f, -0.01f, 1.2f), Vec3(0, -0.5f, 0), Vec3(4, 1, 4), true},
        {"over the floor's rounded edge", Vec3(2.1f, -0.02f, 0.0f), Vec3(0, -0.5f, 0), Vec3(4, 1, 4), false},
        {"under a beam", Vec3(0.5f, -1.999f, 0.0f), Vec3(0, 0.5f, 0), Vec3(3, 1, 0.8f), false},
        {"under a beam, box last", Vec3(0.5f, -1.999f, 0.0f), Vec3(0, 0.5f, 0), Vec3(3, 1, 0.8f), true},
    };
    const float hair = 1e-4f;
    for (const Placement& p : placements) {
        SCOPED_TRACE(p.name);
        const engine::ContactPoint standing = FirstContact(p, 0.0f);
        const engine::ContactPoint leaning = FirstContact(p, hair);
        EXPECT_NEAR(standing.separation, leaning.separation, 1e-4f);
        EXPECT_NEAR(glm::distance(standing.normal, leaning.normal), 0.0f, 3e-3f);
        EXPECT_NEAR(glm::distance(standing.point, leaning.point), 0.0f, 2e-3f);
        EXPECT_LT(standing.separation, 0.005f);
    }
}

} // namespace
} // namespace voltrun
