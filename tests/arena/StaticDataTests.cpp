// The shipped configuration and its lookups.
#include "tests/arena/ArenaFixture.hpp"

#include "game/arena/Services/StaticData/StaticDataService.hpp"

namespace arena_test {
namespace {

using Services::StaticData::StaticDataService;
using StaticData::Weapon::WeaponTypeId;
using Services::Windows::WindowId;

class StaticDataTest : public ArenaTest {
protected:
    // The tests call Load themselves, so a text registered beforehand is part of what gets read.
    StaticDataService _service;
};

TEST_F(StaticDataTest, ShippedConfigurationHasEveryWeaponAndWindowWithUsableValues) {
    _service.Load();
    for (int id = 0; id < 4; ++id) {
        const auto& weapon = _service.ForWeapon(static_cast<WeaponTypeId>(id));
        SCOPED_TRACE(weapon.Template);
        EXPECT_EQ(static_cast<int>(weapon.WeaponTypeId), id);
        EXPECT_GT(weapon.Stats.FireRate, 0.0f);
        EXPECT_GT(weapon.Stats.Damage, 0.0f);
        EXPECT_GT(weapon.Stats.Range, 0.0f);
        EXPECT_FALSE(weapon.UIContainer.empty());
        EXPECT_FALSE(weapon.UnlockingProgressBarTemplate.empty());
        // Compares two truths: weapon 0 must need no losses, and weapons 1 to 3 must need some.
        EXPECT_EQ(weapon.NeededCountOfLoses == 0, id == 0) << "only the pistol is free";
    }
    for (int id = 0; id < 5; ++id) EXPECT_FALSE(_service.ForWindow(static_cast<WindowId>(id)).Template.empty());
    const auto& spawner = _service.ForGroupsSpawner().SpawnerConfig;
    EXPECT_LE(spawner.MinRadius, spawner.MaxRadius);
    EXPECT_GT(spawner.AngleLimit, 0.0f);
}

TEST_F(StaticDataTest, MissingKeysFailNamingTheKey) {
    _service.Load();
    try {
        // The shipped weapons checked above have ids 0 to 3; for 7 the message gives the plain
        // number.
        _service.ForWeapon(static_cast<WeaponTypeId>(7));
        FAIL();
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "Weapon with 7 key not found");
    }
    // The registered text replaces the shipped window data, and loading again must drop the
    // windows read before: just id 1 is left, so the popup is not found.
    engine::Resources::RegisterText("StaticData/UI/WindowStaticData", R"({"Configs":[{"WindowId":1,"Template":"T"}]})");
    _service.Load();
    try {
        _service.ForWindow(WindowId::ChooseAbilityPopup);
        FAIL();
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "Window with ChooseAbilityPopup key not found");
    }
}

TEST_F(StaticDataTest, DuplicateKeysAreRefused) {
    engine::Resources::RegisterText("StaticData/UI/WindowStaticData",
                                    R"({"Configs":[{"WindowId":2,"Template":"A"},{"WindowId":2,"Template":"B"}]})");
    EXPECT_THROW(_service.Load(), std::invalid_argument);
    // Removes the duplicate windows first, so that the second failure can come just from the
    // weapons. RifleAgain repeats id 2 under a new path, which shows that keys are compared across
    // assets.
    engine::Resources::ForgetRegisteredTexts();
    engine::Resources::RegisterText("StaticData/Weapons/RifleAgain", R"({"WeaponTypeId":2})");
    try {
        _service.Load();
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("Weapon with Rifle key occurs twice"), std::string::npos);
    }
}

TEST_F(StaticDataTest, AnUnreadableAssetNamesItsPath) {
    // MaxRadius holds a word where a number is expected. The path has to be in the error, since
    // the value alone would not tell which asset is broken.
    engine::Resources::RegisterText("StaticData/Groups/SpawnerData", R"({"SpawnerConfig":{"MaxRadius":"far"}})");
    try {
        _service.Load();
        FAIL();
    } catch (const engine::JsonError& error) {
        EXPECT_NE(std::string(error.what()).find("StaticData/Groups/SpawnerData"), std::string::npos);
    }
}

} // namespace
} // namespace arena_test
