/*
 * Builds small UI trees in a World and checks the screen rects, hit tests and layouts they give.
 * The window size set through Screen gives the canvas its scale in pixels per unit; anchors,
 * offsets and layout groups place elements in units, and GetScreenRect returns pixels with y
 * growing upwards. The anchor tests share one tree, built anew for each test, and the layout group
 * tests use a scale of 1 so that units and pixels agree.
 */
#include <gtest/gtest.h>

#include "UiKit.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/UI.hpp"

using namespace engine;
using namespace uikit;

// Match 0 takes the window's width over 1080, match 1 its height over 1920, and 0.5 their
// geometric mean. For 1080 x 1080 the ratios are 1 and 0.5625, and the root of their product is
// 0.75, where a plain average would give 0.78.
TEST(CanvasScaling, ScalesFromTheReferenceResolutionByWidthOrHeight) {
    World   world;
    Canvas& canvas = MakeCanvas(world);
    const struct { int w, h; float match, scale; } cases[] = {
        {540, 960, 0.0f, 0.5f},    {1080, 1920, 0.0f, 1.0f}, {1080, 2340, 0.0f, 1.0f},
        {1080, 2340, 1.0f, 2340.0f / 1920.0f}, {720, 1280, 0.5f, 2.0f / 3.0f}, {1080, 1080, 0.5f, 0.75f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " match " << c.match);
        Screen::SetSize(c.w, c.h);
        canvas.SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4f);
        EXPECT_TRUE(RectNear(canvas.rectTransform().GetScreenRect(), Rect(0, 0, static_cast<float>(c.w), static_cast<float>(c.h))));
        EXPECT_NEAR(canvas.canvasSize().x * c.scale, static_cast<float>(c.w), 1e-2f);
    }
    EXPECT_THROW(canvas.SetReferenceResolution({0, 1920}), std::invalid_argument);
    // A match out of range is clamped, not refused, so 7 becomes 1.
    canvas.SetMatchWidthOrHeight(7.0f);
    EXPECT_FLOAT_EQ(canvas.matchWidthOrHeight(), 1.0f);
}

