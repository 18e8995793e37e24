/*
 * Covers the shape and colour types: planes hit by rays, rectangles, boxes, and colours read from
 * hex text or converted to bytes. The focus is on borders, where two readings are possible:
 * whether an edge counts as inside, what a miss reports, and which strings are refused. Tests use
 * tables where one rule has many inputs and direct checks elsewhere. A few mutate one object step
 * by step, so their later checks depend on the earlier calls.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/math/Math.hpp"

using engine::Bounds;
using engine::Color;
using engine::Color32;
using engine::Plane;
using engine::Ray;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

namespace {

// Absolute tolerance per component; the unnamed namespace keeps this copy local, so other test
// sources can define a helper of the same name.
testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    if (std::abs(actual.x - expected.x) <= tolerance && std::abs(actual.y - expected.y) <= tolerance &&
        std::abs(actual.z - expected.z) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// ---- Plane and Ray

TEST(PlaneRaycast, ReportsHitsInFrontAndNegativeDistancesBehind) {
    // Ray normalizes its direction, so enter is a true distance: (0, -3, 0) from y = 6 reaches y =
    // 1 after 5, and the slanted ray from y = 3 needs 2 * sqrt(2).
    const Plane ground(Vector3::up, Vector3(0, 1, 0));  // y = 1
    const struct { Ray ray; bool hit; float enter; } cases[] = {
        {Ray({0, 6, 0}, {0, -3, 0}), true, 5.0f},       // from above, looking down
        {Ray({0, 6, 0}, Vector3::up), false, -5.0f},    // plane behind the origin
        {Ray({0, -4, 0}, Vector3::up), true, 5.0f},     // from the back side still hits
        {Ray({0, 6, 0}, Vector3::right), false, 0.0f},  // parallel
        {Ray({0, 3, 0}, Vector3(1, -1, 0)), true, 2.0f * std::sqrt(2.0f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << c.ray.direction.x << ", " << c.ray.direction.y);
        // A starting value that no case expects, so a miss that left enter unwritten would be
        // noticed.
        float enter = 123.0f;
        EXPECT_EQ(ground.Raycast(c.ray, enter), c.hit);
        EXPECT_NEAR(enter, c.enter, 1e-5f);
        if (c.hit) {
            EXPECT_NEAR(c.ray.GetPoint(enter).y, 1.0f, 1e-5f);
        }
    }
}

TEST(PlaneGeometry, SignedDistanceSidesAndClosestPoint) {
    const Plane plane(Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(1, 0, 0));  // Cross(forward, right) = up
    EXPECT_TRUE(Near(plane.normal, Vector3::up));
    EXPECT_FLOAT_EQ(plane.GetDistanceToPoint({5, 2, 5}), 2.0f);
    EXPECT_FLOAT_EQ(plane.GetDistanceToPoint({5, -3, 5}), -3.0f);
    EXPECT_TRUE(plane.GetSide({0, 1, 0}));
    EXPECT_FALSE(plane.GetSide({0, -1, 0}));
    EXPECT_TRUE(Near(plane.ClosestPointOnPlane({2, 7, -1}), {2, 0, -1}));

    // The stored distance is minus the dot product of normal and point, so y = 2 gives -2. Flip
    // turns the normal round, and y = 5 then measures -3 instead of 3.
    Plane shifted(Vector3(0, 10, 0), Vector3(0, 2, 0));  // normal normalised, y = 2
    EXPECT_FLOAT_EQ(shifted.distance, -2.0f);
    shifted.Flip();
    EXPECT_FLOAT_EQ(shifted.GetDistanceToPoint({0, 5, 0}), -3.0f);
    EXPECT_TRUE(Near(Ray({1, 1, 1}, {0, 0, 5}).direction, Vector3::forward));
}

// ---- Rect and Bounds

TEST(RectContainment, MinimumEdgesInsideMaximumEdgesOutside) {
    // Half-open edges let neighbouring rectangles share a border without both claiming a point on
    // it.
    const Rect r(10, 20, 100, 50);
    EXPECT_FLOAT_EQ(r.xMax(), 110.0f);
    EXPECT_FLOAT_EQ(r.yMax(), 70.0f);
    EXPECT_TRUE(r.center() == Vector2(60, 45));
    EXPECT_TRUE(r.size() == Vector2(100, 50));
    const struct { Vector2 point; bool inside; } cases[] = {
        {{10, 20}, true}, {{109.9f, 69.9f}, true}, {{110, 30}, false}, {{50, 70}, false}, {{9.9f, 30}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(r.Contains(c.point), c.inside) << c.point.x << ", " << c.point.y;

    // Covers the same area as r but starts from the opposite corner with negative sizes. Contains
    // finds points in it when the extra argument allows inverted rectangles.
    const Rect flipped(110, 70, -100, -50);
    EXPECT_FALSE(flipped.Contains({50, 40}));
    EXPECT_TRUE(flipped.Contains({50, 40}, true));
}

TEST(RectContainment, OverlapsNeedsSharedAreaNotJustAnEdge) {
    const Rect a = Rect::MinMaxRect(0, 0, 10, 10);
    EXPECT_TRUE(a.Overlaps(Rect(5, 5, 10, 10)));
    EXPECT_FALSE(a.Overlaps(Rect(10, 0, 5, 5)));
    EXPECT_FALSE(a.Overlaps(Rect(0, -5, 10, 5)));
    EXPECT_TRUE(a.Overlaps(Rect(2, 2, 1, 1)));
    // This one runs from x = 15 back to 5, so it overlaps a from 5 to 10 once inversion is
    // allowed.
    EXPECT_FALSE(a.Overlaps(Rect(15, 5, -10, 2)));
    EXPECT_TRUE(a.Overlaps(Rect(15, 5, -10, 2), true));
}

TEST(BoundsContainment, FacesCountAndEncapsulateGrows) {
    // The second argument is the full size, so the extents are half of it and the corners lie at
    // plus and minus (1, 2, 3).
    Bounds box(Vector3::zero, Vector3(2, 4, 6));
    EXPECT_TRUE(Near(box.extents, {1, 2, 3}));
    EXPECT_TRUE(box.Contains({1, 2, 3}));
    EXPECT_FALSE(box.Contains({1.01f, 0, 0}));
    EXPECT_TRUE(box.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));  // touching faces
    EXPECT_FALSE(box.Intersects(Bounds({2.5f, 0, 0}, {0.5f, 1, 1})));

    // Growing moves just the sides that need it: the x range becomes -1 to 5, so the centre shifts
    // while the old minimum stays.
    box.Encapsulate(Vector3(5, 0, 0));
    EXPECT_TRUE(Near(box.min(), {-1, -2, -3}));
    EXPECT_TRUE(Near(box.max(), {5, 2, 3}));
    // The added box spans y from 9 to 11, which lifts the top to 11. A point at y = 20 is then 9
    // away, or 81 squared.
    box.Encapsulate(Bounds({0, 10, 0}, {2, 2, 2}));
    EXPECT_TRUE(Near(box.max(), {5, 11, 3}));
    EXPECT_TRUE(Near(box.ClosestPoint({0, 20, 0}), {0, 11, 0}));
    EXPECT_FLOAT_EQ(box.SqrDistance({0, 20, 0}), 81.0f);
}

// ---- Color

TEST(ColorFromHex, ParsesOpaqueAndTranslucentInEitherCase) {
    const struct { const char* text; Color32 expected; } cases[] = {
        {"#FF0000", {255, 0, 0, 255}},
        {"#00ff7f", {0, 255, 127, 255}},
        {"#12345678", {0x12, 0x34, 0x56, 0x78}},
        {"#aBcDeF00", {0xAB, 0xCD, 0xEF, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The bytes pass through float channels and back, so this also checks that the division
        // and the rounding lose nothing.
        EXPECT_TRUE(Color32(Color::FromHex(c.text)) == c.expected);
    }
    EXPECT_TRUE(Color::FromHex("#FFFFFF") == Color::white);
    EXPECT_EQ(Color::FromHex("#12345678").ToHex(), "#12345678");
}

TEST(ColorFromHex, RejectsMalformedTextNamingIt) {
    // The list covers a lone or absent hash, wrong digit counts, letters beyond F, and spaces
    // before or between the digits.
    for (const char* text : {"", "#", "FF0000", "#FF000", "#FF00000", "#GG0000", "#FF0000FF00", " #FF0000", "#FF 000"}) {
        SCOPED_TRACE(text);
        try {
            Color::FromHex(text);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& error) {
            // The message must quote the rejected text, so whoever reads the error can find the
            // bad value.
            EXPECT_NE(std::string(error.what()).find("\"" + std::string(text) + "\""), std::string::npos) << error.what();
        }
    }
}

TEST(ColorConversions, EightBitRoundingClampsAndNamedColoursMatch) {
    // Channels are clamped to 0 to 1 first, and 0.5 * 255 = 127.5 rounds up to 128.
    EXPECT_TRUE(Color32(Color(1.5f, -0.2f, 0.5f, 1.0f)) == Color32(255, 0, 128, 255));
    EXPECT_TRUE(Color32(Color::yellow) == Color32(255, 235, 4, 255));
    EXPECT_EQ(Color::clear.a, 0.0f);
    EXPECT_TRUE(Color::Lerp(Color::black, Color::white, 0.5f) == Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_TRUE(Color::Lerp(Color::black, Color::white, 3.0f) == Color::white);
    // Scaling a colour scales its alpha too, so fully opaque red becomes half transparent.
    EXPECT_TRUE(Color::red * 0.5f == Color(0.5f, 0, 0, 0.5f));
    // Colours multiply channel by channel: (0, 1, 1) times (1, 0, 1) leaves blue.
    EXPECT_TRUE(Color::cyan * Color::magenta == Color::blue);
}

}  // namespace
