/*
 * Checks the level game after a real start, first inside the test process and then from outside.
 * The fixture boots the catalogue entry into its own world and runs a few frames; the tests built
 * on it then look at the screens, singletons and sound clips that the start left behind. The last
 * test uses no fixture: it launches the executable and judges it by exit code and printed output.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/AssetsDir.hpp"
#include "content/GameCatalog.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Text.hpp"
#include "game/levels/Managers/SoundClips.hpp"
#include "game/levels/Managers/SoundManager.hpp"
#include "game/levels/UI/UiManager.hpp"
#include "game/levels/Utility/CameraEffects.hpp"
#include "game/levels/Utility/Pooler.hpp"
#include "game/levels/Utility/VFXCounter.hpp"
#include "support/RunArena.hpp"

namespace levels_test {
namespace {

using LevelGame::UI::Screens::ScreenType;

class LevelScene : public testing::Test {
protected:
    // Members are constructed before the constructor body runs, so the world already exists when
    // Boot() is called.
    engine::World _world;
    LevelScene() {
        engine::Resources::SetAssetRoot(CONTENT_ASSETS_DIR);
        const content::GameEntry* game = content::GameCatalog::Find("levels");
        // Throwing is how a constructor can fail here, since GoogleTest's ASSERT macros return
        // from the function and cannot be used in one. It also keeps the null entry from being
        // dereferenced below.
        if (!game) throw std::runtime_error("the level game is not in the catalogue");
        game->Boot();
        _world.Frames(3);
    }
};

// Compares whole strings, so a label that merely contains the text does not count as a match.
bool HasText(const engine::Entity& root, const std::string& text) {
    for (const engine::Text* label : root.GetComponentsInChildren<engine::Text>(true))
        if (label->text() == text) return true;
    return false;
}

TEST_F(LevelScene, BootsIntoTheLobbyWithEveryScreenTheGameAsksFor) {
    LevelGame::UI::UiManager* ui = LevelGame::UI::UiManager::Instance();
    ASSERT_NE(ui, nullptr);
    const auto& screens = *ui->ScreensController();
    const LevelGame::UI::Screens::BaseScreen* shown = screens.ActiveScreen();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->ScreenType(), ScreenType::Lobby);
    EXPECT_TRUE(shown->Root()->isVisible());
    EXPECT_TRUE(HasText(shown->entity(), "TAP TO PLAY"));
    for (ScreenType type : {ScreenType::Game, ScreenType::Win, ScreenType::Fail, ScreenType::Shop, ScreenType::RateUs}) {
        // The visibility check runs only for screens that are in the list, so without this flag a
        // screen that was never created would pass unnoticed.
        bool found = false;
        for (const auto& screen : screens.Screens())
            if (screen->ScreenType() == type) {
                found = true;
                EXPECT_FALSE(screen->Root()->isVisible()) << ScreenTypeName(type);
            }
        EXPECT_TRUE(found) << ScreenTypeName(type);
    }
}

TEST_F(LevelScene, TheFrameManagersAreInPlace) {
    // Has to be an ASSERT, because the next line dereferences the instance.
    ASSERT_TRUE(LevelGame::Managers::SoundManager::Instance);
    EXPECT_NE(LevelGame::Managers::SoundManager::Instance->AudioSource(), nullptr);
    EXPECT_TRUE(LevelGame::Pooler::Instance);
    EXPECT_TRUE(LevelGame::VFXCounter::Instance);
    EXPECT_TRUE(LevelGame::CameraEffects::Instance);
}

TEST_F(LevelScene, EveryClipOfTheGameIsSynthesised) {
    namespace Clips = LevelGame::Managers::SoundClips;
    // Keeps the clips already checked, so that each new one is compared with those before it: ten
    // kinds make 45 pairs.
    std::vector<engine::AudioClipPtr> shots;
    for (const char* kind : {"Pistol", "Sniper", "ColorGun", "MiniGun", "FourGunWeapon", "FuturistGun", "AA12Gun", "HandMiniGun",
                             "Gungrenad", "HandGrenade"}) {
        const engine::AudioClipPtr clip = engine::AudioClips::Find(Clips::Shot(kind));
        ASSERT_NE(clip, nullptr) << kind;
        EXPECT_GT(clip->length(), 0.03f) << kind;
        int peak = 0;
        // Both signs count towards the peak. As an int the magnitude of -32768 is 32768, which
        // sixteen bits could not hold.
        for (std::int16_t sample : clip->Samples) peak = std::max(peak, std::abs(int(sample)));
        EXPECT_GT(peak, 4000) << kind << " is all but silent";
        for (const engine::AudioClipPtr& other : shots) EXPECT_NE(other->Samples, clip->Samples) << kind << " sounds like another kind";
        shots.push_back(clip);
    }
    for (std::string_view name : {Clips::Hit, Clips::HeadHit, Clips::Explosion, Clips::Spring, Clips::Blade, Clips::Coins, Clips::Click})
        EXPECT_TRUE(engine::AudioClips::Has(name)) << name;
}

// As scripts/run starts it without a display, with the demo length the README gives.
TEST(LevelGameExecutable, AHeadlessStartRunsTheSceneAndEndsCleanly) {
    // The process id in the name keeps test processes that run side by side out of each other's
    // folder.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("levels-exe-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const testsupport::Outcome outcome = testsupport::RunArena(
        {"--headless", "--autoplay", "--runs", "3", "--game", "levels", "--max-seconds", "3", "--data-dir", (dir / "data").string()},
        dir / "out.txt", true);
    // The output is already held in the outcome, so the folder can go before the checks and is
    // removed even when one of them fails.
    std::filesystem::remove_all(dir);
    EXPECT_EQ(outcome.ExitCode, 0) << outcome.Output;
    EXPECT_EQ(outcome.Output.find("Error"), std::string::npos) << outcome.Output;
    // 180 frames over the 3 seconds asked for is 60 frames a second, so a start that ends early
    // fails here even with exit code 0.
    EXPECT_NE(outcome.Output.find("Stopped after 180 frames"), std::string::npos) << outcome.Output;
}

} // namespace
} // namespace levels_test
