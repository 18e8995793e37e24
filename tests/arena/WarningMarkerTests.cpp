/*
 * Checks how off-screen enemy groups get a warning marker at the screen edge. A spawned group
 * reaches the service through the fake spawner, the service takes a marker from the factory's
 * pool, and a manual tick places, shows or hides it from the camera, the player and the group's
 * nearest living enemy. Taking and returning markers happens at once on a spawn or a death,
 * whereas positions change only in a tick, so tests call Tick before they read a position. The
 * pool must be warmed and the service started before any group spawns.
 */
#include <gtest/gtest.h>

#include <memory>

#include "content/arena/HudPrefabs.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/arena/Services/BehavioursProvider/BehavioursProvider.hpp"
#include "game/arena/Services/WarningMarkerFactory/MarkerFactory.hpp"
#include "game/arena/Services/WarningMarkerService/WarningMarkerService.hpp"
#include "game/arena/UI/UIContainer.hpp"
#include "tests/arena/EnemySideSupport.hpp"
#include "tests/arena/HudSupport.hpp"

namespace {

using engine::Vector3;
using hud_test::MakeEnemy;
using hud_test::MakeGroup;
using hud_test::TestEnemy;
using Services::WarningMarkerService::WarningMarkerService;
using UI::Elements::WarningMarker;

// A run's scene as the markers see it: the arena camera, the player at the origin facing +z, and a
// UI root with its markers' layer; the service is ticked by hand.
class WarningMarkerTest : public testing::Test {
protected:
    engine::World                                           world;
    Services::BehavioursProvider::BehavioursProvider        provider;
    hud_test::FakeGroupSpawner                              spawner;
    hud_test::ManualUpdateService                           updates;
    engine::Entity*                                         player = nullptr;
    // Declared before the service, which holds a plain pointer to it: members are destroyed in
    // reverse order, so the service goes first.
    std::unique_ptr<Services::WarningMarkerFactory::MarkerFactory> factory;
    std::unique_ptr<WarningMarkerService>                   service;
    enemy_side::ScopedService<Services::Experience::IExperienceService> experience{
        std::make_shared<enemy_side::FakeExperienceService>()};

    void SetUp() override {
        engine::Entity& root = world.CreateEntity("UIContainer");
        root.AddComponent<engine::RectTransform>();
        root.AddComponent<engine::Canvas>();
        engine::Entity& layer = world.CreateEntity("WarningMarkers", &root.transform());
        layer.AddComponent<engine::RectTransform>().Stretch();
        auto& container = root.AddComponent<UI::UIContainer>();
        container.SetWarningMarkersContainer(layer.transform());
        // The UI root has to be in the provider before WarmUpPool, which throws std::logic_error
        // without one.
        provider.SetUIContainer(&container);
        provider.SetMainCamera(&hud_test::MakeArenaCamera(world));
        player = &world.CreateEntity("Player");
        provider.SetPlayerTransform(&player->transform());

        factory = std::make_unique<Services::WarningMarkerFactory::MarkerFactory>(&provider);
        factory->WarmUpPool();
        service = std::make_unique<WarningMarkerService>(factory.get(), &spawner, &updates, &provider);
        // Groups spawned while the service is not started get no marker, so this comes before a
        // test can call Spawn.
        service->Start();
    }

    // Announces the group to the service immediately; the marker is taken within this call, but
    // not yet placed.
    EnemyGroup::Group& Spawn(std::vector<TestEnemy> enemies) {
        EnemyGroup::Group& group = MakeGroup(world, enemies, player->transform());
        spawner.Spawn(group);
        return group;
    }

