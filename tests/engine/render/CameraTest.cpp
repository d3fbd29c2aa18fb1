/*
 * Checks a Camera's conversions between world, viewport and screen points, its rays and axes, and
 * how Camera::main() picks one. Nothing is drawn: the helper gives the camera a fixed size of 800
 * by 600 pixels, so expected positions can be worked out by hand. Forward conversions are compared
 * with known values, and the inverse ones by a round trip back to the starting point.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

class CameraTest : public voltrun::WorldTest {
protected:
    Camera& MakeCamera(const Vec3& position, const Vec3& lookAt) {
        GameObject& o = world().CreateObject("Main Camera");
        o.SetTag("MainCamera");
        o.transform().SetPosition(position);
        // LookAt depends on where the object stands, so the position is set first.
        o.transform().LookAt(lookAt);
        Camera& c = o.AddComponent<Camera>();
        c.SetPixelSize(800, 600);
        return c;
    }
};

struct ViewCase {
    Vec3 world;
    Vec3 viewport; // expected, with a camera at the origin looking along +Z, 90° vertical, 4:3
};

} // namespace

TEST_F(CameraTest, WorldPointsLandWhereTheViewSeesThem) {
    Camera& cam = MakeCamera(Vec3(0.0f), Vec3(0, 0, 1));
    // At 90° the visible half height equals the depth, as tan 45° is 1. At depth 5 the view spans
    // y from -5 to 5, so y = -2.5 lands at 0.25. The half width is 5 times the aspect, about 6.67.
    cam.SetFieldOfView(90.0f);
    const float aspect = 800.0f / 600.0f;
    const ViewCase cases[] = {
        {Vec3(0, 0, 5), Vec3(0.5f, 0.5f, 5)},
        {Vec3(0, 5, 5), Vec3(0.5f, 1.0f, 5)},                // top edge at 45°
        {Vec3(0, -2.5f, 5), Vec3(0.5f, 0.25f, 5)},
        {Vec3(5 * aspect, 0, 5), Vec3(1.0f, 0.5f, 5)},     // right edge: +X is screen right
        {Vec3(-2.5f * aspect, 0, 5), Vec3(0.25f, 0.5f, 5)},
        {Vec3(0, 0, -3), Vec3(0.5f, 0.5f, -3)},            // behind: negative depth
    };
    for (const ViewCase& c : cases) {
        const Vec3 v = cam.WorldToViewportPoint(c.world);
        EXPECT_NEAR(v.x, c.viewport.x, 1e-4f) << c.world.x << "," << c.world.y << "," << c.world.z;
        EXPECT_NEAR(v.y, c.viewport.y, 1e-4f) << c.world.x << "," << c.world.y << "," << c.world.z;
        EXPECT_NEAR(v.z, c.viewport.z, 1e-4f);
    }
    // Viewport (0.5, 1.0) times 800 by 600 gives (400, 600), so screen y grows upwards.
    const Vec3 s = cam.WorldToScreenPoint(Vec3(0, 5, 5));
    EXPECT_NEAR(s.x, 400.0f, 1e-2f);
    EXPECT_NEAR(s.y, 600.0f, 1e-2f);
}

TEST_F(CameraTest, ScreenRaysAndViewportPointsInvertTheProjection) {
    Camera& cam = MakeCamera(Vec3(3, 10, -7), Vec3(0, 0, 0));
    const Vec3 targets[] = {Vec3(0, 0, 0), Vec3(2, 0.5f, 1), Vec3(-4, 0, 3), Vec3(1, 2, -2)};
    for (const Vec3& target : targets) {
        const Vec3 screen = cam.WorldToScreenPoint(target);
        const Ray ray = cam.ScreenPointToRay(Vec2(screen));
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // The ray passes through the target.
        const Vec3 toTarget = target - ray.origin;
        // The dot product is the distance along the ray to the point nearest the target. That
        // holds only for a direction of unit length, which is why the length is checked first.
        const Vec3 closest = ray.GetPoint(glm::dot(toTarget, ray.direction));
        EXPECT_LT(glm::length(closest - target), 1e-3f);
        // Unlike the ray, this keeps the depth in screen.z, and the depth singles out one point on
        // the ray.
        const Vec3 back = cam.ScreenToWorldPoint(screen);
        EXPECT_LT(glm::length(back - target), 1e-3f);
    }
}

TEST_F(CameraTest, AxesFollowTheTransformAndMainPrefersTheTaggedCamera) {
    // The untagged camera is created first, so creation order alone would make it the main one.
    GameObject& extra = world().CreateObject("Minimap");
    extra.AddComponent<Camera>();
    // The tiny z offset keeps the view from pointing exactly down, where it would be parallel to
    // the up axis and leave the right axis undefined.
    Camera& main = MakeCamera(Vec3(0, 10, 0), Vec3(0, 0, 0.001f));
    EXPECT_EQ(Camera::main(), &main);
    EXPECT_NEAR(main.forward().y, -1.0f, 1e-3f);
    EXPECT_NEAR(glm::dot(main.right(), Vec3(1, 0, 0)), 1.0f, 1e-3f);
    main.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), extra.GetComponent<Camera>());
    extra.SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}
