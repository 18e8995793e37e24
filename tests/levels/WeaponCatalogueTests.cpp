// The level game's weapon catalogue: the shipped asset, its lookups, its checks and the weapon pictures.
#include <set>
#include <string>

#include "content/levels/WeaponCatalogue.hpp"
#include "content/levels/WeaponPictures.hpp"
#include "engine/ui/GeneratedSprites.hpp"
#include "levels/LevelsFixture.hpp"

namespace levels_test {
namespace {

using content::levels::WeaponCatalogue;
using LevelGame::Configs::Weapons::AllWeaponTypes;
using LevelGame::Configs::Weapons::BulletsDataConfig;
using LevelGame::Configs::Weapons::WeaponDataConfig;
using LevelGame::Configs::Weapons::WeaponDataConfigs;
using LevelGame::Configs::Weapons::WeaponType;
using LevelGame::Data::GameValues;

using WeaponCatalogueTest = LevelsTest;

TEST_F(WeaponCatalogueTest, TheShippedCatalogueHoldsTenWeaponsUnlockedOneAfterAnotherOverTheFirstFortyLevels) {
    const auto& configs = WeaponCatalogue().WeaponConfigs;
    ASSERT_EQ(configs.size(), 10u);
    // Equal kinds collapse in a set, so a size of 10 proves that no kind appears twice.
    std::set<WeaponType> kinds;
    for (std::size_t i = 0; i < configs.size(); ++i) {
        const std::string number = std::to_string(i + 1);
        // Ids are the position counted from 1 and padded to three digits: i = 0 gives "001" and i
        // = 9 gives "010". Inserting an entry in the middle therefore means renumbering those
        // after it.
        EXPECT_EQ(configs[i].id, std::string(3 - number.size(), '0') + number);
        kinds.insert(configs[i].WeaponType);
        EXPECT_FALSE(configs[i].WeaponTemplate.empty());
        // The first entry has none before it to compare with. From the second on, level and cost
        // must rise strictly, so equal neighbours fail as well.
        if (i == 0) continue;
        EXPECT_GT(configs[i].unlockLevel, configs[i - 1].unlockLevel) << configs[i].id;
        EXPECT_GT(configs[i].cost, configs[i - 1].cost) << configs[i].id;
    }
    EXPECT_EQ(kinds.size(), 10u) << "every kind has its entry";
    EXPECT_EQ(configs.front().WeaponType, WeaponType::Pistol);
    EXPECT_EQ(configs.front().unlockLevel, 0);
    EXPECT_LE(configs.back().unlockLevel, 40);
}

TEST_F(WeaponCatalogueTest, EveryWeaponHasItsOwnPictureOfItsSpriteSize) {
    // Holds whole pixel buffers, so two weapons that share a picture leave fewer than 10 entries.
    std::set<std::vector<std::uint8_t>> pictures;
    for (const WeaponDataConfig& config : WeaponCatalogue().WeaponConfigs) {
        const engine::SpritePixels* pixels = engine::GeneratedSprites::Find(config.weaponImage.Name);
        ASSERT_NE(pixels, nullptr) << config.id;
        EXPECT_EQ(pixels->Width, static_cast<int>(config.weaponImage.Size.x));
        EXPECT_EQ(pixels->Height, static_cast<int>(config.weaponImage.Size.y));
        std::size_t opaque = 0;
        // A pixel takes four bytes with its alpha last, so the loop reads bytes 3, 7, 11 and so
        // on. The comparison adds 1 for each pixel with an alpha above 200, which leaves faint
        // edges out.
        for (std::size_t i = 3; i < pixels->Rgba.size(); i += 4) opaque += pixels->Rgba[i] > 200;
        // Dividing the bytes by 4 gives the pixels: a 64 by 32 picture has 8192 bytes and 2048
        // pixels, so it needs at least 164 opaque ones to pass 0.08 and at most 1433 to stay under
        // 0.7.
        const double share = static_cast<double>(opaque) / (pixels->Rgba.size() / 4);
        EXPECT_GT(share, 0.08) << config.id << " shows a weapon";
        EXPECT_LT(share, 0.7) << config.id << " is a silhouette, not a filled tile";
        pictures.insert(pixels->Rgba);
    }
    EXPECT_EQ(pictures.size(), 10u);
}

// Fills in just what the lookups are tested on. Building entries directly bypasses Load and its
// checks, so a list may hold the same kind twice.
WeaponDataConfig Entry(const char* id, WeaponType type) {
    WeaponDataConfig config;
    config.id         = id;
    config.WeaponType = type;
    return config;
}

TEST_F(WeaponCatalogueTest, LookupsReturnTheFirstEntryOfAKindOrNone) {
    WeaponDataConfigs catalogue;
    catalogue.WeaponConfigs = {Entry("001", WeaponType::Pistol), Entry("002", WeaponType::Sniper), Entry("003", WeaponType::Sniper)};
    ASSERT_NE(catalogue.GetWeaponDataConfig(WeaponType::Sniper), nullptr);
    // Two entries are snipers and the earlier one wins, so the order of the list matters.
    EXPECT_EQ(catalogue.GetWeaponDataConfig(WeaponType::Sniper)->id, "002");
    EXPECT_EQ(catalogue.GetWeaponDataConfig(WeaponType::MiniGun), nullptr);
    // An empty catalogue has no first entry to fall back on, so callers must be ready for null
    // even from this lookup.
    EXPECT_EQ(WeaponDataConfigs{}.GetWeaponDataConfigOrFirst(WeaponType::Pistol), nullptr);
}

TEST_F(WeaponCatalogueTest, AStoredWeaponWithoutAnEntryFallsBackToTheFirstWithAWarning) {
    WeaponDataConfigs catalogue;
    catalogue.WeaponConfigs = {Entry("001", WeaponType::Pistol), Entry("002", WeaponType::Sniper)};
    // 7 is a real kind without an entry in this small list, while 42 and -1 lie outside the kinds
    // 0 to 9. All three must end in the same fallback.
    for (int stored : {7, 42, -1}) {
        // Without this, the warning of an earlier round would still be in the captured log. The
        // clearing after the loop likewise lets the last check prove that a match logs nothing.
        engine::Log::ClearCaptured();
        const WeaponDataConfig* config = catalogue.GetWeaponDataConfigOrFirst(static_cast<WeaponType>(stored));
        ASSERT_NE(config, nullptr);
        EXPECT_EQ(config->id, "001") << stored;
        EXPECT_TRUE(engine::Log::Contains("[WeaponDataConfigs] The equipped weapon " + std::to_string(stored))) << stored;
    }
    engine::Log::ClearCaptured();
    EXPECT_EQ(catalogue.GetWeaponDataConfigOrFirst(WeaponType::Sniper)->id, "002");
    EXPECT_TRUE(engine::Log::Lines().empty());
}

TEST_F(WeaponCatalogueTest, EquippingFromACorruptStoredKindStoresTheFallback) {
    Put(R"({"currentEquipWeapon":42,"boughtWeapons":["001","003"]})");
    CreateProfile();
    const WeaponDataConfig* config = WeaponCatalogue().GetWeaponDataConfigOrFirst(GameValues::CurrentEquipWeapon());
    ASSERT_NE(config, nullptr);
    // Takes the whole entry, not just its kind, and so replaces the stored 42 and fills
    // CurrentEquipWeaponConfig in one step.
    GameValues::SetCurrentEquipWeapon(*config);
    EXPECT_EQ(GameValues::CurrentEquipWeapon(), WeaponType::Pistol);
    ASSERT_TRUE(GameValues::CurrentEquipWeaponConfig.has_value());
    EXPECT_EQ(GameValues::CurrentEquipWeaponConfig->id, "001");
    GameValues::SavePlayerData();
    // Pistol is stored as 0, so the saved record no longer holds the corrupt 42.
    EXPECT_NE(Stored()->find(R"("currentEquipWeapon":0)"), std::string::npos);
}

struct BadCatalogue {
    // Becomes the last part of the test's name, where gtest allows letters, digits and
    // underscores; it must also be unique within the list.
    const char* Name;
    std::string Text;
    const char* Names; // the member the error names
};

class BadCatalogueAsset : public LevelsTest, public testing::WithParamInterface<BadCatalogue> {};

// Writes one complete entry as JSON, so a case can spoil a single value and leave the rest in
// order. The picture's name is "W" plus the id: "001" gives "W001".
std::string Weapon(const std::string& id, int type, int unlock, int cost) {
    return R"({"id":")" + id + R"(","WeaponType":)" + std::to_string(type) + R"(,"WeaponTemplate":"Prefabs/W","unlockLevel":)" +
           std::to_string(unlock) + R"(,"cost":)" + std::to_string(cost) + R"(,"weaponImage":{"Name":"W)" + id +
           R"(","Width":64,"Height":32}})";
}

