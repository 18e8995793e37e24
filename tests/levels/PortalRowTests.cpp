// The level end's portals, fitted into what the runner's camera shows at each window shape.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Entity.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Screen.hpp"
#include "game/levels/Environment/Portal.hpp"
#include "game/levels/Environment/PortalRow.hpp"
#include "game/levels/GameEvents.hpp"

namespace {

using engine::Vector3;
using LevelGame::Environment::Portal;
using LevelGame::Environment::PortalRow;

struct Window {
    int Width, Height;
};

// Four gates 3.4 m apart, 10 m ahead of where the runner stands, the camera as the runner's rig holds it
// there (5.2 m behind, 3.3 m up, looking 6 m ahead); each gate has two run points through it.
class PortalRowTest : public testing::TestWithParam<Window> {
protected:
    static constexpr float Width = 2.6f, Height = 3.4f, Depth = 0.6f;

    engine::World       _world;
    engine::Entity&     _platform = _world.CreateEntity("Platform");
    PortalRow*          _row      = nullptr;
    std::vector<Portal*> _portals;

    void SetUp() override {
        engine::Screen::SetSize(GetParam().Width, GetParam().Height);
        _platform.transform().SetPosition(Vector3(0.0f, 2.0f, 90.0f));
        engine::Entity& rig = _world.CreateEntity("Main Camera");
        rig.SetTag("MainCamera");
        rig.AddComponent<engine::Camera>().SetFieldOfView(58.0f);
        rig.transform().SetPosition(_platform.transform().TransformPoint(Vector3(0.0f, 3.3f, -11.7f)));
        rig.transform().LookAt(_platform.transform().TransformPoint(Vector3(0.0f, 1.0f, -0.5f)));

        _row        = &_platform.AddComponent<PortalRow>();
        _row->frame = Vector3(Width, Height, Depth);
        _row->room  = 7.5f;
        for (LevelModes mode : AllLevelModes) {
            const float     x    = -5.1f + 3.4f * static_cast<float>(_portals.size());
            engine::Entity& gate = _world.CreateEntity("Portal_" + std::string(LevelModesName(mode)), &_platform.transform());
            gate.transform().SetLocalPosition(Vector3(x, 0.0f, 3.5f));
            auto& portal = gate.AddComponent<Portal>();
            portal.mod   = mode;
            for (float z : {1.5f, 6.0f}) {
                engine::Entity& point = _world.CreateEntity("PortalPoint", &gate.transform());
                point.transform().SetPosition(_platform.transform().TransformPoint(Vector3(x, 0.0f, z)));
                portal.movePoints.push_back(point);
            }
            _row->portals.emplace_back(portal);
            _portals.push_back(&portal);
        }
        _world.Frames(1);
    }
    void TearDown() override { engine::Screen::SetSize(engine::Screen::DefaultWidth, engine::Screen::DefaultHeight); }

