#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiKit.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasFit.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UI.hpp"
#include "engine/ui/UIInput.hpp"
#include "engine/ui/WorldAnchoredPanel.hpp"
#include "engine/ui/WorldPanelLayer.hpp"

namespace {

using engine::Vector2;
using engine::Vector3;

const engine::WorldPanelLayer::Settings Bars{-10, nullptr, true};

engine::Camera& MakeCamera(engine::World& world) {
    engine::Entity& eye = world.CreateEntity("Camera");
    eye.SetTag("MainCamera");
    eye.transform().SetPosition(Vector3(0.0f, 6.0f, -10.0f));
    eye.transform().LookAt(Vector3::zero);
    return eye.AddComponent<engine::Camera>();
}

// A character with a bar over its head in the shared layer, hidden as the enemies' bars start.
struct Barred {
    engine::Entity&           Owner;
    engine::WorldPanelAnchor& Anchor;
    engine::RectTransform&    Bar;
};

Barred MakeBarred(engine::World& world, const Vector3& at, bool shown = false) {
    engine::Entity& owner = world.CreateEntity("Enemy");
    owner.transform().SetPosition(at);
    engine::WorldPanelAnchor& anchor = engine::WorldPanelLayer::For(world, Bars).Anchor(owner, Vector3(0.0f, 2.0f, 0.0f));
    engine::RectTransform&    bar    = uikit::MakeRect(world, "HpBar", *anchor.slot()->GetComponent<engine::RectTransform>(), {0, 0},
                                                       {0, 0}, {0.5f, 0.5f}, {0, 0}, {170, 30});
    bar.entity().SetActive(shown);
    anchor.SetPanel(bar);
    return {owner, anchor, bar};
}

Vector2 ScreenOf(const engine::Camera& camera, const Vector3& world) {
    const Vector3 s = camera.WorldToScreenPoint(world);
    return {s.x, s.y};
}

} // namespace

// The look of a bar on a canvas of its own (fitted, kept over its point) is what the shared layer gives.
TEST(WorldPanelLayerTest, ABarInTheLayerLooksAsOnACanvasOfItsOwn) {
    for (const auto& [width, height] : std::vector<std::pair<int, int>>{{540, 960}, {1280, 1024}}) {
        engine::World   world;
        engine::Screen::SetSize(width, height);
        engine::Camera& camera = MakeCamera(world);
        Barred          made   = MakeBarred(world, Vector3(1.5f, 0.0f, 2.0f), true);

        engine::Entity& own = world.CreateEntity("HpBarAnchor", &made.Owner.transform());
        own.transform().SetLocalPosition(Vector3(0.0f, 2.0f, 0.0f));
        own.AddComponent<engine::RectTransform>();
        own.AddComponent<engine::Canvas>();
        own.AddComponent<engine::CanvasFit>();
        engine::RectTransform& alone = uikit::MakeRect(world, "HpBar", *own.GetComponent<engine::RectTransform>(), {0, 0},
                                                       {0, 0}, {0.5f, 0.5f}, {0, 0}, {170, 30});
        own.AddComponent<engine::WorldAnchoredPanel>().SetParts(alone);

        world.Frames(2);
        EXPECT_TRUE(uikit::RectNear(made.Bar.GetScreenRect(), alone.GetScreenRect())) << width << " x " << height;
        const Vector2 head = ScreenOf(camera, made.Owner.transform().position() + Vector3(0.0f, 2.0f, 0.0f));
        EXPECT_NEAR(made.Bar.GetScreenRect().center().x, head.x, 1e-2f);
        EXPECT_NEAR(made.Bar.GetScreenRect().center().y, head.y, 1e-2f);
    }
}

