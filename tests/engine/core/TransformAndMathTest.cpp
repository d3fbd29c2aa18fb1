/*
 * Checks the placement of objects under parents, the rotation conventions of the math helpers, and
 * the texts made from numbers, flags and times. Most rotations are tested by turning a unit
 * vector, which shows the direction of a positive angle. Results of such trigonometry are compared
 * with a small tolerance because they are rarely exact.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
void ExpectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
} // namespace

class Transforms : public voltrun::WorldTest {};

TEST_F(Transforms, WorldPlacementFollowsParentsAndReparentingCanKeepIt) {
    GameObject& parent = world().CreateObject("Ball");
    parent.transform().SetPosition(Vec3(10, 0, 0));
    parent.transform().SetRotation(Math::Euler(0, 90, 0));
    GameObject& child = world().CreateObject("Armature", &parent.transform());
    child.transform().SetLocalPosition(Vec3(0, 0, 1));
    // The quarter turn about y takes the child's local (0, 0, 1) to (1, 0, 0), which is added to
    // the parent's (10, 0, 0).
    ExpectNear(child.transform().position(), Vec3(11, 0, 0));
    ExpectNear(child.transform().forward(), Vec3(1, 0, 0));

    child.transform().SetParent(nullptr, true);
    ExpectNear(child.transform().position(), Vec3(11, 0, 0));
    // With false the local values are kept instead. Without a parent they equalled the world
    // position (11, 0, 0), and now they count from the parent.
    child.transform().SetParent(&parent.transform(), false);
    ExpectNear(child.transform().localPosition(), Vec3(11, 0, 0));
}

TEST_F(Transforms, FindWalksARelativePathOfNames) {
    GameObject& ball = world().CreateObject("Ball");
    GameObject& arm = world().CreateObject("Armature", &ball.transform());
    GameObject& root = world().CreateObject("B_Root", &arm.transform());
    GameObject& body = world().CreateObject("B_Body", &root.transform());
    // The path starts below the object it is called on, so "Ball" is not part of it.
    EXPECT_EQ(ball.transform().Find("Armature/B_Root/B_Body"), &body.transform());
    EXPECT_EQ(ball.transform().Find("Armature/Missing"), nullptr);
    EXPECT_EQ(arm.transform().Find("B_Root"), &root.transform());
}

TEST(MathConventions, EulerAppliesZThenXThenYAndLookRotationIsLeftHanded) {
    ExpectNear(Math::Euler(0, 90, 0) * Vec3(0, 0, 1), Vec3(1, 0, 0));
    ExpectNear(Math::Euler(90, 0, 0) * Vec3(0, 0, 1), Vec3(0, -1, 0));
    const Quat q = Math::Euler(30, 45, 60);
    // The rightmost factor acts on a vector first, so this product turns about z, then x, then y.
    const Quat expected = Math::AngleAxis(45, Vec3(0, 1, 0)) * Math::AngleAxis(30, Vec3(1, 0, 0)) * Math::AngleAxis(60, Vec3(0, 0, 1));
    // q and -q are the same rotation, so the size of the dot product is compared, not its sign.
    EXPECT_NEAR(std::abs(glm::dot(q, expected)), 1.0f, 1e-5f);
    ExpectNear(Math::EulerAngles(q), Vec3(30, 45, 60));
    ExpectNear(Math::LookRotation(Vec3(1, 0, 0)) * Vec3(0, 0, 1), Vec3(1, 0, 0));
    ExpectNear(Math::LookRotation(Vec3(1, 0, 0)) * Vec3(1, 0, 0), Vec3(0, 0, -1));
    // A vector this short gives zero instead of being stretched to unit length.
    EXPECT_EQ(Math::Normalized(Vec3(1e-6f, 0, 0)), Vec3(0.0f));
    EXPECT_TRUE(Math::Equal(Vec3(1, 2, 3), Vec3(1, 2, 3.000001f)));
    // Truncation goes towards zero; rounding down would give -3.
    EXPECT_EQ(Math::TruncToInt(-2.7f), -2);
    EXPECT_EQ(Math::CeilToInt(2.1f), 3);
    EXPECT_EQ(Math::FloorToInt(-2.1f), -3);
}

TEST(FormatTexts, NumbersAndFlagsReadAsTheGameShowsThem) {
    struct Case {
        float value;
        const char* text;
    };
    // Numbers get at most seven significant digits without trailing zeros, and very small or large
    // ones take an exponent of at least two digits.
    for (const Case& c : {Case{50.0f / 3.0f, "16.66667"}, Case{5.0f, "5"}, Case{0.5f, "0.5"}, Case{-35.0f, "-35"},
                          Case{1e-5f, "1E-05"}, Case{12345678.0f, "1.234568E+07"}})
        EXPECT_EQ(Format::Float(c.value), c.text) << c.value;
    EXPECT_EQ(Format::Bool(true), "True");
    EXPECT_EQ(Format::Bool(false), "False");
    EXPECT_EQ(Format::Time(3, 7), "03:07");
    // Both parts are padded to two digits, but the first is not capped or carried over.
    EXPECT_EQ(Format::Time(125, 0), "125:00");
}