    // Indexes the groups in the order they were spawned. An index whose group has died out or been
    // cleared makes at() throw std::out_of_range.
    WarningMarker& MarkerOf(int index) const { return *service->MarkerGroups().at(static_cast<std::size_t>(index)).Marker(); }
    Vector3        PositionOf(const WarningMarker& marker) const {
        return marker.GetComponent<engine::RectTransform>()->position();
    }
    // The inset in this window's pixels (the default 540-wide window shows the canvas at half size).
    static float Inset() { return WarningMarkerService::EdgeInset * engine::Screen::width() / 1080.0f; }
    int ActiveMarkers() const {
        int count = 0;
        // Pool elements are handles, so one without an object behind it is skipped. Active means
        // taken from the pool; whether the marker is visible is IsShown, a separate matter.
        for (const auto& marker : factory->Pool()->PoolElements()) count += marker.Get() && marker->IsActive() ? 1 : 0;
        return count;
    }
};

TEST_F(WarningMarkerTest, FifteenMarkersWaitInThePoolUntilAGroupSpawns) {
    EXPECT_EQ(factory->Pool()->PoolElements().size(), 15u);
    EXPECT_EQ(ActiveMarkers(), 0);
    Spawn({MakeEnemy(world, Vector3(0, 0, 40))});
    EXPECT_EQ(ActiveMarkers(), 1);
    EXPECT_EQ(updates.Updatables.size(), 1u);
}

TEST_F(WarningMarkerTest, AGroupStraightAheadBeyondTheTopEdgeIsMarkedBelowThatEdge) {
    Spawn({MakeEnemy(world, Vector3(0, 0, 40))});
    updates.Tick();
    const WarningMarker& marker = MarkerOf(0);
    EXPECT_TRUE(marker.IsShown());
    const Vector3 at = PositionOf(marker);
    EXPECT_NEAR(at.x, engine::Screen::width() / 2.0f, 0.5f);
    // Screen y grows upwards, so the top edge is at height() and the inset is subtracted. In a
    // window 540 wide the inset is 129 * 540 / 1080 = 64.5 pixels and the marker's x is 270.
    EXPECT_NEAR(at.y, engine::Screen::height() - Inset(), 0.5f);
}

// The inset belongs to the 1080-wide reference screen: the same share of the screen in any window.
TEST_F(WarningMarkerTest, TheEdgeInsetScalesWithTheWindow) {
    struct Case {
        int   Width, Height;
        float InsetPixels;
    };
    Spawn({MakeEnemy(world, Vector3(0, 0, 40))});
    Spawn({MakeEnemy(world, Vector3(40, 0, 5))});
    // The first group lies ahead and tests the top edge, the second lies to the right and tests
    // the right edge. At 1080 x 1920 that gives y = 1791 and x = 951, at 540 x 960 exactly half:
    // 895.5 and 475.5.
    for (const Case& c : {Case{1080, 1920, 129.0f}, Case{540, 960, 64.5f}}) {
        engine::Screen::SetSize(c.Width, c.Height);
        updates.Tick();
        EXPECT_NEAR(PositionOf(MarkerOf(0)).y, static_cast<float>(c.Height) - c.InsetPixels, 0.5f) << c.Width;
        EXPECT_NEAR(PositionOf(MarkerOf(1)).x, static_cast<float>(c.Width) - c.InsetPixels, 0.5f) << c.Width;
    }
    // The screen size is set through a static call, so the default is put back for the tests that
    // run afterwards.
    engine::Screen::SetSize(engine::Screen::DefaultWidth, engine::Screen::DefaultHeight);
}

TEST_F(WarningMarkerTest, AGroupInViewIsHiddenUntilItsNearestEnemyWalksOutOfView) {
    const TestEnemy enemy = MakeEnemy(world, Vector3(0, 0, 5));
    Spawn({enemy});
    updates.Tick();
    EXPECT_FALSE(MarkerOf(0).IsShown());
    EXPECT_TRUE(MarkerOf(0).IsActive()); // hidden, but still taken from the pool

    // Moves the same enemy without a new spawn: visibility is worked out afresh in each tick from
    // where the enemy stands now.
    enemy.Root->transform().SetPosition(Vector3(40, 0, 5));
    updates.Tick();
    EXPECT_TRUE(MarkerOf(0).IsShown());
    EXPECT_NEAR(PositionOf(MarkerOf(0)).x, engine::Screen::width() - Inset(), 0.5f);
}

TEST_F(WarningMarkerTest, KillingTheNearestEnemyTurnsTheMarkerTowardsTheNextNearest) {
    const TestEnemy ahead = MakeEnemy(world, Vector3(0, 0, 40));
    // About 49.2 units from the player (the root of 45² + 20²) against 40 for the one ahead, so it
    // is the farther of the two and takes over only after the kill.
    const TestEnemy aside = MakeEnemy(world, Vector3(45, 0, 20));
    Spawn({ahead, aside});
    updates.Tick();
    EXPECT_NEAR(PositionOf(MarkerOf(0)).x, engine::Screen::width() / 2.0f, 0.5f);

    ahead.Kill();
    updates.Tick();
    EXPECT_TRUE(MarkerOf(0).IsShown());
    EXPECT_NEAR(PositionOf(MarkerOf(0)).x, engine::Screen::width() - Inset(), 0.5f);
}

TEST_F(WarningMarkerTest, TheLastDeathReturnsTheMarkerAtOnceAndTheNextGroupReusesIt) {
    const TestEnemy first = MakeEnemy(world, Vector3(0, 0, 40));
    Spawn({first});
    WarningMarker* marker = &MarkerOf(0);

    first.Kill();
    // No tick runs between the kill and these checks: the marker goes back as part of the death
    // itself, and the group's entry is removed with it.
    EXPECT_FALSE(marker->IsActive());
    EXPECT_TRUE(service->MarkerGroups().empty());

    Spawn({MakeEnemy(world, Vector3(0, 0, 30))});
    // The same address shows that the returned marker is handed out again, rather than another of
    // the fifteen.
    EXPECT_EQ(&MarkerOf(0), marker);
    EXPECT_EQ(ActiveMarkers(), 1);
}

TEST_F(WarningMarkerTest, ClearReturnsEveryMarkerAndNothingMovesUntilTheNextStart) {
    Spawn({MakeEnemy(world, Vector3(0, 0, 40))});
    Spawn({MakeEnemy(world, Vector3(-40, 0, 10))});
    updates.Tick();
    WarningMarker& marker = MarkerOf(0);
    const Vector3  before = PositionOf(marker);

    service->Clear();
    EXPECT_EQ(ActiveMarkers(), 0);
    EXPECT_TRUE(updates.Updatables.empty());
    // Clear has also stopped the service from listening to the spawner, so this group takes no
    // marker.
    Spawn({MakeEnemy(world, Vector3(30, 0, 30))});
    EXPECT_EQ(ActiveMarkers(), 0);
    service->CustomUpdate(1.0f / 60.0f); // even a stray tick has nothing to place
    // The reference is still good after Clear because the pool keeps its markers; returning one
    // only deactivates it and leaves its position alone.
    EXPECT_EQ(PositionOf(marker).x, before.x);
    EXPECT_EQ(PositionOf(marker).y, before.y);
}

TEST_F(WarningMarkerTest, WithoutACameraPlacementWaitsAndMarkersKeepTheirState) {
    Spawn({MakeEnemy(world, Vector3(0, 0, 40))});
    updates.Tick();
    const Vector3 before = PositionOf(MarkerOf(0));
    world.Destroy(*world.FindWithTag("MainCamera"));
    // One frame lets the destruction of the camera go through before the next tick.
    world.Frames(1);
    // Seen from here the enemy lies in another direction. An unchanged x therefore shows that
    // placement was skipped, not that it came to the same result.
    player->transform().SetPosition(Vector3(10, 0, 0));
    updates.Tick();
    EXPECT_TRUE(MarkerOf(0).IsShown());
    EXPECT_EQ(PositionOf(MarkerOf(0)).x, before.x);
}

TEST(MarkerFactoryTest, AMarkerBeforeThePoolIsWarmedIsAClearError) {
    engine::World                                    world;
    Services::BehavioursProvider::BehavioursProvider provider;
    Services::WarningMarkerFactory::MarkerFactory    factory(&provider);
    // EXPECT_THROW looks only at the type of the exception, so the inner catch checks the message
    // and then throws it on.
    EXPECT_THROW(
        {
            try {
                factory.CreateMarker();
            } catch (const std::logic_error& e) {
                EXPECT_NE(std::string(e.what()).find("warmed up"), std::string::npos);
                throw;
            }
        },
        std::logic_error);
    EXPECT_THROW(factory.WarmUpPool(), std::logic_error); // no UI root yet
}

} // namespace