    // The gate's frame on screen, as viewport x from..to, after checking that every corner is in view.
    std::pair<float, float> Shown(const Portal& portal) const {
        const engine::Camera&    camera = *engine::Camera::main();
        const engine::Transform& gate   = portal.transform();
        float                    from = 2.0f, to = -1.0f;
        for (float x : {-Width / 2, Width / 2})
            for (float y : {0.0f, Height})
                for (float z : {-Depth / 2, Depth / 2}) {
                    const Vector3 seen = camera.WorldToViewportPoint(gate.TransformPoint(Vector3(x, y, z)));
                    EXPECT_GE(seen.x, 0.0f) << LevelModesName(portal.mod);
                    EXPECT_LE(seen.x, 1.0f) << LevelModesName(portal.mod);
                    EXPECT_GE(seen.y, 0.0f) << LevelModesName(portal.mod);
                    EXPECT_LE(seen.y, 1.0f) << LevelModesName(portal.mod);
                    EXPECT_GT(seen.z, 0.0f) << LevelModesName(portal.mod);
                    from = std::min(from, seen.x);
                    to   = std::max(to, seen.x);
                }
        return {from, to};
    }
};

TEST_P(PortalRowTest, EveryGateShowsWholeApartInTheDesignersOrderOnThePlatform) {
    LevelGame::GameEvents::AllEnemyDead.Raise();
    _world.Frames(1);
    float lastRight = -1.0f;
    for (std::size_t i = 0; i < _portals.size(); ++i) {
        const Portal& portal = *_portals[i];
        EXPECT_EQ(portal.mod, AllLevelModes[i]) << "each gate still leads where it did";
        const auto [from, to] = Shown(portal);
        EXPECT_GT(from, lastRight) << LevelModesName(portal.mod) << " is hidden behind its left neighbour";
        lastRight = to;
        const Vector3 at = portal.transform().localPosition();
        EXPECT_LE(std::abs(at.x), _row->room) << LevelModesName(portal.mod);
        EXPECT_FLOAT_EQ(at.z, 3.5f);
        EXPECT_GE(portal.transform().localScale().x, _row->minScale);
        // The run points stay straight through the gate, as far before and behind it as designed.
        const Vector3 gate = portal.transform().position();
        EXPECT_EQ(portal.movePoints[0]->transform().position(), gate + Vector3(0.0f, 0.0f, -2.0f));
        EXPECT_EQ(portal.movePoints[1]->transform().position(), gate + Vector3(0.0f, 0.0f, 2.5f));
        // A wide view has room for the row as designed.
        if (GetParam().Width > GetParam().Height) {
            EXPECT_EQ(at, Vector3(-5.1f + 3.4f * static_cast<float>(i), 0.0f, 3.5f));
            EXPECT_EQ(portal.transform().localScale(), Vector3(1, 1, 1));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, PortalRowTest,
                         testing::Values(Window{1280, 720}, Window{1920, 1080}, Window{1280, 1024}, Window{1536, 2048},
                                         Window{720, 1280}, Window{540, 960}, Window{1080, 2400}),
                         [](const testing::TestParamInfo<Window>& info) {
                             return std::to_string(info.param.Width) + "x" + std::to_string(info.param.Height);
                         });

// Once a gate is chosen the row holds still, whatever the window does: the runner is on its way through.
TEST(PortalRow, AChosenRowHoldsStillAndTheWindowIsFollowedUntilThen) {
    engine::World   world;
    engine::Entity& rig = world.CreateEntity("Main Camera");
    rig.SetTag("MainCamera");
    rig.AddComponent<engine::Camera>().SetFieldOfView(58.0f);
    rig.transform().SetPosition(Vector3(0.0f, 3.3f, -11.7f));
    rig.transform().LookAt(Vector3(0.0f, 1.0f, -0.5f));
    engine::Entity& platform = world.CreateEntity("Platform");
    auto&           row      = platform.AddComponent<PortalRow>();
    std::vector<engine::Entity*> gates;
    for (float x : {-5.1f, -1.7f, 1.7f, 5.1f}) {
        engine::Entity& gate = world.CreateEntity("Portal", &platform.transform());
        gate.transform().SetLocalPosition(Vector3(x, 0.0f, 3.5f));
        row.portals.emplace_back(gate.AddComponent<Portal>());
        gates.push_back(&gate);
    }
    engine::Screen::SetSize(1280, 720);
    world.Frames(1);
    LevelGame::GameEvents::AllEnemyDead.Raise();
    world.Frames(1);
    EXPECT_FLOAT_EQ(gates.front()->transform().localPosition().x, -5.1f);
    engine::Screen::SetSize(720, 1280);
    world.Frames(1);
    const float drawnIn = gates.front()->transform().localPosition().x;
    EXPECT_GT(drawnIn, -5.1f) << "the portrait window draws the row in";
    LevelGame::GameEvents::PortalChosed.Raise();
    engine::Screen::SetSize(1280, 720);
    world.Frames(1);
    EXPECT_FLOAT_EQ(gates.front()->transform().localPosition().x, drawnIn);
    engine::Screen::SetSize(engine::Screen::DefaultWidth, engine::Screen::DefaultHeight);
}

TEST(PortalRowSpread, ARowTooLongForTheViewIsDrawnInThenShrunkAndNeverLeavesThePlatform) {
    const std::vector<float> design{-5.1f, -1.7f, 1.7f, 5.1f};
    struct Case {
        float From, To, FirstAt, Scale;
    };
    for (const Case& c : {Case{-8.0f, 8.0f, -5.1f, 1.0f},                // fits as designed
                          Case{-7.0f, 9.0f, -5.1f, 1.0f},                // fits, though off the view's middle
                          Case{-6.0f, 10.0f, -3.7f, 1.0f},               // shifted into the view, at the designed pitch
                          Case{-5.8f, 5.8f, -4.5f, 1.0f},                // drawn in, full size
                          Case{-4.0f, 4.0f, -3.1125f, 7.1f / 10.4f},     // shrunk to fill the view
                          Case{-1.0f, 1.0f, -2.4f, 0.5f}}) {             // as small as allowed, then past the view
        const auto layout = PortalRow::Spread(design, 2.6f, c.From, c.To, 7.5f, 0.3f, 0.5f);
        ASSERT_EQ(layout.Across.size(), 4u);
        EXPECT_NEAR(layout.Across.front(), c.FirstAt, 1e-4f) << c.From << ".." << c.To;
        EXPECT_NEAR(layout.Scale, c.Scale, 1e-4f) << c.From << ".." << c.To;
        for (float x : layout.Across) EXPECT_LE(std::abs(x), 7.5f);
    }
    // A view reaching far past one side of the platform still keeps the row on it.
    const auto aside = PortalRow::Spread(design, 2.6f, 0.0f, 40.0f, 7.5f, 0.3f, 0.5f);
    EXPECT_NEAR(aside.Across.back(), 7.5f, 1e-4f);
    EXPECT_TRUE(PortalRow::Spread({}, 2.6f, -1.0f, 1.0f, 7.5f, 0.3f, 0.5f).Across.empty());
}

} // namespace
