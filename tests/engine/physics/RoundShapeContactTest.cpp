#include <cmath>
#include <string>

#include "engine/physics/CapsuleCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace voltrun {
namespace {

using engine::GameObject;
using engine::Vec3;

struct Placement {
    const char* name;
    // Where the walker's object stands (its capsule of radius 0.5 and height 2 rises from there) and the other
    // shape's centre and size: a box's size, or a sphere's radius in x when sphere.
    Vec3 walker;
    Vec3 boxCentre;
    Vec3 boxSize;
    // The other shape joins the world a step after the walker, which turns the pair's order round.
    bool boxLast;
    bool sphere = false;
    // The box turned about the vertical. [degrees]
    float boxTurn = 0.0f;
};

// What stands on the walker's object, 1 above its origin: the walker's capsule, a ball of radius 0.5, or a capsule of
// radius 0.5 with no length between its caps (a ball too, but met by the general convex test once it leans).
enum class Round { Walker, Ball, CapsuleBall };

// The first contact the walker reports after one step, its shape leaning by lean radians about the Z axis.
engine::ContactPoint FirstContact(const Placement& p, float lean, Round round = Round::Walker) {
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
        box.transform().SetRotation(engine::Math::Euler(0.0f, p.boxTurn, 0.0f));
        if (p.sphere)
            box.AddComponent<engine::SphereCollider>(p.boxSize.x);
        else
            box.AddComponent<engine::BoxCollider>(p.boxSize);
    };
    if (!p.boxLast) makeBox();
    GameObject& walker = w.CreateObject("Walker");
    walker.transform().SetPosition(p.walker);
    walker.transform().SetRotation(engine::Math::Euler(0.0f, 0.0f, glm::degrees(lean)));
    auto& body = walker.AddComponent<engine::Rigidbody>();
    body.SetUseGravity(false);
    body.SetConstraints(engine::RigidbodyConstraints::FreezeAll);
    if (round == Round::Walker) {
        walker.AddComponent<engine::CapsuleCollider>(0.5f, 2.0f, engine::CapsuleCollider::Y_AXIS, Vec3(0, 1, 0));
    } else {
        // Centred on the object, so that leaning turns the ball about its centre.
        walker.transform().SetPosition(p.walker + Vec3(0, 1, 0));
        if (round == Round::Ball)
            walker.AddComponent<engine::SphereCollider>(0.5f);
        else
            walker.AddComponent<engine::CapsuleCollider>(0.5f, 1.0f);
    }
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
TEST(RoundShapeContactTest, AStandingCapsuleMeetsABoxAsTheGeneralTestFindsIt) {
    const Placement placements[] = {
        {"on the floor", Vec3(0.3f, -0.001f, -0.4f), Vec3(0, -0.5f, 0), Vec3(4, 1, 4), false},
        {"on the floor, box last", Vec3(0.3f, -0.001f, -0.4f), Vec3(0, -0.5f, 0), Vec3(4, 1, 4), true},
        {"pressed into the floor", Vec3(-1.0f, -0.01f, 1.2f), Vec3(0, -0.5f, 0), Vec3(4, 1, 4), true},
        {"over the floor's rounded edge", Vec3(2.1f, -0.02f, 0.0f), Vec3(0, -0.5f, 0), Vec3(4, 1, 4), false},
        {"under a beam", Vec3(0.5f, -1.999f, 0.0f), Vec3(0, 0.5f, 0), Vec3(3, 1, 0.8f), false},
        {"under a beam, box last", Vec3(0.5f, -1.999f, 0.0f), Vec3(0, 0.5f, 0), Vec3(3, 1, 0.8f), true},
        {"over a turned crate's edge", Vec3(0.85f * std::cos(0.5236f), 0.98f, -0.85f * std::sin(0.5236f)),
         Vec3(0, 0.5f, 0), Vec3(1.5f, 1, 1.5f), false, false, 30.0f},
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

// A ball meets a box where the general convex test finds a ball-shaped capsule leaning by a hair: on a face, on a
// rounded edge, at a rounded corner, pressed in, with the pair in either order.
TEST(RoundShapeContactTest, ABallMeetsABoxAsTheGeneralTestFindsIt) {
    const Placement placements[] = {
        {"on the floor", Vec3(0.3f, -0.501f, -0.4f), Vec3(0, -0.5f, 0), Vec3(4, 1, 4), false},
        {"pressed into the floor, box last", Vec3(0.3f, -0.53f, -0.4f), Vec3(0, -0.5f, 0), Vec3(4, 1, 4), true},
        {"against a wall", Vec3(-1.0f, 0.0f, 1.501f), Vec3(0, 1, 2.5f), Vec3(4, 2, 1), false},
        {"on a rounded edge", Vec3(2.25f, -0.65f, 0.0f), Vec3(0, -0.5f, 0), Vec3(4, 1, 4), true},
        {"at a rounded corner", Vec3(2.2f, -0.7f, 2.2f), Vec3(0, -0.5f, 0), Vec3(4, 1, 4), false},
        {"against a turned crate", Vec3(0.999f * std::cos(0.5236f), -0.5f, -0.999f * std::sin(0.5236f)),
         Vec3(0, 0.5f, 0), Vec3(1, 1, 1), false, false, 30.0f},
    };
    for (const Placement& p : placements) {
        SCOPED_TRACE(p.name);
        const engine::ContactPoint ball = FirstContact(p, 0.0f, Round::Ball);
        const engine::ContactPoint general = FirstContact(p, 0.3f, Round::CapsuleBall);
        EXPECT_NEAR(ball.separation, general.separation, 1e-4f);
        EXPECT_NEAR(glm::distance(ball.normal, general.normal), 0.0f, 1e-3f);
        EXPECT_NEAR(glm::distance(ball.point, general.point), 0.0f, 1e-3f);
        EXPECT_LT(ball.separation, 0.005f);
    }
}

// A capsule meets a sphere where their surfaces are: the sphere's centre against the nearest point of the capsule's
// core, beside it, over its cap and diagonally by the cap, with the pair in either order.
TEST(RoundShapeContactTest, ACapsuleMeetsASphereAtTheNearestPointOfItsCore) {
    struct Case {
        Placement placement;
        Vec3 normal; // from the sphere towards the walker
        float separation;
    };
    const Vec3 diagonal = glm::normalize(Vec3(-0.6f, -0.7f, 0.0f));
    const Case cases[] = {
        {{"beside", Vec3(0.0f), Vec3(0.999f, 1.2f, 0), Vec3(0.5f), false, true}, Vec3(-1, 0, 0), -0.001f},
        {{"beside, sphere last", Vec3(0.0f), Vec3(0, 0.7f, -0.998f), Vec3(0.5f), true, true}, Vec3(0, 0, 1), -0.002f},
        {{"over the cap", Vec3(0.0f), Vec3(0, 2.499f, 0), Vec3(0.5f), false, true}, Vec3(0, -1, 0), -0.001f},
        {{"by the cap", Vec3(0.0f), Vec3(0.6f, 2.2f, 0), Vec3(0.5f), true, true},
         diagonal,
         std::sqrt(0.6f * 0.6f + 0.7f * 0.7f) - 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placement.name);
        const engine::ContactPoint contact = FirstContact(c.placement, 0.0f);
        EXPECT_NEAR(contact.separation, c.separation, 1e-4f);
        EXPECT_NEAR(glm::distance(contact.normal, c.normal), 0.0f, 1e-4f);
        // Midway between the surfaces: half the separation back from the sphere's surface along the normal.
        const Vec3 onSphere = c.placement.boxCentre + c.normal * 0.5f;
        EXPECT_NEAR(glm::distance(contact.point, onSphere + c.normal * (0.5f * c.separation)), 0.0f, 1e-4f);
    }
}

} // namespace
} // namespace voltrun