// A crowd's bars share one canvas; a hidden bar is left alone, and a bar shown by a hit before the late
// phase is over its point in that frame, also after its character moved; one behind the camera is parked.
TEST(WorldPanelLayerTest, OneCanvasForACrowdAndOnlyShownBarsArePlaced) {
    engine::World   world;
    engine::Camera& camera = MakeCamera(world);
    std::vector<Barred> crowd;
    for (int i = 0; i < 5; ++i) crowd.push_back(MakeBarred(world, Vector3(static_cast<float>(i) - 2.0f, 0.0f, 1.0f)));
    world.Frames(1);
    EXPECT_EQ(engine::UIInput::Current().canvases().size(), 1u);
    EXPECT_EQ(&engine::WorldPanelLayer::For(world, Bars), &engine::WorldPanelLayer::For(world, Bars));
    EXPECT_NE(&engine::WorldPanelLayer::For(world, {-20, nullptr, false}), &engine::WorldPanelLayer::For(world, Bars));

    const Vector2 hiddenAt = crowd[1].Bar.anchoredPosition();
    crowd[3].Bar.entity().SetActive(true);
    crowd[3].Owner.transform().SetPosition(Vector3(0.5f, 0.0f, 3.0f));
    world.Frames(1);
    EXPECT_EQ(crowd[1].Bar.anchoredPosition(), hiddenAt);
    EXPECT_FALSE(crowd[1].Anchor.slot()->activeSelf()) << "a hidden bar keeps its slot out of the UI's walks";
    EXPECT_TRUE(crowd[3].Anchor.slot()->activeSelf());
    const Vector2 head = ScreenOf(camera, crowd[3].Anchor.worldPoint());
    EXPECT_NEAR(crowd[3].Bar.GetScreenRect().center().x, head.x, 1e-2f);
    EXPECT_NEAR(crowd[3].Bar.GetScreenRect().center().y, head.y, 1e-2f);

    crowd[3].Owner.transform().SetPosition(Vector3(0.0f, 0.0f, -30.0f)); // behind the camera
    world.Frames(1);
    EXPECT_LT(crowd[3].Bar.GetScreenRect().center().x, -1000.0f);
}

