#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/CapsuleCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace voltrun {
namespace {

using engine::GameObject;
using engine::Vec3;

// Places its object at the next point of a path before every physics step, as a navigation agent does.
class PathWalker : public engine::Component {
  public:
    explicit PathWalker(std::vector<Vec3> path) : path_(std::move(path)) {}
    void OnPhysicsStep() override {
        transform().SetPosition(path_[next_ < path_.size() ? next_ : path_.size() - 1]);
        ++next_;
    }
    std::size_t steps() const { return path_.size(); }

  private:
    std::vector<Vec3> path_;
    std::size_t next_ = 0;
};

enum class Obstacle { Wall, Walker, Trigger };

struct Meeting {
    const char* name;
    Obstacle obstacle;
    // The walker's path runs from `from` towards `to` and back, the surfaces' gap crossing zero both ways.
    Vec3 from;
    Vec3 to;
};

// A walker as enemies are made: no gravity, height and rotation frozen, a capsule standing on the object's origin.
// With `inner`, a small sphere inside the capsule makes it a body of two solids (its compound's bounds unchanged).
GameObject& Walker(engine::Engine& w, Vec3 at, bool inner) {
    GameObject& o = w.CreateObject("Walker");
    o.SetTag("Walker");
    o.transform().SetPosition(at);
    auto& body = o.AddComponent<engine::Rigidbody>();
    body.SetMass(3.0f);
    body.SetUseGravity(false);
    body.SetDrag(4.0f);
    body.SetConstraints(engine::RigidbodyConstraints::FreezeRotation | engine::RigidbodyConstraints::FreezePositionY);
    o.AddComponent<engine::CapsuleCollider>(0.5f, 2.0f, engine::CapsuleCollider::Y_AXIS, Vec3(0.0f, 1.0f, 0.0f));
    if (inner) w.CreateObject("Core", &o.transform()).AddComponent<engine::SphereCollider>(0.05f, Vec3(0, 1, 0));
    return o;
}

// The steps of the walker's walk at which the number of touching pairs changes, as "step: before -> after".
std::vector<std::string> Walk(const Meeting& m, bool inner) {
    engine::PhysicsWorld physics;
    engine::EngineConfig config;
    config.fixedFrameTime = config.fixedDeltaTime; // one physics step a frame
    TestWorld tw(config);
    tw->AddModule(&physics);
    engine::Engine& w = tw.world();
    switch (m.obstacle) {
    case Obstacle::Wall:
        w.CreateObject("Wall").AddComponent<engine::BoxCollider>(Vec3(1, 4, 4)).transform().SetPosition(Vec3(2, 1, 0));
        break;
    case Obstacle::Walker:
        // Held where it stands, as its agent would hold it.
        Walker(w, Vec3(0.0f), inner).AddComponent<PathWalker>(std::vector<Vec3>{Vec3(0.0f)});
        break;
    case Obstacle::Trigger: {
        GameObject& range = w.CreateObject("Range");
        range.transform().SetPosition(Vec3(0, 1, 0));
        range.AddComponent<engine::SphereCollider>(1.0f).SetIsTrigger(true);
        break;
    }
    }
    std::vector<Vec3> path;
    const int legSteps = 80;
    for (int i = 0; i <= legSteps; ++i) path.push_back(glm::mix(m.from, m.to, static_cast<float>(i) / legSteps));
    for (int i = legSteps; i >= 0; --i) path.push_back(glm::mix(m.from, m.to, static_cast<float>(i) / legSteps));
    auto& walker = Walker(w, m.from, inner).AddComponent<PathWalker>(path);
    std::vector<std::string> changes;
    int touching = 0;
    for (std::size_t i = 0; i < walker.steps(); ++i) {
        tw.Step();
        const int now = physics.contactCount();
        if (now != touching)
            changes.push_back(std::to_string(i) + ": " + std::to_string(touching) + " -> " + std::to_string(now));
        touching = now;
    }
    return changes;
}

// A body of one solid meets others at the same moments as the same solid inside a compound: contacts begin and end
// at the same steps, whether the end comes from the shapes' bounds parting (head on) or from their gap passing the
// contact threshold (diagonally, bounds still overlapping).
TEST(SingleSolidBodyTest, ContactsBeginAndEndAsInsideACompound) {
    const float d = std::sqrt(0.5f);
    const Meeting meetings[] = {
        {"a wall head on", Obstacle::Wall, Vec3(0.85f, 0, 0), Vec3(1.05f, 0, 0)},
        {"a walker diagonally", Obstacle::Walker, Vec3(1.15f * d, 0, 1.15f * d), Vec3(0.95f * d, 0, 0.95f * d)},
        {"a walker head on", Obstacle::Walker, Vec3(1.15f, 0, 0), Vec3(0.95f, 0, 0)},
        {"a trigger head on", Obstacle::Trigger, Vec3(1.65f, 0, 0), Vec3(1.45f, 0, 0)},
    };
    for (const Meeting& m : meetings) {
        SCOPED_TRACE(m.name);
        const std::vector<std::string> compound = Walk(m, true);
        // The walk does meet the obstacle and part from it again.
        ASSERT_EQ(compound.size(), 2u);
        EXPECT_EQ(Walk(m, false), compound);
    }
}

// A body turns about its object's origin, where its mass is, wherever its one solid sits: a walker whose rotation is
// set free after it was made with rotation frozen spins in place.
TEST(SingleSolidBodyTest, ABodySetFreeToTurnTurnsAboutItsOrigin) {
    engine::PhysicsWorld physics;
    TestWorld tw;
    tw->AddModule(&physics);
    GameObject& walker = Walker(tw.world(), Vec3(0.0f), false);
    auto& body = *walker.GetComponent<engine::Rigidbody>();
    tw.Step(3);
    body.SetConstraints(engine::RigidbodyConstraints::FreezePositionY);
    body.SetAngularVelocity(Vec3(0.0f, 0.0f, 2.0f));
    tw.Simulate(0.5f);
    EXPECT_LT(glm::length(walker.transform().position()), 1e-3f);
    EXPECT_GT(std::abs(engine::Math::EulerAngles(walker.transform().rotation()).z), 10.0f) << "it did turn";
}

} // namespace
} // namespace voltrun
