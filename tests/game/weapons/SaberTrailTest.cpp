/*
 * Checks the ribbon that a moving blade leaves behind. Iterate records a section at the trail's
 * current position when it has moved far enough, and UpdateTrail drops sections older than the
 * trail's life and rebuilds the mesh from the rest, with two vertices per section. Some tests call
 * these two directly with chosen times, while others add the controller and let world steps drive
 * them. Sections are numbered from newest to oldest, and the default life the tests rely on is two
 * seconds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/weapons/LitSaberTrail.h"
#include "game/weapons/LitSaberTrailController.h"
#include "tests/support/TestWorld.h"

using engine::Vec3;
using engine::Vec4;

namespace {

class SaberTrailTest : public voltrun::WorldTest {
  protected:
    engine::Material shared{"Trail", engine::Material::Shader::Unlit, engine::Material::Blend::Additive};

    /// A trail on its own object with a renderer; with a controller when driven is true.
    LitSaberTrail& MakeTrail(bool driven = false, const char* name = "Trail") {
        engine::GameObject& o = world().CreateObject(name);
        // The renderer starts with no mesh and the shared material. The trail is expected to put
        // its own mesh and material in their place.
        o.AddComponent<engine::MeshRenderer>(nullptr, &shared);
        LitSaberTrail& trail = o.AddComponent<LitSaberTrail>();
        if (driven) o.AddComponent<LitSaberTrailController>();
        return trail;
    }
    /// Samples the trail at a position and time.
    static void SampleAt(LitSaberTrail& trail, const Vec3& p, float t) {
        // The position has to be set first, because Iterate samples the transform as it stands.
        trail.transform().SetPosition(p);
        trail.Iterate(t);
    }
};

// Compares each component within an absolute tolerance, since points that went through a matrix
// and back carry rounding error.
void ExpectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

} // namespace

TEST_F(SaberTrailTest, ABladeStandingStillRecordsOneSectionThatExpiresLeavingNoRibbon) {
    LitSaberTrail& trail = MakeTrail();
    // The first sample is taken without any movement, as there is no earlier section to measure
    // from. It is stamped 0, so it has reached exactly two seconds at the last pass of the loop
    // and is too old at 2.01.
    trail.Iterate(0.0f);
    for (float t : {0.5f, 1.0f, 2.0f}) {
        trail.Iterate(t);
        // A zero time step leaves the trail's life unchanged, so only the first argument, the
        // current time, matters here.
        trail.UpdateTrail(t, 0.0f);
        EXPECT_EQ(trail.sectionCount(), 1);
        EXPECT_EQ(trail.mesh->vertexCount(), 0);
    }
    trail.UpdateTrail(2.01f, 0.0f);
    EXPECT_EQ(trail.sectionCount(), 0);

    // Driven every frame it never holds more than that one section and never draws.
    LitSaberTrail& driven = MakeTrail(true, "Driven");
    // These frames span more than one section life, so the lone section expires and is replaced
    // along the way. The count must not reach two at the changeover, or a ribbon could appear.
    for (int frame = 0; frame < 300; ++frame) {
        tw.Step();
        ASSERT_LE(driven.sectionCount(), 1);
        ASSERT_EQ(driven.mesh->vertexCount(), 0);
    }
}

TEST_F(SaberTrailTest, OnlyAMoveFartherThanMinDistanceTakesASection) {
    LitSaberTrail& trail = MakeTrail();
    SampleAt(trail, Vec3(0.0f), 0.0f);
    SampleAt(trail, Vec3(0.1f, 0.0f, 0.0f), 0.1f); // exactly minDistance: not farther
    EXPECT_EQ(trail.sectionCount(), 1);
    // Distance is measured from the last recorded section at 0, not from the skipped sample at
    // 0.1. Otherwise a slow blade moving 0.1 at a time would never record anything.
    SampleAt(trail, Vec3(0.2f, 0.0f, 0.0f), 0.2f); // 0.2 from the newest section
    ASSERT_EQ(trail.sectionCount(), 2);
    EXPECT_FLOAT_EQ(trail.section(0).time, 0.2f);
    EXPECT_FLOAT_EQ(trail.section(1).time, 0.0f);
}

TEST_F(SaberTrailTest, BuildsOneQuadPerPairOfSectionsFadingWithAge) {
    LitSaberTrail& trail = MakeTrail();
    trail.startColor = Vec4(1.0f, 0.5f, 0.0f, 1.0f);
    trail.endColor = Vec4(0.0f, 0.5f, 1.0f, 0.0f);
    SampleAt(trail, Vec3(0.0f), 0.0f);
    SampleAt(trail, Vec3(1.0f, 0.0f, 0.0f), 1.0f);
    trail.transform().SetPosition(Vec3(0.0f)); // the owner's placement converts the points to local space
    // At time 1 the sections are 0 and 1 second old. Divided by the life of 2 this gives 0 and
    // 0.5, which become the u coordinates and the blend from start to end colour, so the older
    // edge is 0.5 in every channel.
    trail.UpdateTrail(1.0f, 0.0f);

    const engine::Mesh& m = *trail.mesh;
    ASSERT_EQ(m.vertexCount(), 4);
    // Even vertices are the foot of an edge and odd ones its tip, 2 units up the blade. The newest
    // section comes first.
    ExpectNear(m.vertices()[0], Vec3(1.0f, 0.0f, 0.0f));
    ExpectNear(m.vertices()[1], Vec3(1.0f, 2.0f, 0.0f));
    ExpectNear(m.vertices()[2], Vec3(0.0f, 0.0f, 0.0f));
    ExpectNear(m.vertices()[3], Vec3(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(m.uvs()[0], engine::Vec2(0.0f, 0.0f));
    EXPECT_EQ(m.uvs()[1], engine::Vec2(0.0f, 1.0f));
    EXPECT_EQ(m.uvs()[2], engine::Vec2(0.5f, 0.0f));
    EXPECT_EQ(m.uvs()[3], engine::Vec2(0.5f, 1.0f));
    EXPECT_EQ(m.colors()[0], trail.startColor);
    EXPECT_EQ(m.colors()[2], Vec4(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(m.colors()[3], m.colors()[2]);
    // Two triangles share the diagonal from vertex 1 to vertex 2, and both keep the same winding.
    EXPECT_EQ(m.indices(), (std::vector<std::uint32_t>{0, 1, 2, 2, 1, 3}));
    EXPECT_TRUE(m.isValid());
}

TEST_F(SaberTrailTest, ASectionExactlyTimeOldStaysAndAnOlderOneGoes) {
    LitSaberTrail& trail = MakeTrail();
    SampleAt(trail, Vec3(0.0f), 0.0f);
    SampleAt(trail, Vec3(1.0f, 0.0f, 0.0f), 1.0f);
    // The ages are now exactly 2 and 1, and the limit itself still counts as alive. At 2.01 the
    // first section goes, and a single section has no partner to form a quad with.
    trail.UpdateTrail(2.0f, 0.0f);
    EXPECT_EQ(trail.sectionCount(), 2);
    EXPECT_EQ(trail.mesh->vertexCount(), 4);
    EXPECT_EQ(trail.mesh->colors()[2].a, 0.0f); // the oldest edge has reached the end colour
    trail.UpdateTrail(2.01f, 0.0f);
    EXPECT_EQ(trail.sectionCount(), 1);
    EXPECT_EQ(trail.mesh->vertexCount(), 0);
}

TEST_F(SaberTrailTest, EdgesFollowTheBladeOrStayVerticalWithAlwaysUp) {
    struct Case {
        bool alwaysUp;
        Vec3 edge;
    };
    const engine::Quat tilt = engine::Math::Euler(0.0f, 0.0f, 90.0f);
    // Turning 90 degrees about Z takes the upright edge (0, 2, 0) to (-2, 0, 0), so the two cases
    // expect clearly different edges.
    const Case cases[] = {{false, tilt * Vec3(0.0f, 2.0f, 0.0f)}, {true, Vec3(0.0f, 2.0f, 0.0f)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alwaysUp);
        LitSaberTrail& trail = MakeTrail();
        trail.alwaysUp = c.alwaysUp;
        trail.transform().SetRotation(tilt);
        SampleAt(trail, Vec3(0.0f), 0.0f);
        SampleAt(trail, Vec3(0.0f, 0.0f, 1.0f), 0.5f);
        trail.UpdateTrail(0.5f, 0.0f);
        // Vertices are stored in the trail's local space, so they are taken back to world space
        // before edges are compared.
        const engine::Mat4 toWorld = trail.transform().localToWorldMatrix();
        for (int i = 0; i < 2; ++i) {
            const Vec3 foot(toWorld * Vec4(trail.mesh->vertices()[2 * i], 1.0f));
            const Vec3 tip(toWorld * Vec4(trail.mesh->vertices()[2 * i + 1], 1.0f));
            ExpectNear(tip - foot, c.edge);
        }
    }
}

TEST_F(SaberTrailTest, TheRibbonStaysWhereTheBladeWasWhileItsObjectMovesOn) {
    LitSaberTrail& trail = MakeTrail(true);
    for (int i = 0; i < 5; ++i) {
        trail.transform().SetPosition(Vec3(0.5f * i, 0.0f, 0.0f));
        tw.Step();
    }
    // Turning without moving adds no section, so the count stays at five, but the local vertices
    // must be rebuilt for the new rotation to keep the ribbon still in the world.
    trail.transform().SetRotation(engine::Math::Euler(0.0f, 70.0f, 0.0f));
    tw.Step();
    ASSERT_EQ(trail.sectionCount(), 5);
    const engine::Mat4 toWorld = trail.transform().localToWorldMatrix();
    for (int i = 0; i < 5; ++i) {
        const Vec3 foot(toWorld * Vec4(trail.mesh->vertices()[2 * i], 1.0f));
        // Newest first: vertex pair 0 lies at x = 2.0 and pair 4 at x = 0.
        ExpectNear(foot, Vec3(0.5f * (4 - i), 0.0f, 0.0f), 1e-3f);
    }
}

TEST_F(SaberTrailTest, ASteadySwingReusesItsSectionsAndRibbonStorage) {
    LitSaberTrail& trail = MakeTrail(true);
    tw.Step();
    const Vec3* vertexStorage = nullptr;
    for (int frame = 0; frame < 600; ++frame) { // ten seconds of a blade moving every frame
        // A step of 0.1 radians on a circle of radius 3 moves the blade about 0.3 units, more than
        // the minimum distance, so every frame records a section.
        trail.transform().SetPosition(Vec3(std::sin(frame * 0.1f) * 3.0f, 0.0f, std::cos(frame * 0.1f) * 3.0f));
        tw.Step();
        // By frame 200 the two-second history is full and sections expire as fast as they arrive.
        // The vertex buffer has reached its working size, and a different address at the end would
        // mean it was reallocated.
        if (frame == 200) vertexStorage = trail.mesh->vertices().data();
    }
    EXPECT_EQ(trail.sectionCapacity(), LitSaberTrail::INITIAL_SECTIONS);
    EXPECT_EQ(trail.mesh->vertices().data(), vertexStorage);
    EXPECT_GT(trail.sectionCount(), 100);
    EXPECT_LE(trail.sectionCount(), 122); // two seconds of samples, at most one per frame
}

TEST_F(SaberTrailTest, ALongerHistoryThanTheRingHoldsGrowsItInOrder) {
    LitSaberTrail& trail = MakeTrail();
    trail.time = trail.desiredTime = 100.0f;
    // Forty more than the ring's first capacity forces it to grow at least once while it holds
    // live sections.
    const int samples = LitSaberTrail::INITIAL_SECTIONS + 40;
    for (int i = 0; i < samples; ++i) SampleAt(trail, Vec3(static_cast<float>(i), 0.0f, 0.0f), 0.01f * i);
    ASSERT_EQ(trail.sectionCount(), samples);
    EXPECT_GE(trail.sectionCapacity(), samples);
    // Sample number i was taken at x = i, so reading from the newest must count down from samples
    // - 1 to 0. A growth that copied the ring in the wrong order would break this run.
    for (int i = 0; i < samples; ++i) EXPECT_EQ(trail.section(i).point.x, static_cast<float>(samples - 1 - i));
    trail.UpdateTrail(0.01f * samples, 0.0f);
    EXPECT_EQ(trail.mesh->vertexCount(), 2 * samples);
    EXPECT_TRUE(trail.mesh->isValid());
}

TEST_F(SaberTrailTest, ASheathedBladeStopsTheTrailAndItsOldHistoryExpiresWhenDrawnAgain) {
    LitSaberTrail& trail = MakeTrail(true);
    for (int i = 0; i < 4; ++i) {
        trail.transform().SetPosition(Vec3(0.5f * i, 0.0f, 0.0f));
        tw.Step();
    }
    ASSERT_EQ(trail.sectionCount(), 4);
    trail.gameObject().SetActive(false);
    trail.transform().SetPosition(Vec3(10.0f, 0.0f, 0.0f));
    // Three seconds outlast the two-second life, so all four old sections are overdue by the time
    // the object is active again.
    tw.Simulate(3.0f);
    EXPECT_EQ(trail.sectionCount(), 4) << "nothing runs while sheathed";

    trail.gameObject().SetActive(true);
    tw.Step();
    // One step must both drop the old sections and record the new position. Any old section left
    // over would stretch a ribbon from the old place to x = 10.
    EXPECT_EQ(trail.sectionCount(), 1);
    ExpectNear(trail.section(0).point, Vec3(10.0f, 0.0f, 0.0f));
    EXPECT_EQ(trail.mesh->vertexCount(), 0);
}

TEST_F(SaberTrailTest, TimeMovesTowardsItsTargetOnlyWithATimeStep) {
    LitSaberTrail& trail = MakeTrail();
    trail.desiredTime = 1.0f;
    trail.timeTransitionSpeed = 0.4f;
    // From a life of 2.0 each one-second step takes off 0.4. The third would reach 0.8, so it
    // stops at the target of 1.0 and stays there.
    const float steps[] = {1.6f, 1.2f, 1.0f, 1.0f};
    for (float expected : steps) {
        trail.UpdateTrail(0.0f, 1.0f);
        EXPECT_NEAR(trail.time, expected, 1e-5f);
    }
    trail.desiredTime = 3.0f;
    // Upwards the step allows 0.4 * 10 = 4, which is likewise cut off at the target.
    trail.UpdateTrail(0.0f, 10.0f);
    EXPECT_FLOAT_EQ(trail.time, 3.0f);

    // The controller passes no time step: the authored life stays.
    LitSaberTrail& driven = MakeTrail(true, "Driven");
    driven.desiredTime = 0.5f;
    tw.Step(10);
    EXPECT_FLOAT_EQ(driven.time, 2.0f);
}

TEST_F(SaberTrailTest, EachTrailHasItsOwnRibbonAndMaterial) {
    LitSaberTrail& left = MakeTrail(false, "Left");
    LitSaberTrail& right = MakeTrail(false, "Right");
    auto* leftRenderer = left.gameObject().GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(leftRenderer->mesh(), left.mesh);
    EXPECT_NE(left.mesh, right.mesh);
    EXPECT_TRUE(left.mesh->isDynamic());
    EXPECT_EQ(leftRenderer->material(), left.trailMaterial);
    EXPECT_NE(left.trailMaterial, &shared);
    EXPECT_NE(left.trailMaterial, right.trailMaterial);

    world().Destroy(left); // the trail alone: its renderer lets go of the ribbon
    tw.Step();
    // Only the trail component was destroyed, so its object and renderer remain and leftRenderer
    // may still be read, whereas left may not.
    EXPECT_EQ(leftRenderer->mesh(), nullptr);
}