// A panel kept on screen is shifted back inside by what would stick out; a bar goes over the edge with its
// point, and both follow a point behind the camera off the screen.
TEST(WorldPanelLayerTest, APanelKeptOnScreenStaysInsideByTheEdgesItsPointCrosses) {
    engine::World   world;
    engine::Camera& camera = MakeCamera(world);
    Barred          kept = MakeBarred(world, Vector3::zero, true), bar = MakeBarred(world, Vector3::zero, true);
    kept.Anchor.SetKeepOnScreen(true);
    const Vector2 screen(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
    struct Case {
        const char* Name;
        Vector3     At;
    };
    for (const Case& c : {Case{"by the left edge", Vector3(-4.8f, 0.0f, 0.0f)}, Case{"by the right edge", Vector3(4.8f, 0.0f, 0.0f)},
                          Case{"over the top", Vector3(0.0f, 5.5f, 4.0f)}, Case{"in the middle", Vector3(0.5f, 0.0f, 0.0f)}}) {
        SCOPED_TRACE(c.Name);
        kept.Owner.transform().SetPosition(c.At);
        bar.Owner.transform().SetPosition(c.At);
        world.Frames(1);
        const engine::Rect inside = kept.Bar.GetScreenRect(), over = bar.Bar.GetScreenRect();
        EXPECT_GE(inside.xMin(), -0.01f);
        EXPECT_LE(inside.xMax(), screen.x + 0.01f);
        EXPECT_GE(inside.yMin(), -0.01f);
        EXPECT_LE(inside.yMax(), screen.y + 0.01f);
        const Vector2 point = ScreenOf(camera, kept.Anchor.worldPoint());
        EXPECT_NEAR(over.center().x, point.x, 1e-2f) << "a bar stays over its point";
        const bool crosses = over.xMin() < 0.0f || over.xMax() > screen.x || over.yMin() < 0.0f || over.yMax() > screen.y;
        EXPECT_EQ(crosses, std::string(c.Name) != "in the middle") << "the case reaches an edge";
        if (!crosses) {
            EXPECT_NEAR(inside.center().x, over.center().x, 1e-3f) << "left where it is when it fits";
        }
    }
    kept.Owner.transform().SetPosition(Vector3(0.0f, 0.0f, -30.0f)); // behind the camera
    world.Frames(1);
    EXPECT_LT(kept.Bar.GetScreenRect().center().x, -1000.0f);
}

// A slot is shown while its character is, and goes with it; the others stay placed; the last one out takes
// the layer with it, and a new character makes a new one.
TEST(WorldPanelLayerTest, SlotsLiveAndDieWithTheirCharactersAndAnEmptyLayerGoes) {
    engine::World   world;
    engine::Camera& camera = MakeCamera(world);
    std::vector<Barred> crowd;
    for (int i = 0; i < 3; ++i) crowd.push_back(MakeBarred(world, Vector3(static_cast<float>(i), 0.0f, 1.0f), true));
    engine::WorldPanelLayer& layer = engine::WorldPanelLayer::For(world, Bars);
    engine::Ref<engine::Entity> layerEntity(&layer.entity());
    world.Frames(1);
    ASSERT_EQ(layer.anchorCount(), 3u);

    crowd[0].Owner.SetActive(false);
    EXPECT_FALSE(crowd[0].Anchor.slot()->activeSelf());
    EXPECT_EQ(layer.anchorCount(), 2u);
    // Back in play after the late phase has placed the others (as a body shown by a late hook): over its
    // point at once, not where it was last seen.
    crowd[0].Owner.transform().SetPosition(Vector3(-2.0f, 0.0f, 5.0f));
    crowd[0].Owner.SetActive(true);
    EXPECT_TRUE(crowd[0].Bar.entity().activeInHierarchy());
    EXPECT_NEAR(crowd[0].Bar.GetScreenRect().center().x, ScreenOf(camera, crowd[0].Anchor.worldPoint()).x, 1e-2f);

    engine::Ref<engine::Entity> slot(crowd[0].Anchor.slot());
    world.Destroy(crowd[0].Owner);
    world.Frames(1);
    EXPECT_EQ(slot.Get(), nullptr);
    EXPECT_EQ(layer.anchorCount(), 2u);
    for (int i = 1; i < 3; ++i) {
        crowd[i].Owner.transform().SetPosition(Vector3(static_cast<float>(i), 0.0f, 4.0f));
        world.Frames(1);
        EXPECT_NEAR(crowd[i].Bar.GetScreenRect().center().x, ScreenOf(camera, crowd[i].Anchor.worldPoint()).x, 1e-2f);
    }

    // One built switched off and destroyed before it ever woke leaves no slot behind either.
    world.BeginBuild();
    Barred sleeper = MakeBarred(world, Vector3::zero);
    sleeper.Owner.SetActive(false);
    world.EndBuild();
    world.Destroy(sleeper.Owner);
    world.Destroy(crowd[1].Owner);
    world.Destroy(crowd[2].Owner);
    world.Frames(2);
    EXPECT_EQ(layerEntity.Get(), nullptr);
    const std::size_t entities = world.EntityCount();
    Barred next = MakeBarred(world, Vector3::zero, true);
    EXPECT_EQ(world.EntityCount(), entities + 4) << "a new layer, a slot, a bar and its character";
    world.Frames(1);
    EXPECT_EQ(engine::UIInput::Current().canvases().size(), 1u);
    EXPECT_NEAR(next.Bar.GetScreenRect().center().x, ScreenOf(camera, next.Anchor.worldPoint()).x, 1e-2f);
}

// The layer draws as any canvas: a shown bar is in the draw list, a hidden one is not.
TEST(WorldPanelLayerTest, OnlyShownBarsAreDrawn) {
    engine::World world;
    MakeCamera(world);
    Barred shown  = MakeBarred(world, Vector3(0.0f, 0.0f, 1.0f), true);
    Barred hidden = MakeBarred(world, Vector3(1.0f, 0.0f, 1.0f), false);
    shown.Bar.entity().AddComponent<engine::Image>();
    hidden.Bar.entity().AddComponent<engine::Image>();
    world.Frames(1);
    std::vector<engine::UIDrawItem> items;
    engine::UI::BuildDrawList(items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(&items[0].Graphic->entity(), &shown.Bar.entity());
}