// A panel pinned 40 x 60 units in from the top-right corner, a button filling it less 20 units, and
// an icon 10 units in from the button's bottom-left corner.
class NestedAnchors : public testing::Test {
protected:
    // Members are built in the order they are declared. Each element needs its parent's reference,
    // so canvas, panel, button and icon must keep this order.
    World          world;
    Canvas&        canvas = MakeCanvas(world);
    RectTransform& panel  = MakeRect(world, "Panel", canvas, {1, 1}, {1, 1}, {1, 1}, {-40, -60}, {400, 300});
    RectTransform& button = [this]() -> RectTransform& {
        RectTransform& r = MakeRect(world, "Button", panel, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        r.Stretch({20, 20}, {20, 20});
        r.entity().AddComponent<Image>();
        r.entity().AddComponent<Button>();
        return r;
    }();
    RectTransform& icon = [this]() -> RectTransform& {
        RectTransform& r = MakeRect(world, "Icon", button, {0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 50});
        r.entity().AddComponent<Image>(Color::red);
        return r;
    }();
    RectTransform& bottomBand = MakeRect(world, "Band", canvas, {0, 0}, {1, 0.4f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
};

// At 540 x 960 a unit is half a pixel. The panel's pivot is at (1080 - 40, 1920 - 60) units and
// its lower-left corner at (640, 1560), which is (320, 780) in pixels. At 1080 x 2340 the scale is
// 1 and the canvas is taller, so the panel rises with the top edge and the band grows to 0.4 *
// 2340 = 936.
TEST_F(NestedAnchors, ScreenRectsAtTwoWindowSizes) {
    const struct { int w, h; Rect panel, button, icon, band; } cases[] = {
        {540, 960, {320, 780, 200, 150}, {330, 790, 180, 130}, {335, 795, 25, 25}, {0, 0, 540, 384}},
        {1080, 2340, {640, 1980, 400, 300}, {660, 2000, 360, 260}, {670, 2010, 50, 50}, {0, 0, 1080, 936}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        Screen::SetSize(c.w, c.h);
        EXPECT_TRUE(RectNear(panel.GetScreenRect(), c.panel));
        EXPECT_TRUE(RectNear(button.GetScreenRect(), c.button));
        EXPECT_TRUE(RectNear(icon.GetScreenRect(), c.icon));
        EXPECT_TRUE(RectNear(bottomBand.GetScreenRect(), c.band));
        EXPECT_EQ(button.size(), Vector2(360, 260));
    }
}

TEST_F(NestedAnchors, HitTestsFindWhatIsDrawnThereAtTwoWindowSizes) {
    for (auto size : {std::pair{540, 960}, std::pair{1080, 2340}}) {
        SCOPED_TRACE(testing::Message() << size.first << "x" << size.second);
        Screen::SetSize(size.first, size.second);
        std::vector<UIDrawItem> drawn;
        UI::BuildDrawList(drawn);
        // The panel and the band have no graphic, so the list holds the button's image and then
        // its child, the icon, which lies on top.
        ASSERT_EQ(drawn.size(), 2u);
        EXPECT_EQ(drawn[1].ScreenRect, icon.GetScreenRect());

        const Rect iconRect = icon.GetScreenRect();
        EXPECT_EQ(UI::Raycast(iconRect.center()), icon.GetComponent<Graphic>());
        EXPECT_EQ(UI::ButtonAt(iconRect.center()), button.GetComponent<Button>()); // the icon belongs to the button
        const Rect b = button.GetScreenRect();
        EXPECT_EQ(UI::Raycast({b.xMax() - 1, b.yMax() - 1}), button.GetComponent<Graphic>());
        EXPECT_EQ(UI::Raycast({b.xMax() + 1, b.yMax() - 1}), nullptr); // in the panel's margin: no graphic
        // The icon starts 10 units further in, so this corner is the button's alone. With
        // half-open edges, two rects that touch never both claim a point.
        EXPECT_EQ(UI::Raycast({b.xMin(), b.yMin()}), button.GetComponent<Graphic>()); // min edges count
        EXPECT_EQ(UI::Raycast({b.xMax(), b.yMin()}), nullptr);                        // max edges do not
    }
}

// The numbers are for a 540 x 960 window, where the pivot is at (520, 930). Halving 200 x 150
// pixels about it gives 100 x 75 from (420, 855), and the button's inset shrinks from 10 pixels to
// 5.
TEST_F(NestedAnchors, ScaleOnTheTransformShrinksAboutThePivotAndCarriesToChildren) {
    panel.transform().SetLocalScale({0.5f, 0.5f, 1});
    EXPECT_TRUE(RectNear(panel.GetScreenRect(), {420, 855, 100, 75}));
    EXPECT_TRUE(RectNear(button.GetScreenRect(), {425, 860, 90, 65}));
    EXPECT_EQ(UI::Raycast(Centre(button)), button.GetComponent<Graphic>());
    EXPECT_EQ(UI::Raycast({330, 790}), nullptr); // where the button was at full size
}

TEST_F(NestedAnchors, ScreenPositionsRoundTrip) {
    EXPECT_EQ(Vector2(panel.position().x, panel.position().y), Vector2(520, 930)); // its pivot: the top-right corner
    icon.SetPosition({300, 500, 0});
    EXPECT_EQ(Vector2(icon.position().x, icon.position().y), Vector2(300, 500));
    EXPECT_TRUE(RectNear(icon.GetScreenRect(), {300, 500, 25, 25}));
    EXPECT_EQ(button.ScreenToLocalPoint(Centre(button) + Vector2(9, -4.5f)), Vector2(18, -9));
}

TEST(LayoutGroups, VerticalStacksActiveChildrenWithPaddingSpacingAndAlignment) {
    World   world;
    Canvas& canvas = MakeCanvas(world);
    Screen::SetSize(1080, 1920); // one pixel per unit
    RectTransform& column = MakeRect(world, "Column", canvas, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {400, 600});
    auto& group = column.entity().AddComponent<VerticalLayoutGroup>();
    group.SetPadding({10, 10, 20, 20});
    group.SetSpacing(5);
    group.SetChildAlignment(TextAnchor::UpperCenter);
    RectTransform& a      = MakeRect(world, "A", column, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50});
    RectTransform& hidden = MakeRect(world, "Hidden", column, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 80});
    // B's anchors and pivot differ from A's, yet the group centres both between the side paddings:
    // A at 10 + (380 - 100) / 2 = 150, B at 10 + (380 - 200) / 2 = 100.
    RectTransform& b      = MakeRect(world, "B", column, {0, 0}, {0, 0}, {0, 1}, {0, 0}, {200, 60});
    // An inactive child takes neither height nor spacing, so B comes 5 units below A.
    hidden.entity().SetActive(false);
    // The column spans x 0..400 and y 1320..1920 on screen.
    EXPECT_TRUE(RectNear(a.GetScreenRect(), {150, 1920 - 20 - 50, 100, 50}));
    EXPECT_TRUE(RectNear(b.GetScreenRect(), {100, 1920 - 20 - 50 - 5 - 60, 200, 60}));

    group.SetChildAlignment(TextAnchor::LowerRight);
    UI::ApplyLayouts();
    EXPECT_TRUE(RectNear(b.GetScreenRect(), {400 - 10 - 200, 1320 + 20, 200, 60}));
}

TEST(LayoutGroups, HorizontalSharesTheWidthWhenItControlsIt) {
    World   world;
    Canvas& canvas = MakeCanvas(world);
    Screen::SetSize(1080, 1920);
    RectTransform& row = MakeRect(world, "Row", canvas, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {300, 100});
    auto& group = row.entity().AddComponent<HorizontalLayoutGroup>();
    group.SetSpacing(10);
    // The cells' own 10 x 10 size gives way to the row's height and a third of what the two gaps
    // leave, 280 / 3 or about 93.3.
    group.SetChildControl(true, true);
    std::vector<RectTransform*> cells;
    for (const char* name : {"A", "B", "C"})
        cells.push_back(&MakeRect(world, name, row, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10}));
    const float width = (300.0f - 20.0f) / 3.0f;
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(RectNear(cells[static_cast<std::size_t>(i)]->GetScreenRect(), {i * (width + 10), 0, width, 100}));
}

// Three columns need 3 * 100 + 2 * 10 = 320 units and a fourth would need 430. The fifth cell is
// therefore second in the second row, at x 110 and y 1920 - 210 = 1710.
TEST(LayoutGroups, GridFillsRowsFromTheTopLeft) {
    World   world;
    Canvas& canvas = MakeCanvas(world);
    Screen::SetSize(1080, 1920);
    RectTransform& grid = MakeRect(world, "Grid", canvas, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {335, 400});
    auto& group = grid.entity().AddComponent<GridLayoutGroup>();
    group.SetCellSize({100, 100});
    group.SetSpacing({10, 10});
    std::vector<RectTransform*> cells;
    for (const char* name : {"A", "B", "C", "D", "E"})
        cells.push_back(&MakeRect(world, name, grid, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1, 1}));
    // Three columns fit in 335 units.
    EXPECT_TRUE(RectNear(cells[2]->GetScreenRect(), {220, 1820, 100, 100}));
    EXPECT_TRUE(RectNear(cells[4]->GetScreenRect(), {110, 1710, 100, 100}));

    // Two columns are 210 units wide, so centring starts them at 62.5. The fifth cell, alone in
    // the third row, stays in the first column and is not centred by itself.
    group.SetConstraint(GridConstraint::FixedColumnCount, 2);
    group.SetChildAlignment(TextAnchor::UpperCenter);
    UI::ApplyLayouts();
    EXPECT_TRUE(RectNear(cells[4]->GetScreenRect(), {(335 - 210) / 2.0f, 1920 - 320, 100, 100}));
    EXPECT_THROW(group.SetConstraint(GridConstraint::FixedRowCount, 0), std::invalid_argument);
}
