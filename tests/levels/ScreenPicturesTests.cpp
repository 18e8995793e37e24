// Pictures of every level-game screen at a phone and a desktop window shape, for looking at.
// Drawn: skipped without a display; LEVEL_SCREENSHOTS_DIR names the folder the PNGs go to.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/AssetsDir.hpp"
#include "content/GameCatalog.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/ImageFile.hpp"
#include "engine/platform/SdlPlatform.hpp"
#include "content/levels/WeaponCatalogue.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "game/levels/Data/EarlyObjectCreator.hpp"
#include "game/levels/Data/GameValues.hpp"
#include "game/levels/UI/PopUps/WeaponItem.hpp"
#include "game/levels/UI/Screens/ShopScreen.hpp"
#include "game/levels/UI/Screens/WinScreen.hpp"
#include "game/levels/UI/SettingsPanel.hpp"
#include "game/levels/UI/StarButton.hpp"
#include "game/levels/UI/UiManager.hpp"
#include <unistd.h>

namespace levels_test {
namespace {

using LevelGame::UI::Screens::ScreenType;

struct Shape {
    int Width, Height;
};

// Takes its window shape as the test parameter, so each shape is a run of its own with a new world
// and platform.
class ScreenPictures : public testing::TestWithParam<Shape> {};

TEST_P(ScreenPictures, EveryScreenDrawsOverTheScene) {
    // Checked before the platform is built, as that opens a window.
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "drawn: run under xvfb-run";
    const Shape shape = GetParam();
    engine::World world;
    engine::SdlPlatformOptions options;
    options.Hidden = true, options.FixedStep = true, options.Audio = false;
    options.Width = shape.Width, options.Height = shape.Height;
    engine::SdlPlatform platform(options);
    engine::Resources::SetAssetRoot(CONTENT_ASSETS_DIR);
    // The process id keeps two runs at the same time out of each other's record. Both shapes of
    // one run get the same path, so the removal at the end is what gives the second shape an empty
    // folder.
    const std::filesystem::path data = std::filesystem::temp_directory_path() / ("level-pictures-" + std::to_string(::getpid()));
    engine::KeyValueStore::OpenDefault(data);
    LevelGame::Data::EarlyObjectCreator::CreatePlayerProfile();
    world.Frames(1);
    // 180 covers the second weapon's price of 120, and four levels up pass its unlock level of 3,
    // so the shop picture has a tile that can be bought. All of this is set before Boot, so the
    // screens are built over it.
    LevelGame::Data::GameValues::AddCurrency(180);
    for (int i = 0; i < 4; ++i) LevelGame::Data::GameValues::IncreaseLevel();
    LevelGame::Data::GameValues::SetCurrentEquipWeapon(content::levels::WeaponCatalogue().WeaponConfigs.front());
    content::GameCatalog::Find("levels")->Boot();
    // Draw goes in as a callback, so it runs inside the world's frame and not after it.
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            platform.PollEvents(world);
            world.Frame(platform.NextFrameStep(), [&] { platform.Draw(world); });
        }
    };
    frames(3);
    auto* screens = LevelGame::UI::UiManager::Instance()->ScreensController();
    const char* dir = std::getenv("LEVEL_SCREENSHOTS_DIR");
    for (ScreenType type : {ScreenType::Lobby, ScreenType::Game, ScreenType::Win, ScreenType::Fail, ScreenType::Shop, ScreenType::RateUs}) {
        // Both amounts are set before the activation below, because a screen builds its texts in
        // Show. The win screen is not the active one yet, so it is looked up among all screens by
        // its class.
        if (type == ScreenType::Win) { // a level worth 50 with two head shots
            for (const auto& screen : screens->Screens())
                if (auto* win = dynamic_cast<LevelGame::UI::Screens::WinScreen*>(screen.Get())) win->SetLevelReward(50);
            LevelGame::Data::GameValues::HedshootCurrency = 10;
        }
        screens->ActivateCertainScreen(type);
        frames(40);
        // The states set from here on come after the 40 frames, and the picture is taken with no
        // further frames in between.
        if (type == ScreenType::Shop) { // a weapon for sale selected
            auto* shop = dynamic_cast<LevelGame::UI::Screens::ShopScreen*>(screens->ActiveScreen());
            ASSERT_NE(shop, nullptr);
            shop->Weapons()[1]->OnSelectWeaponItem();
        }
        // The index counts from zero, so 3 is the fourth star.
        if (type == ScreenType::RateUs) // four stars lit
            screens->ActiveScreen()->entity().GetComponentsInChildren<LevelGame::UI::StarButton>()[3]->OnClickStarButton();
        if (type == ScreenType::Lobby) {
            auto* settings = screens->ActiveScreen()->GetComponent<LevelGame::UI::SettingsPanel>();
            settings->OnSettingsButtonClick();
            settings->OnSoundButtonClick();
        }
        const engine::ImagePixels image = platform.RenderFrame(world);
        // The taps above must not have led to another screen, or the picture would carry the wrong
        // name.
        EXPECT_EQ(screens->ActiveScreen()->ScreenType(), type);
        // Without the folder the frames are still rendered and checked, only not written. A file
        // is named by screen and shape, such as Shop-540x960.png.
        if (dir)
            engine::ImageFile::WritePng(std::filesystem::path(dir) / (std::string(ScreenTypeName(type)) + "-" + std::to_string(shape.Width) + "x" +
                                                               std::to_string(shape.Height) + ".png"),
                                        image);
    }
    // Closed first, so that the store no longer uses the folder when it is deleted.
    engine::KeyValueStore::CloseDefault();
    std::filesystem::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenPictures, testing::Values(Shape{540, 960}, Shape{1280, 720}),
                         [](const testing::TestParamInfo<Shape>& info) {
                             // Gives case names such as 540x960; GoogleTest takes only letters,
                             // digits and underscores here.
                             return std::to_string(info.param.Width) + "x" + std::to_string(info.param.Height);
                         });

} // namespace
} // namespace levels_test
