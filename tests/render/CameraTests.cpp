/*
 * Checks how a camera maps between world points, pixels and rays, which planes bound its view, and
 * how the main camera and the screen size are chosen. Most tests build a World, add a camera
 * through MakeCamera and compare results with values worked out by hand or by a second route
 * through the same camera. The World has to come first, because the camera lives on one of its
 * entities and the screen size starts again from its default with each new World. Expected pixels
 * therefore assume 540 x 960 unless a test sets another size.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/core/World.hpp"
#include "engine/math/Math.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Screen.hpp"

using namespace engine;

namespace {

// Compares each axis on its own and reports both points on failure, which a plain bool would not.
// A NaN fails too, because every comparison with it is false.
testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance) {
    if (std::abs(actual.x - expected.x) <= tolerance && std::abs(actual.y - expected.y) <= tolerance &&
        std::abs(actual.z - expected.z) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// The default tag is the one Camera::main() prefers, so a test that wants an ordinary camera must
// pass another. The camera belongs to the world's entity, and the reference is good only while
// that entity lives.
Camera& MakeCamera(World& world, Vector3 position, Quaternion rotation, const char* tag = "MainCamera") {
    Entity& e = world.CreateEntity("Camera");
    e.SetTag(tag);
    e.transform().SetPositionAndRotation(position, rotation);
    return e.AddComponent<Camera>();
}

// Half of the 60 degree field of view. At depth d the view reaches d * Tan30 above and below its
// centre, about 5.77 at depth 10.
const float Tan30 = std::tan(30.0f * Mathf::Deg2Rad);

} // namespace

TEST(CameraProjection, WorldPointsLandOnTheExpectedPixels) {
    World   world;
    Camera& camera = MakeCamera(world, Vector3::zero, Quaternion::identity); // 540 x 960, fov 60
    const float aspect = 540.0f / 960.0f;
    // Screen x and y are pixels from the bottom left, and z is the depth, which the way back
    // needs. In the last case x is half of the half width at depth 5, so it lands at 270 + 270 / 2
    // = 405.
    const struct { Vector3 world; Vector3 screen; } cases[] = {
        {{0, 0, 10}, {270, 480, 10}},                          // centre
        {{0, 10 * Tan30, 10}, {270, 960, 10}},                 // top edge
        {{0, -5 * Tan30, 5}, {270, 0, 5}},                     // bottom edge
        {{10 * Tan30 * aspect, 0, 10}, {540, 480, 10}},        // right edge
        {{-2 * Tan30 * aspect, 2 * Tan30, 2}, {0, 960, 2}},    // top-left corner
        {{2.5f * Tan30 * aspect, 0, 5}, {405, 480, 5}},        // halfway to the right edge
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "world " << c.world.x << ", " << c.world.y << ", " << c.world.z);
        EXPECT_TRUE(Near(camera.WorldToScreenPoint(c.world), c.screen, 1e-3f));
        EXPECT_TRUE(Near(camera.ScreenToWorldPoint(c.screen), c.world, 1e-4f));
    }
}

TEST(CameraProjection, RoundTripsThroughAMovedAndTurnedCameraAtTwoScreenSizes) {
    World   world;
    Camera& camera = MakeCamera(world, Vector3(3, 12, -8), Quaternion::Euler(50, 20, 0));
    const Vector3 points[] = {{0, 0, 0}, {4, 1, 2}, {-6, 0, 5}, {3, 12, 1}, {10, -3, 20}};
    for (auto size : {std::pair{540, 960}, std::pair{1080, 2340}}) {
        // The size changes after the camera was made, so the camera must follow the current screen
        // shape instead of keeping the first one. The aspect goes from 0.5625 to about 0.46.
        Screen::SetSize(size.first, size.second);
        for (const Vector3& p : points) {
            SCOPED_TRACE(testing::Message() << size.first << "x" << size.second << " point " << p.x << ", " << p.y);
            const Vector3 screen = camera.WorldToScreenPoint(p);
            EXPECT_TRUE(Near(camera.ScreenToWorldPoint(screen), p, 1e-3f));

            // The renderer's matrices put the point on the same pixel.
            const Vector4 clip = camera.viewProjectionMatrix() * Vector4(p, 1.0f);
            // Dividing by w gives -1 to 1 across the screen, and the lines below turn that into
            // pixels: 0 becomes 0.5 * 540 = 270 on the small screen.
            const Vector2 ndc(clip.x / clip.w, clip.y / clip.w);
            EXPECT_NEAR((ndc.x * 0.5f + 0.5f) * static_cast<float>(size.first), screen.x, 0.05f);
            EXPECT_NEAR((ndc.y * 0.5f + 0.5f) * static_cast<float>(size.second), screen.y, 0.05f);
            // Depth is distance along the view direction, not straight-line distance from the
            // camera, and it is positive ahead.
            EXPECT_NEAR(screen.z, camera.worldToCameraMatrix().MultiplyPoint3x4(p).z, 1e-3f);
        }
    }
}

TEST(CameraProjection, DepthIsNegativeBehindTheCamera) {
    World   world;
    Camera& camera = MakeCamera(world, Vector3(0, 0, 0), Quaternion::Euler(0, 90, 0)); // looks along +x
    EXPECT_NEAR(camera.WorldToScreenPoint({7, 0, 0}).z, 7.0f, 1e-5f);
    EXPECT_NEAR(camera.WorldToScreenPoint({-7, 0, 0}).z, -7.0f, 1e-5f);
    // The depth here is 0, so a plain perspective divide would give infinity or NaN.
    EXPECT_TRUE(std::isfinite(camera.WorldToScreenPoint({0, 1, 0}).x)); // in the camera's own plane
}

TEST(CameraRays, ScreenRayHitsTheGroundWhereThePointWasProjectedFrom) {
    World   world;
    Camera& camera = MakeCamera(world, Vector3(0, 10, -10), Quaternion::Euler(45, 0, 0));
    const Plane ground(Vector3::up, Vector3::zero);
    for (const Vector3& onGround : {Vector3(0, 0, 0), Vector3(2, 0, 3), Vector3(-4, 0, -1)}) {
        const Vector3 screen = camera.WorldToScreenPoint(onGround);
        // Only x and y go in, so the depth is lost; meeting the ground plane is what brings the
        // original point back.
        const Ray     ray    = camera.ScreenPointToRay(Vector2(screen.x, screen.y));
        EXPECT_NEAR(ray.direction.magnitude(), 1.0f, 1e-5f);
        EXPECT_NEAR(camera.WorldToScreenPoint(ray.origin).z, camera.nearClipPlane(), 1e-4f); // starts on the near plane
        float enter = 0.0f;
        ASSERT_TRUE(ground.Raycast(ray, enter));
        EXPECT_TRUE(Near(ray.GetPoint(enter), onGround, 1e-3f));
    }
    // Looking up, the ground lies behind the ray.
    camera.transform().SetRotation(Quaternion::Euler(-60, 0, 0));
    float enter = 0.0f;
    // A positive pitch looks down, as in the camera above, so -60 looks up. Raycast must return
    // false for a plane met only by going backwards.
    EXPECT_FALSE(ground.Raycast(camera.ScreenPointToRay(Vector2(270, 480)), enter));
}

TEST(CameraFrustum, PlanesComeInOrderWithInwardNormals) {
    World   world;
    Camera& camera = MakeCamera(world, Vector3(1, 2, 3), Quaternion::Euler(10, -30, 0));
    // These distances make 0.2 fall short of the near plane and 150 pass the far one in the cases
    // below.
    camera.SetClipPlanes(0.5f, 100.0f);
    const auto planes = camera.FrustumPlanes();
    const Transform& t = camera.transform();
    // Viewport x and y run from 0 to 1 across the view, so a value just outside that range is
    // outside one side plane, whatever the camera's pose.
    auto at = [&](float x, float y, float depth) { return camera.ViewportToWorldPoint(Vector3(x, y, depth)); };
    // Each case lies outside exactly one plane (index), or inside all (-1).
    const struct { const char* name; Vector3 point; int outside; } cases[] = {
        {"centre", at(0.5f, 0.5f, 10), -1},
        {"near the corner", at(0.02f, 0.97f, 50), -1},
        {"left", at(-0.1f, 0.5f, 10), 0},
        {"right", at(1.1f, 0.5f, 10), 1},
        {"below", at(0.5f, -0.2f, 10), 2},
        {"above", at(0.5f, 1.2f, 10), 3},
        {"before the near plane", at(0.5f, 0.5f, 0.2f), 4},
        {"beyond the far plane", at(0.5f, 0.5f, 150), 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 6; ++i) {
            const float d = planes[static_cast<std::size_t>(i)].GetDistanceToPoint(c.point);
            // An outside index of -1 never equals i, so such a point must be on the inner side of
            // all six planes. The others must fail their own plane and no other, which fixes the
            // order of the planes as well as their direction.
            if (i == c.outside) {
                EXPECT_LT(d, 0.0f) << "plane " << i;
            } else {
                EXPECT_GT(d, 0.0f) << "plane " << i;
            }
        }
        EXPECT_EQ(GeometryUtility::TestPlanesPoint(planes, c.point), c.outside < 0);
    }
    // Near and far face along and against the view.
    EXPECT_NEAR(Vector3::Dot(planes[4].normal, t.forward()), 1.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Dot(planes[5].normal, t.forward()), -1.0f, 1e-4f);
    EXPECT_NEAR(planes[4].GetDistanceToPoint(t.position() + t.forward() * 0.5f), 0.0f, 1e-3f);
}

TEST(CameraFrustum, BoxTestKeepsBoxesThatReachInside) {
    World   world;
    Camera& camera = MakeCamera(world, Vector3::zero, Quaternion::identity);
    const auto planes = camera.FrustumPlanes();
    // Half the width of the view at depth 10, about 3.25.
    const float edge = 10 * Tan30 * (540.0f / 960.0f);
    EXPECT_TRUE(GeometryUtility::TestPlanesAABB(planes, Bounds({0, 0, 10}, {1, 1, 1})));
    // The box's centre is already outside, so a test of the centre alone would wrongly drop a box
    // that can still be seen.
    EXPECT_TRUE(GeometryUtility::TestPlanesAABB(planes, Bounds({edge + 0.4f, 0, 10}, {1, 1, 1}))); // straddles the edge
    EXPECT_FALSE(GeometryUtility::TestPlanesAABB(planes, Bounds({edge + 2.0f, 0, 10}, {1, 1, 1})));
    EXPECT_FALSE(GeometryUtility::TestPlanesAABB(planes, Bounds({0, 0, -5}, {2, 2, 2}))); // behind
}

TEST(CameraSettings, RejectsBadLensValues) {
    World   world;
    Camera& camera = MakeCamera(world, Vector3::zero, Quaternion::identity);
    // Both ends are excluded: at 0 the view has no height, and at 180 the tangent of the half
    // angle has no finite value.
    EXPECT_THROW(camera.SetFieldOfView(0.0f), std::invalid_argument);
    EXPECT_THROW(camera.SetFieldOfView(180.0f), std::invalid_argument);
    EXPECT_THROW(camera.SetClipPlanes(0.0f, 10.0f), std::invalid_argument);
    // Equal planes leave no depth range, and a projection divides by far minus near.
    EXPECT_THROW(camera.SetClipPlanes(5.0f, 5.0f), std::invalid_argument);
    // Refused values must leave the default angle in place.
    EXPECT_FLOAT_EQ(camera.fieldOfView(), 60.0f);
}

TEST(CameraMain, PrefersTheTaggedEnabledCamera) {
    World world;
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& first  = MakeCamera(world, Vector3::zero, Quaternion::identity, "Untagged");
    // With no tagged camera, any enabled one serves, so an untagged camera is found here and again
    // once the tagged one is inactive.
    EXPECT_EQ(Camera::main(), &first);
    Camera& tagged = MakeCamera(world, Vector3::zero, Quaternion::identity, "MainCamera");
    EXPECT_EQ(Camera::main(), &tagged);
    tagged.entity().SetActive(false);
    EXPECT_EQ(Camera::main(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    tagged.entity().SetActive(true);
    world.Destroy(tagged.entity());
    // A frame passes before the check, so the test says nothing about main() between Destroy and
    // the next frame. The first camera is still disabled, so none is left.
    world.Frames(1);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST(ScreenSize, EachWorldStartsFromTheDefault) {
    {
        // The inner block ends this world before the next is made, so the changed size and dpi
        // could reach the second one only through Screen itself.
        World world;
        EXPECT_EQ(Screen::width(), 540);
        EXPECT_EQ(Screen::height(), 960);
        Screen::SetSize(1080, 1920);
        Screen::SetDpi(440.0f);
        EXPECT_EQ(Screen::width(), 1080);
        EXPECT_FLOAT_EQ(Screen::dpi(), 440.0f);
        EXPECT_THROW(Screen::SetSize(0, 100), std::invalid_argument);
        EXPECT_THROW(Screen::SetSize(100, -1), std::invalid_argument);
        EXPECT_THROW(Screen::SetDpi(0.0f), std::invalid_argument);
        // The refused calls must not have changed the size, not even the half of it that was
        // valid.
        EXPECT_EQ(Screen::height(), 1920);
    }
    World world;
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
    EXPECT_FLOAT_EQ(Screen::dpi(), Screen::DefaultDpi);
}
