/*
 * Boots the level game from its catalogue entry and follows the store link from the global
 * settings to the web address made from it. The settings are reached through a static instance, so
 * they can be read only after Boot and a few frames.
 */
#include <gtest/gtest.h>

#include "content/AssetsDir.hpp"
#include "content/GameCatalog.hpp"
#include "engine/core/OpenUrl.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "game/levels/Settings/GlobalSettings.hpp"

namespace levels_test {
namespace {

// The rate-us prompt finds the store link in the settings the level scene hands out.
TEST(StoreLinkSetting, TheLevelSceneHandsOutTheShippedStoreLink) {
    engine::Resources::SetAssetRoot(CONTENT_ASSETS_DIR);
    engine::Resources::ForgetRegisteredTexts();
    engine::World              world;
    const content::GameEntry* game = content::GameCatalog::Find("levels");
    ASSERT_NE(game, nullptr);
    game->Boot();
    world.Frames(3);

    const auto* settings = LevelGame::Settings::GlobalSettings::Instance();
    ASSERT_NE(settings, nullptr);
    // Asserted, not expected, because the next line dereferences it.
    ASSERT_NE(settings->MonetizationSettingsData(), nullptr);
    const std::string& link = settings->MonetizationSettingsData()->StoreUrl;
    EXPECT_EQ(link, "market://details?id=com.brindlepop.arena&hl=uk&gl=US");
    EXPECT_TRUE(engine::IsOpenableUrl(link));
    // The query, with its language and region, is carried over unchanged.
    EXPECT_EQ(engine::StoreWebPageUrl(link), "https://play.google.com/store/apps/details?id=com.brindlepop.arena&hl=uk&gl=US");
}

} // namespace
} // namespace levels_test
