/*
 * Builds the player and its weapons through the real factories and checks how the results are
 * wired together. The fixture inherits the services, loads the weapon records and places a turned
 * start point; a test then calls Player() and, where it needs one, asks the weapon factory for a
 * weapon. Both factories report through the shared provider, which the tests read to find the
 * player, its camera and its weapon. The order matters, because asking for a weapon before a
 * player exists throws.
 */
#include "content/AssetsDir.hpp"
#include <gtest/gtest.h>

#include <cmath>
#include <typeindex>

#include "PlayerServices.hpp"
#include "engine/core/Resources.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/Camera.hpp"
#include "game/arena/Characters/Player/PlayerDeath.hpp"
#include "game/arena/Characters/Player/PlayerHealth.hpp"
#include "game/arena/Characters/Player/PlayerMovement.hpp"
#include "game/arena/Data/PlayerProgress.hpp"
#include "game/arena/Weapon/FourBarrelShotgun.hpp"
#include "game/arena/Weapon/Pistol.hpp"
#include "game/arena/Weapon/Rifle.hpp"
#include "game/arena/Weapon/SelfLoadingShotgun.hpp"
#include "game/arena/Weapon/Shooting/DefaultShootingType.hpp"
#include "game/arena/Weapon/Shooting/FourBarrelShotgunShootingType.hpp"
#include "game/arena/Weapon/Shooting/WeaponShooting.hpp"
#include "game/arena/Weapon/WeaponTargetDetector.hpp"

namespace {

using engine::Vector3;
using StaticData::Weapon::WeaponTypeId;

// The two factories with the game's templates and weapon records; the finder is a fake.
class PlayerFactoryTest : public testing::Test, protected player_side::PlayerServices {
protected:
    // The services are a base class, so they are built before the world and destroyed after it.
    // Entities that hold pointers to them are gone first.
    engine::World   world;
    // Bound to an entity inside the world, so it has to be declared after it.
    engine::Entity& point = world.CreateEntity("PlayerInitialPoint");

    // The 70 degree turn gives the start point a rotation that a player copying it would visibly
    // inherit. The asset root is set before LoadWeapons loads the records.
    void SetUp() override {
        engine::Resources::SetAssetRoot(CONTENT_ASSETS_DIR);
        LoadWeapons(bullets);
        point.transform().SetPosition(Vector3(3, 0, -2));
        point.transform().SetEulerAngles(Vector3(0, 70, 0));
    }

