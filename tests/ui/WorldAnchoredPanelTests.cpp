/*
 * Checks that UI elements follow things placed in the world. WorldAnchoredPanel projects its
 * entity's position through a camera and puts the panel there during the frame, and
 * TransformDrivenAnchor carries a local position over to the anchored position. Each test builds
 * its entities, runs frames and compares the result with the camera's own projection or with the
 * position set.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Entity.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TransformDrivenAnchor.hpp"
#include "engine/ui/WorldAnchoredPanel.hpp"

namespace {

using engine::Vector3;

// Shows an entity from its Update, as a wound does from the frame's earlier phases.
class ShowInUpdate : public engine::Component {
public:
    // Assigned after the component is added; while it is null, Update does nothing.
    engine::Entity* Target = nullptr;

protected:
    void Update() override {
        if (Target) Target->SetActive(true);
    }
};

// Without the tag a camera is not the main one, so a panel follows it only when its source names
// it.
engine::Camera& MakeCamera(engine::World& world, const char* name, const Vector3& at, bool main) {
    engine::Entity& eye = world.CreateEntity(name);
    if (main) eye.SetTag("MainCamera");
    eye.transform().SetPosition(at);
    return eye.AddComponent<engine::Camera>();
}

// A screen canvas on a point in the world, with its panel under it.
struct Anchored {
    engine::Entity&        Anchor;
    engine::Entity&        Bar;
    engine::RectTransform& Panel;
};

Anchored MakeAnchored(engine::World& world, const Vector3& at) {
    engine::Entity& anchor = world.CreateEntity("HpBarAnchor");
    anchor.transform().SetPosition(at);
    anchor.AddComponent<engine::RectTransform>();
    anchor.AddComponent<engine::Canvas>();
    engine::Entity& bar = world.CreateEntity("HpBar", &anchor.transform());
    return {anchor, bar, bar.AddComponent<engine::RectTransform>()};
}

// SourceCamera takes no arguments and captures nothing, so a test hands it the camera through this
// global, set before the frame runs.
engine::Camera* g_sourceCamera = nullptr;
engine::Camera* SourceCamera() { return g_sourceCamera; }

} // namespace

TEST(WorldAnchoredPanelTest, AHiddenPanelStaysPutAndIsOverItsPointInTheFrameItIsShown) {
    engine::World   world;
    engine::Camera& camera = MakeCamera(world, "Camera", Vector3(0.0f, 0.0f, -10.0f), true);
    Anchored        made   = MakeAnchored(world, Vector3(1.5f, 2.0f, 0.0f));
    made.Bar.SetActive(false);
    made.Anchor.AddComponent<engine::WorldAnchoredPanel>().SetParts(made.Panel);
    const Vector3 hiddenAt = made.Panel.position();

    world.Frames(2);
    EXPECT_EQ(made.Panel.position(), hiddenAt) << "a hidden panel is not moved";

    // The bar becomes active in an Update, so the panel must be placed later in the same frame, or
    // it would show for one frame at its old position.
    world.CreateEntity("Wound").AddComponent<ShowInUpdate>().Target = &made.Bar;
    world.Frames(1);
    const Vector3 screen = camera.WorldToScreenPoint(made.Anchor.transform().position());
    EXPECT_NEAR(made.Panel.position().x, screen.x, 1e-3f);
    EXPECT_NEAR(made.Panel.position().y, screen.y, 1e-3f);
    // Without this distance the checks above would also pass for a panel that never moved.
    EXPECT_GT(std::fabs(screen.x - hiddenAt.x) + std::fabs(screen.y - hiddenAt.y), 1.0f) << "the point is elsewhere on screen";
}

// A game that draws its run through another camera than the main one names it; a point behind that
// camera parks the panel off screen.
TEST(WorldAnchoredPanelTest, FollowsTheCameraItsSourceGivesAndParksBehindIt) {
    engine::World   world;
    MakeCamera(world, "LobbyCamera", Vector3(0.0f, 0.0f, -10.0f), true);
    engine::Camera& follow = MakeCamera(world, "FollowCamera", Vector3(4.0f, 1.0f, -6.0f), false);
    g_sourceCamera         = &follow;
    Anchored made          = MakeAnchored(world, Vector3(1.5f, 2.0f, 0.0f));
    made.Anchor.AddComponent<engine::WorldAnchoredPanel>().SetParts(made.Panel, SourceCamera);
    world.Frames(1);
    const Vector3 screen = follow.WorldToScreenPoint(made.Anchor.transform().position());
    EXPECT_NEAR(made.Panel.position().x, screen.x, 1e-3f);
    EXPECT_NEAR(made.Panel.position().y, screen.y, 1e-3f);

    // The point is 3 units behind the follow camera at z -6 but still 1 unit in front of the lobby
    // camera at z -10, so parking shows which camera was asked.
    made.Anchor.transform().SetPosition(Vector3(4.0f, 1.0f, -9.0f)); // behind the follow camera
    world.Frames(1);
    EXPECT_LT(made.Panel.position().x, -1000.0f);
    EXPECT_LT(made.Panel.position().y, -1000.0f);
    // The camera goes with this test's world while the global lives on, so it must not keep the
    // pointer.
    g_sourceCamera = nullptr;
}

TEST(TransformDrivenAnchorTest, TheTransformsLocalPlacementBecomesTheAnchoredPosition) {
    engine::World   world;
    engine::Entity& canvas = world.CreateEntity("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::Entity& hand = world.CreateEntity("Hand", &canvas.transform());
    auto&           rect = hand.AddComponent<engine::RectTransform>();
    hand.AddComponent<engine::TransformDrivenAnchor>();
    // The values are canvas units and arrive unscaled: 120 stays 120 whatever the window's size.
    hand.transform().SetLocalPosition(Vector3(120.0f, -40.0f, 0.0f)); // as a mover along points sets it
    world.Frames(1);
    EXPECT_FLOAT_EQ(rect.anchoredPosition().x, 120.0f);
    EXPECT_FLOAT_EQ(rect.anchoredPosition().y, -40.0f);
}
