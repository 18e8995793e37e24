#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/AssetsDir.hpp"
#include "content/GameCatalog.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/levels/UI/PopUps/WeaponItem.hpp"
#include "game/levels/UI/UiManager.hpp"
#include "levels/GameFlowFixture.hpp"

namespace levels_test {
namespace {

using LevelGame::UI::Screens::ScreenType;

struct WindowShape {
    int Width, Height;
};

class ScreenLayout : public testing::TestWithParam<WindowShape> {
protected:
    engine::World _world;
};

// Every button a screen offers lies wholly on screen, on phones and desktop windows alike, the shop's
// weapon tiles too: each of them whole, clear of the shop's other buttons and of each other, and large
// enough to read.
TEST_P(ScreenLayout, EveryButtonOfEveryScreenIsOnScreen) {
    const WindowShape shape = GetParam();
    engine::Screen::SetSize(shape.Width, shape.Height);
    engine::Resources::SetAssetRoot(CONTENT_ASSETS_DIR);
    // The win screen stores what it pays: into memory here, whatever an earlier test left the record on.
    LevelGame::Data::GameValues::Initialize(std::make_unique<level_flow_test::MemorySerialization>(""));
    content::GameCatalog::Find("levels")->Boot();
    _world.Frames(3);
    auto* screens = LevelGame::UI::UiManager::Instance()->ScreensController();
    for (ScreenType type : {ScreenType::Lobby, ScreenType::Game, ScreenType::Win, ScreenType::Fail, ScreenType::Shop, ScreenType::RateUs}) {
        screens->ActivateCertainScreen(type);
        _world.Frames(1);
        int checked = 0;
        std::vector<engine::Rect> tiles, others;
        for (const engine::Button* button : screens->ActiveScreen()->entity().GetComponentsInChildren<engine::Button>()) {
            const engine::Rect r = button->rectTransform().GetScreenRect();
            (button->GetComponent<LevelGame::UI::PopUps::WeaponItem>() ? tiles : others).push_back(r);
            const std::string  name = std::string(ScreenTypeName(type)) + "/" + button->entity().name();
            EXPECT_GE(r.x, -0.5f) << name;
            EXPECT_GE(r.y, -0.5f) << name;
            EXPECT_LE(r.x + r.width, static_cast<float>(shape.Width) + 0.5f) << name;
            EXPECT_LE(r.y + r.height, static_cast<float>(shape.Height) + 0.5f) << name;
            ++checked;
        }
        if (type != ScreenType::Game) {
            EXPECT_GT(checked, 0) << ScreenTypeName(type);
        }
        if (type != ScreenType::Shop) continue;
        EXPECT_EQ(tiles.size(), 10u);
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            // A tenth of the window's height: the price reads at a glance.
            EXPECT_GE(tiles[i].height, static_cast<float>(shape.Height) / 10.0f) << "tile " << i;
            for (std::size_t j = i + 1; j < tiles.size(); ++j) EXPECT_FALSE(tiles[i].Overlaps(tiles[j])) << "tiles " << i << ", " << j;
            for (const engine::Rect& other : others) EXPECT_FALSE(tiles[i].Overlaps(other)) << "tile " << i;
        }
    }
    engine::Screen::SetSize(engine::Screen::DefaultWidth, engine::Screen::DefaultHeight);
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenLayout,
                         testing::Values(WindowShape{1080, 1920}, WindowShape{540, 960}, WindowShape{1080, 2400},
                                         WindowShape{720, 1280}, WindowShape{1280, 720}, WindowShape{1920, 1080},
                                         WindowShape{1280, 1024}, WindowShape{1536, 2048}, WindowShape{1000, 1400}),
                         [](const testing::TestParamInfo<WindowShape>& info) {
                             return std::to_string(info.param.Width) + "x" + std::to_string(info.param.Height);
                         });

} // namespace
} // namespace levels_test