TEST_P(BadCatalogueAsset, IsRefusedWithTheAssetAndTheMemberNamed) {
    // The cases share this path, so each registration has to replace the text of the case before
    // it.
    engine::Resources::RegisterText("Test/Catalogue", GetParam().Text);
    try {
        WeaponDataConfigs::Load("Test/Catalogue");
        // FAIL records the failure and returns; it does not throw, so the catch below cannot
        // swallow it. An exception of another type passes the catch and fails the test too.
        FAIL() << "the catalogue was accepted";
    } catch (const std::invalid_argument& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("Asset \"Test/Catalogue\""), std::string::npos) << message;
        // The index is part of the expected text, so blaming the right member of the wrong entry
        // fails as well.
        EXPECT_NE(message.find(GetParam().Names), std::string::npos) << message;
    }
}

// Each text breaks one rule, and the expected name points at the entry that breaks it. In
// UnlockGoesBack the levels run 0, 5, 3, so entry 2 is named because 3 is below 5.
INSTANTIATE_TEST_SUITE_P(
    Assets, BadCatalogueAsset,
    testing::Values(
        BadCatalogue{"NotJson", "{\"WeaponConfigs\":[", "is not JSON"},
        BadCatalogue{"NoList", "{}", "WeaponConfigs is missing"},
        BadCatalogue{"Empty", R"({"WeaponConfigs":[]})", "WeaponConfigs is empty"},
        BadCatalogue{"UnknownKind", "{\"WeaponConfigs\":[" + Weapon("001", 10, 0, 0) + "]}", "WeaponConfigs[0].WeaponType"},
        BadCatalogue{"NegativeCost", "{\"WeaponConfigs\":[" + Weapon("001", 0, 0, 0) + "," + Weapon("002", 1, 2, -5) + "]}",
                     "WeaponConfigs[1].cost"},
        BadCatalogue{"SameId", "{\"WeaponConfigs\":[" + Weapon("001", 0, 0, 0) + "," + Weapon("001", 1, 2, 5) + "]}",
                     "WeaponConfigs[1].id"},
        BadCatalogue{"UnlockGoesBack", "{\"WeaponConfigs\":[" + Weapon("001", 0, 0, 0) + "," + Weapon("002", 1, 5, 5) + "," +
                                           Weapon("003", 2, 3, 5) + "]}",
                     "WeaponConfigs[2].unlockLevel"},
        BadCatalogue{"FirstNotFree", "{\"WeaponConfigs\":[" + Weapon("001", 0, 1, 0) + "]}", "WeaponConfigs[0].unlockLevel"},
        BadCatalogue{"NoPictureSize", R"({"WeaponConfigs":[{"id":"001","WeaponType":0,"WeaponTemplate":"P","unlockLevel":0,"cost":0,"weaponImage":{"Name":"W"}}]})",
                     "WeaponConfigs[0].weaponImage.Width"}),
    [](const testing::TestParamInfo<BadCatalogue>& info) { return std::string(info.param.Name); });

TEST_F(WeaponCatalogueTest, BulletSchemesLoadAndABadColourIsNamed) {
    EXPECT_GE(content::levels::BulletSchemes().Configs.size(), 2u);
    for (const auto& scheme : content::levels::BulletSchemes().Configs) {
        ASSERT_NE(scheme.BulletMaterial, nullptr);
        EXPECT_FALSE(scheme.Tag.empty());
    }
    // G is not a hexadecimal digit, so the colour cannot be read although it has the usual length
    // of six digits.
    engine::Resources::RegisterText("Test/Bullets", R"({"Configs":[{"Tag":"A","Color":"#GG0000","HitVFX":"","WallsHitVFX":""}]})");
    try {
        BulletsDataConfig::Load("Test/Bullets");
        FAIL() << "a bad colour was accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("Asset \"Test/Bullets\": Configs[0].Color"), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace levels_test
