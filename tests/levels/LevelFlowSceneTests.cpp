/*
 * Starts the whole game through its catalog entry and looks at the scene that results. Two tests
 * boot, let two frames run and then read the GameManager and UiManager instances; the third
 * expects Boot itself to throw.
 */
#include <gtest/gtest.h>

#include "content/GameCatalog.hpp"
#include "game/levels/UI/UiManager.hpp"
#include "levels/GameFlowFixture.hpp"

namespace level_flow_test {
namespace {

using LevelGame::Managers::GameManager;
using LevelGame::UI::Screens::ScreenType;

class LevelFlowScene : public GameFlowTest {
protected:
    void Boot() {
        const content::GameEntry* game = content::GameCatalog::Find("levels");
        ASSERT_NE(game, nullptr);
        game->Boot();
    }
};

TEST_F(LevelFlowScene, TheSceneBuildsTheStoredLevelAndReportsItsStart) {
    // Listens before Boot, so a start record raised during the boot or the first frames is not
    // missed.
    StartReports reports;
    Boot();
    World().Frames(2);
    GameManager* manager = GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->LevelConfig().LevelTemplate, "Levels/Default/Level_01");
    ASSERT_NE(manager->PlatformsManager(), nullptr);
    EXPECT_FALSE(manager->WeaponDataConfigs.WeaponConfigs.empty());
    ASSERT_EQ(reports.Reports.size(), 1u);
    EXPECT_EQ(reports.Reports[0].LevelWorld(), "N");
}

TEST_F(LevelFlowScene, TapToPlayShowsTheGameScreen) {
    Boot();
    World().Frames(2);
    // Called directly in place of the player's tap.
    GameManager::Instance()->StartGame();
    const auto* shown = LevelGame::UI::UiManager::Instance()->ScreensController()->ActiveScreen();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->ScreenType(), ScreenType::Game);
}

TEST_F(LevelFlowScene, ABrokenShippedLevelStopsTheGameAtStartNamingIt) {
    // The registered text takes the place of the shipped asset of that name. Play starts with
    // Level_01, so an error about Level_03 shows that Boot checks levels beyond the first one.
    engine::Resources::RegisterText("Levels/Default/Level_03", R"({"LevelReward": 10, "Platforms": [{"Position": [0, 0, 0], "Path": []}]})");
    try {
        Boot();
        FAIL() << "the scene started with a broken level";
    } catch (const content::levels::LevelConfigError& error) {
        EXPECT_NE(std::string(error.what()).find("\"Levels/Default/Level_03\": platform 0 has no path"), std::string::npos)
            << error.what();
    }
}

} // namespace
} // namespace level_flow_test
