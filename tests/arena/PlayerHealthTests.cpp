/*
 * Follows damage from the health component through death to the movement, the attack switch, the
 * held weapon and the state machine. SetUp assembles a character and a pistol by hand, with a
 * recording state machine and a fake finder, and shares the weapon through the provider. The tests
 * then deal blows and read the resulting switches, state entries and haptic pulses. Those pulse
 * counts are static, so the exact numbers hold only if counting starts from zero for the test.
 */
#include <gtest/gtest.h>

#include <typeindex>

#include "PlayerSideSupport.hpp"
#include "engine/input/Haptics.hpp"
#include "engine/physics/CharacterController.hpp"
#include "game/arena/Characters/Player/PlayerAttack.hpp"
#include "game/arena/Characters/Player/PlayerDeath.hpp"
#include "game/arena/Characters/Player/PlayerHealth.hpp"
#include "game/arena/Characters/Player/PlayerMovement.hpp"
#include "game/arena/Infrastructure/States/FailState.hpp"
#include "game/arena/Services/Abilities/ShootingRangeAbility/ShootingRangeAbilityService.hpp"
#include "game/arena/Services/Abilities/ShootingSpeedAbility/ShootingSpeedAbilityService.hpp"
#include "game/arena/Services/BehavioursProvider/BehavioursProvider.hpp"
#include "game/arena/Weapon/Pistol.hpp"
#include "game/arena/Weapon/Shooting/WeaponShooting.hpp"
#include "game/arena/Weapon/WeaponTargetDetector.hpp"

namespace {

using engine::ImpactStrength;
using engine::Vector3;

// The character's health, death and attack switch, with a weapon in its hand.
class PlayerHealthTest : public testing::Test {
protected:
    // The services are declared before the world, so they outlive the entities that were given
    // pointers to them.
    player_side::RecordingStateMachine               machine;
    Services::BehavioursProvider::BehavioursProvider provider;
    player_side::FakeFinder                          finder;
    Services::Abilities::ShootingSpeedAbility::ShootingSpeedAbilityService speedAbility;
    Services::Abilities::ShootingRangeAbility::ShootingRangeAbilityService rangeAbility;
    engine::World                                    world;
    engine::Entity&                      player = world.CreateEntity("Player");
    // These pointers are filled by SetUp and own nothing; the components belong to entities in the
    // world.
    Characters::Player::PlayerHealth*    health = nullptr;
    Characters::Player::PlayerMovement*  movement = nullptr;
    Characters::Player::PlayerAttack*    attack = nullptr;
    Characters::Player::PlayerDeath*     death = nullptr;
    Weapon::Pistol*                      weapon = nullptr;
    Weapon::Shooting::WeaponShooting*    shooting = nullptr;

