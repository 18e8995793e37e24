/*
 * Checks the geometry that BuildImageTriangles makes for filled, plain and aspect-preserving
 * images, along with the limits that Image and Text put on their settings. Fill tests set up one
 * image, build a triangle list into a new vector for each case, and measure its area, bounding box
 * or last vertex instead of comparing exact vertices. How the shape is cut into triangles
 * therefore stays mostly free.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiKit.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIGeometry.hpp"

using namespace engine;
using namespace uikit;

namespace {

// Sums half the cross product of two edges for each group of three vertices. The absolute value
// makes winding irrelevant, but overlapping triangles count twice, so an overlap shows up as too
// much area. An empty list gives 0.
float Area(const std::vector<UIVertex>& v) {
    float area = 0.0f;
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
        const Vector2 a = v[i + 1].Position - v[i].Position, b = v[i + 2].Position - v[i].Position;
        area += std::abs(a.x * b.y - a.y * b.x) * 0.5f;
    }
    return area;
}

// Bounding box of all vertices, grown from inverted limits. An empty list leaves them inverted, so
// the result means nothing without vertices.
Rect Extent(const std::vector<UIVertex>& v) {
    Vector2 lo(1e9f, 1e9f), hi(-1e9f, -1e9f);
    for (const UIVertex& x : v) {
        lo = Vector2::Min(lo, x.Position);
        hi = Vector2::Max(hi, x.Position);
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

} // namespace

TEST(ImageFill, TheFilledPartCoversTheFillAmountOfTheRect) {
    World  world;
    Image& image = world.CreateEntity("Bar").AddComponent<Image>();
    image.SetType(ImageType::Filled);
    const Rect rect(100, 200, 300, 80);
    // The last column is the expected bounding box, with y pointing up. Filling 0.25 from the
    // right keeps 300 * 0.25 = 75 units, starting at 400 - 75 = 325; filling 0.75 from the top
    // keeps 60 of 80, starting at 220.
    const struct { FillMethod method; int origin; bool clockwise; float amount; Rect extent; } cases[] = {
        {FillMethod::Horizontal, FillOrigin::Left, true, 0.25f, {100, 200, 75, 80}},
        {FillMethod::Horizontal, FillOrigin::Right, true, 0.25f, {325, 200, 75, 80}},
        {FillMethod::Vertical, FillOrigin::Bottom, true, 0.5f, {100, 200, 300, 40}},
        {FillMethod::Vertical, FillOrigin::Top, true, 0.75f, {100, 220, 300, 60}},
        {FillMethod::Radial360, FillOrigin::RadialTop, true, 0.25f, {250, 240, 150, 40}},     // top-right quarter
        {FillMethod::Radial360, FillOrigin::RadialTop, false, 0.25f, {100, 240, 150, 40}},    // top-left quarter
        {FillMethod::Radial360, FillOrigin::RadialBottom, true, 0.5f, {100, 200, 150, 80}},   // the left half
        {FillMethod::Radial360, FillOrigin::RadialLeft, false, 0.875f, {100, 200, 300, 80}},
        {FillMethod::Radial360, FillOrigin::RadialBottom, true, 0.0f, {0, 0, 0, 0}},
        {FillMethod::Horizontal, FillOrigin::Left, true, 1.0f, {100, 200, 300, 80}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.method) << " origin " << c.origin
                                        << " amount " << c.amount);
        image.SetFillMethod(c.method);
        image.SetFillOrigin(c.origin);
        image.SetFillClockwise(c.clockwise);
        image.SetFillAmount(c.amount);
        std::vector<UIVertex> out;
        BuildImageTriangles(image, rect, Color::white, out);
        EXPECT_NEAR(Area(out), rect.width * rect.height * c.amount, 1.0f);
        // The zero-amount case has no box to compare, so its area check has to be enough.
        if (c.extent.width > 0) {
            EXPECT_TRUE(RectNear(Extent(out), c.extent, 1e-2f));
        }
        for (const UIVertex& v : out) { // texture coordinates follow the positions
            EXPECT_NEAR(v.Uv.x, (v.Position.x - rect.x) / rect.width, 1e-4f);
            EXPECT_NEAR(v.Uv.y, (v.Position.y - rect.y) / rect.height, 1e-4f);
        }
    }
}

TEST(ImageFill, RadialFillSweepsAnAngleProportionalToTheAmount) {
    World  world;
    Image& image = world.CreateEntity("Timer").AddComponent<Image>();
    image.SetType(ImageType::Filled);
    image.SetFillMethod(FillMethod::Radial360);
    const Rect rect(0, 0, 200, 200);
    // Angles run counter-clockwise from the positive x axis, and a clockwise fill subtracts 360 *
    // amount. From the right, 0.1 ends at 0 - 36; from the top, counter-clockwise, 0.3 ends at 90
    // + 108 = 198.
    const struct { int origin; bool clockwise; float amount; float endDegrees; } cases[] = {
        {FillOrigin::RadialRight, true, 0.1f, -36.0f},
        {FillOrigin::RadialTop, false, 0.3f, 90.0f + 108.0f},
        {FillOrigin::RadialBottom, true, 0.6f, -90.0f - 216.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "origin " << c.origin << " amount " << c.amount);
        image.SetFillOrigin(c.origin);
        image.SetFillClockwise(c.clockwise);
        image.SetFillAmount(c.amount);
        std::vector<UIVertex> out;
        BuildImageTriangles(image, rect, Color::white, out);
        ASSERT_FALSE(out.empty());
        // Relies on the builder putting the vertex on the end ray last; a different order of
        // output would break this test.
        const Vector2 end = out.back().Position - rect.center();
        const float   expected = c.endDegrees * Mathf::Deg2Rad;
        EXPECT_NEAR(end.x * std::sin(expected) - end.y * std::cos(expected), 0.0f, 1e-2f); // on the end ray
        // The cross product above is also zero for the opposite direction, so a positive dot
        // product is needed to rule that out.
        EXPECT_GT(end.x * std::cos(expected) + end.y * std::sin(expected), 0.0f);
    }
}

TEST(ImageFill, AmountIsClampedAndSimpleImagesIgnoreIt) {
    World  world;
    Image& image = world.CreateEntity("Bar").AddComponent<Image>();
    // NaN fails every ordered comparison and can slip through a simple clamp, so it has its own
    // case and must become 0.
    for (auto [given, kept] : {std::pair{1.5f, 1.0f}, {-0.5f, 0.0f}, {NAN, 0.0f}, {0.3f, 0.3f}}) {
        image.SetFillAmount(given);
        EXPECT_FLOAT_EQ(image.fillAmount(), kept);
    }
    std::vector<UIVertex> out;
    BuildImageTriangles(image, Rect(0, 0, 10, 10), Color::white, out); // Simple: whole rect
    // The amount is still 0.3 from the last case, so an image that used it would cover only 30.
    EXPECT_NEAR(Area(out), 100.0f, 1e-3f);
}

TEST(ImageSprite, NativeSizeAndPreservedAspect) {
    World  world;
    Canvas& canvas = MakeCanvas(world);
    Image& image   = MakeImage(world, "Icon", canvas, {0, 0}, {10, 10});
    image.SetNativeSize(); // no sprite: nothing changes
    EXPECT_EQ(image.rectTransform().sizeDelta(), Vector2(10, 10));
    image.SetSprite({"Coin", "", {64, 32}});
    image.SetNativeSize();
    EXPECT_EQ(image.rectTransform().sizeDelta(), Vector2(64, 32));

    image.SetPreserveAspect(true);
    std::vector<UIVertex> out;
    BuildImageTriangles(image, Rect(0, 0, 100, 100), Color::white, out);
    // The 64 by 32 sprite is twice as wide as high: it takes the full width of 100, a height of
    // 50, and is centred with (100 - 50) / 2 = 25 below.
    EXPECT_TRUE(RectNear(Extent(out), {0, 25, 100, 50}));
}

TEST(TextLabel, KeepsItsSettingsWithinBounds) {
    World world;
    Text& text = world.CreateEntity("Label").AddComponent<Text>("Hello", 0);
    // The requested font size of 0 is raised to 1.
    EXPECT_EQ(text.fontSize(), 1);
    EXPECT_EQ(text.kind(), GraphicKind::Text);
    EXPECT_NE(text.GetComponent<RectTransform>(), nullptr); // a graphic brings its rect
    text.SetAlpha(0.25f);
    EXPECT_FLOAT_EQ(text.color().a, 0.25f);
}