    // The factory's result is picked up from the provider, not from the call. A second call in one
    // test would create a second player, so call it once and keep the reference.
    engine::Entity& Player() {
        gameFactory.CreatePlayer(point.transform());
        return provider.PlayerTransform()->entity();
    }
};

// The listener is added before the player is made, otherwise the announcement would be missed. The
// position comes from the point, but its 70 degree yaw must not.
TEST_F(PlayerFactoryTest, ThePlayerStandsAtThePointUnturnedAndIsAnnouncedWithItsCamera) {
    int announcedPlayers = 0;
    provider.OnPlayerTransformInitialized().Subscribe([&](engine::Transform*) { ++announcedPlayers; });
    engine::Entity& player = Player();
    EXPECT_EQ(announcedPlayers, 1);
    EXPECT_EQ(player.transform().position(), Vector3(3, 0, -2));
    EXPECT_EQ(player.transform().rotation(), engine::Quaternion::identity);
    EXPECT_EQ(player.transform().parent(), nullptr);
    ASSERT_NE(provider.MainCamera(), nullptr);
    EXPECT_TRUE(provider.MainCamera()->transform().IsChildOf(player.transform()));
    // Only a lower bound, so the template's exact health is not fixed here.
    EXPECT_GT(player.GetComponent<Characters::Player::PlayerHealth>()->Max(), 10.0f);
}

// The wiring is proved by behaviour: one simulated second of walking and turning, then a death
// that has to reach the state machine.
TEST_F(PlayerFactoryTest, TheCreatedPlayerIsWiredToTheFinderTheInputAndTheStateMachine) {
    engine::Entity& floor = world.CreateEntity("Floor");
    // A box one unit thick centred at y = -0.5 has its top at y = 0, the height of the start
    // point.
    floor.transform().SetPosition(Vector3(0, -0.5f, 0));
    floor.AddComponent<engine::BoxCollider>().SetSize(Vector3(60, 1, 60));
    engine::Entity& player = Player();
    // Ten units along +x from the start point at the same z, so walking along x does not change
    // the direction to it.
    player_side::FakeTarget& target = player_side::MakeTarget(world, "Enemy", Vector3(13, 0, -2));
    finder.Announce(&target);
    input.Axis = Vector3(1, 0, 0);
    world.Seconds(1.0f);
    EXPECT_GT(player.transform().position().x, 4.0f);                             // walked
    EXPECT_NEAR(player.transform().position().y, 0.0f, 0.1f);                      // on the floor
    EXPECT_NEAR(Vector3::Angle(player.transform().forward(), Vector3::right), 0.0f, 2.0f); // turned
    // Large enough to kill in one blow whatever health the template sets.
    player.GetComponent<Characters::Player::PlayerHealth>()->TakeDamage(1e6f);
    ASSERT_EQ(machine.Entered.size(), 1u);
    EXPECT_EQ(machine.Entered[0], std::type_index(typeid(Infrastructure::States::FailState)));
}

// Player() is left out on purpose: the weapon factory exists after SetUp but has no player to arm.
TEST_F(PlayerFactoryTest, AWeaponIsAskedForOnlyOnceThereIsAPlayer) {
    EXPECT_THROW(weaponFactory->CreateWeapon(WeaponTypeId::Pistol), std::logic_error);
}

TEST_F(PlayerFactoryTest, EachKindComesFromItsTemplateInThePlayersHand) {
    engine::Entity& player = Player();
    bullets.WarmUpPool();
    // One row per weapon kind. The lambdas capture nothing, so they convert to plain function
    // pointers, and each cast checks the concrete class.
    struct Case {
        WeaponTypeId Kind;
        bool (*IsKind)(const Weapon::WeaponBase*);
        std::size_t Pellets;
    };
    const Case cases[] = {
        {WeaponTypeId::Pistol, [](const Weapon::WeaponBase* w) { return dynamic_cast<const Weapon::Pistol*>(w) != nullptr; }, 1},
        {WeaponTypeId::FourBarrelShotgun,
         [](const Weapon::WeaponBase* w) { return dynamic_cast<const Weapon::FourBarrelShotgun*>(w) != nullptr; }, 4},
        {WeaponTypeId::Rifle, [](const Weapon::WeaponBase* w) { return dynamic_cast<const Weapon::Rifle*>(w) != nullptr; }, 1},
        {WeaponTypeId::SelfLoadingShotgun,
         [](const Weapon::WeaponBase* w) { return dynamic_cast<const Weapon::SelfLoadingShotgun*>(w) != nullptr; }, 3},
    };
    for (const Case& c : cases) {
        std::vector<Weapon::WeaponBase*> announced;
        // The list is new for each round and captured by reference, so the listener has to be
        // removed before the round ends. Left in place, it would write to a dead vector on the
        // next weapon.
        const auto id = provider.OnWeaponInitialized().Subscribe([&](Weapon::WeaponBase* w) { announced.push_back(w); });
        engine::Entity* weapon = weaponFactory->CreateWeapon(c.Kind);
        provider.OnWeaponInitialized().Unsubscribe(id);
        ASSERT_NE(weapon, nullptr);
        const auto* base = weapon->GetComponent<Weapon::WeaponBase>();
        EXPECT_TRUE(c.IsKind(base)) << static_cast<int>(c.Kind);
        // Comparing whole lists checks two things at once: there was exactly one announcement, and
        // it carried this very component.
        EXPECT_EQ(announced, (std::vector<Weapon::WeaponBase*>{const_cast<Weapon::WeaponBase*>(base)}));
        EXPECT_EQ(provider.Weapon(), base);
        EXPECT_EQ(weapon->transform().parent(), &player.transform());
        const auto& stats = staticData.ForWeapon(c.Kind).Stats;
        EXPECT_FLOAT_EQ(weapon->GetComponent<Weapon::WeaponTargetDetector>()->CurrentRange(), stats.Range);
        auto* shooting = weapon->GetComponent<Weapon::Shooting::WeaponShooting>();
        // The rate is in shots per minute: a rate of 120 gives an interval of 0.5 seconds.
        EXPECT_NEAR(shooting->ShotInterval(), 60.0f / stats.FireRate, 1e-5f);
        EXPECT_FLOAT_EQ(shooting->ShootingType()->Damage, stats.Damage);
        // One bullet per shot for the single-muzzle kinds, one per shoot point for the shotguns.
        const auto* pellets = dynamic_cast<const Weapon::Shooting::FourBarrelShotgunShootingType*>(shooting->ShootingType());
        // A null cast means another shooting type and counts as one bullet. The self-loading
        // shotgun shares the four-barrel shooting type but has three shoot points.
        EXPECT_EQ(pellets ? pellets->ShootPoints().size() : 1u, c.Pellets);
        // The frame lets the destruction take effect before the next kind is made.
        world.Destroy(*weapon);
        world.Frames(1);
    }
}

// Each level adds 20 percent of the damage reached so far. With a base of 10, two levels give 12
// and then 14.4, not the 14 that adding both to the base would give.
TEST_F(PlayerFactoryTest, TheWeaponsDamageCompoundsTheBoughtUpgradesForTheWholeRun) {
    Player();
    Data::PlayerProgress progress;
    progress.DamageUpgradeLevel = 2;
    // The level is loaded before the weapon is made, and the weapon is then expected to carry the
    // raised damage.
    damage.LoadProgress(progress);
    engine::Entity* weapon = weaponFactory->CreateWeapon(WeaponTypeId::Rifle);
    const float base = staticData.ForWeapon(WeaponTypeId::Rifle).Stats.Damage;
    const float expected = base + base / 100.0f * 20.0f + (base + base / 100.0f * 20.0f) / 100.0f * 20.0f;
    auto* shooting = weapon->GetComponent<Weapon::Shooting::WeaponShooting>();
    // The expected value is rounded to four decimals; the tolerance of 0.001 is wider than that
    // rounding.
    EXPECT_NEAR(shooting->ShootingType()->Damage, std::round(expected * 1e4f) / 1e4f, 1e-3f);
    EXPECT_NEAR(shooting->ShootingType()->Damage, base * 1.2f * 1.2f, 1e-3f);
}

// The upgrades come after the weapon is made, so values fixed at creation would fail here. The
// detector and the shooting are checked separately because each reports its own range.
TEST_F(PlayerFactoryTest, FireRateAndRangeFollowTheRunsAbilitiesLive) {
    Player();
    engine::Entity* weapon = weaponFactory->CreateWeapon(WeaponTypeId::Pistol);
    const auto& stats = staticData.ForWeapon(WeaponTypeId::Pistol).Stats;
    rangeAbility.UpgradeToNextLevel();
    speedAbility.UpgradeToNextLevel();
    EXPECT_FLOAT_EQ(weapon->GetComponent<Weapon::WeaponTargetDetector>()->CurrentRange(), rangeAbility.GetUpgradedRange(stats.Range));
    auto* shooting = weapon->GetComponent<Weapon::Shooting::WeaponShooting>();
    EXPECT_FLOAT_EQ(shooting->CurrentRange(), rangeAbility.GetUpgradedRange(stats.Range));
    EXPECT_NEAR(shooting->ShotInterval(), 60.0f / speedAbility.GetUpgradedFireRate(stats.FireRate), 1e-5f);
}

} // namespace