    void SetUp() override {
        // The character's components are added and joined between BeginBuild and EndBuild, and the
        // death gets its services only afterwards.
        world.BeginBuild();
        movement = &player.AddComponent<Characters::Player::PlayerMovement>();
        movement->SetCharacterController(player.AddComponent<engine::CharacterController>());
        attack = &player.AddComponent<Characters::Player::PlayerAttack>();
        health = &player.AddComponent<Characters::Player::PlayerHealth>();
        health->SetHealth(100);
        death = &player.AddComponent<Characters::Player::PlayerDeath>();
        // Death is handed the three components it works with: the health it depends on and the
        // movement and attack it switches off.
        death->SetParts(*health, *movement, *attack);
        world.EndBuild();
        death->Construct(&machine, &provider);

        // The weapon is a child of the player, as it is when the weapon factory makes it.
        engine::Entity& weaponEntity = world.CreateEntity("Pistol", &player.transform());
        auto& detector = weaponEntity.AddComponent<Weapon::WeaponTargetDetector>();
        auto& shots    = weaponEntity.AddComponent<player_side::RecordingShootingType>();
        shooting       = &weaponEntity.AddComponent<Weapon::Shooting::WeaponShooting>();
        weapon         = &weaponEntity.AddComponent<Weapon::Pistol>();
        shooting->SetParts(detector, nullptr, shots);
        weapon->SetShooting(shooting);
        detector.Construct(10.0f, &finder, &rangeAbility);
        shooting->Construct(60.0f, 10.0f, 5.0f, nullptr, &speedAbility, &rangeAbility);
        // The death already holds the provider at this point, so the weapon has to be found
        // through it later, not when the death is constructed.
        provider.SetWeapon(weapon);
        // One frame runs on the finished character and weapon before a test body starts.
        world.Frames(1);
    }
};

// 100 falls to 70 and returns to 100. Both steps raise the change event, but only the damage plays
// a medium pulse.
TEST_F(PlayerHealthTest, HealthStartsFullAndIsNotClamped) {
    EXPECT_FLOAT_EQ(health->Max(), 100.0f);
    EXPECT_FLOAT_EQ(health->Current(), 100.0f);
    int changes = 0;
    health->OnHealthChanged().Subscribe([&] { ++changes; });
    health->TakeDamage(30.0f);
    health->RestoreHealth();
    EXPECT_FLOAT_EQ(health->Current(), 100.0f);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(engine::Haptics::Count(ImpactStrength::Medium), 1);
}

// 100 health and blows of 40: −20 at the end, and the death runs once, at the third blow.
TEST_F(PlayerHealthTest, TheCharacterDiesOnceAtTheThirdBlow) {
    // Five units away, inside the detector's range of 10, so the announcement makes the weapon
    // fire.
    player_side::FakeTarget& enemy = player_side::MakeTarget(world, "Enemy", Vector3(0, 0, 5));
    finder.Announce(&enemy);
    world.Frames(1);
    // Without a firing weapon, the later check that it was stopped would prove little, so the test
    // ends here if it is silent.
    ASSERT_TRUE(shooting->IsFiring());

    health->TakeDamage(40.0f);
    health->TakeDamage(40.0f);
    // Two blows leave 20 health, which is still alive.
    EXPECT_FALSE(death->IsDied());
    EXPECT_TRUE(machine.Entered.empty());
    health->TakeDamage(40.0f);
    EXPECT_FLOAT_EQ(health->Current(), -20.0f);
    EXPECT_TRUE(death->IsDied());
    EXPECT_FALSE(movement->enabled());
    EXPECT_FALSE(attack->enabled());
    EXPECT_FALSE(shooting->enabled()); // the attack switch stopped the weapon
    ASSERT_EQ(machine.Entered.size(), 1u);
    EXPECT_EQ(machine.Entered[0], std::type_index(typeid(Infrastructure::States::FailState)));
    // The killing blow plays its medium pulse too; the single heavy pulse comes on top of it with
    // the death.
    EXPECT_EQ(engine::Haptics::Count(ImpactStrength::Medium), 3);
    EXPECT_EQ(engine::Haptics::Count(ImpactStrength::Heavy), 1);
    // Taken while the weapon still exists. The reference turns false once the entity is destroyed,
    // whereas the raw weapon and shooting pointers must not be used after that frame.
    const engine::Ref<engine::Entity> weaponEntity(weapon->entity());
    world.Frames(1);
    EXPECT_FALSE(weaponEntity); // destroyed at the end of the frame

    // More blows and a restore after death run nothing again.
    health->TakeDamage(40.0f);
    health->RestoreHealth();
    // More than the full 100, so the health passes below zero a second time despite the restore.
    // Only the death's own guard keeps the state from being entered again.
    health->TakeDamage(200.0f);
    EXPECT_EQ(machine.Entered.size(), 1u);
    EXPECT_EQ(engine::Haptics::Count(ImpactStrength::Heavy), 1);
    EXPECT_FALSE(movement->enabled());
}

// The boundary case: 100 minus 100 is 0, and zero counts as dead.
TEST_F(PlayerHealthTest, ABlowThatLeavesExactlyZeroKills) {
    health->TakeDamage(100.0f);
    EXPECT_TRUE(death->IsDied());
}

// The switch works one way for the weapon: disabling the attack disables the shooting, while
// enabling it again leaves the shooting off.
TEST_F(PlayerHealthTest, SwitchingTheAttackOffStopsTheHeldWeapon) {
    attack->Disable();
    EXPECT_FALSE(shooting->enabled());
    attack->Enable();
    EXPECT_FALSE(shooting->enabled()); // nothing switches the weapon back on
}

TEST_F(PlayerHealthTest, AHapticsSwitchedOffPlaysNoPulse) {
    // The switch is static and outlives this test, so it is turned back on at the end. The check
    // between is an EXPECT, which lets that line run even when it fails.
    engine::Haptics::SetEnabled(false);
    health->TakeDamage(10.0f);
    EXPECT_EQ(engine::Haptics::TotalCount(), 0);
    engine::Haptics::SetEnabled(true);
}

} // namespace
