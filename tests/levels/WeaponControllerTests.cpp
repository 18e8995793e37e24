/*
 * Drives the weapon controller with scripted touches in a world stepped by hand, and judges the
 * outcome mostly by how many bullets are out of the pool. A touch is scheduled for a coming frame
 * and does nothing until frames are run, so the usual order is equip, tap, step, count. Game
 * events are raised directly to close and reopen shooting between taps. The later suites leave the
 * small test weapons for shipped content: one boots the registered game and shoots an enemy, the
 * other follows the held weapon's animator.
 */
#include "levels/WeaponFixture.hpp"

#include "engine/physics/Layers.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/levels/Weapons/MiniGun.hpp"
#include "game/levels/Weapons/Pistol.hpp"
#include "game/levels/Weapons/Sniper.hpp"

namespace levels_test {
namespace {

using LevelGame::GameEvents;
using LevelGame::Configs::Weapons::WeaponType;
using LevelGame::Weapons::Pistol;

class WeaponControllerTest : public WeaponsTest {
protected:
    // A button-sized image in the middle of the screen.
    void ButtonInTheMiddle() {
        _world->BeginBuild();
        engine::Entity& canvas = _world->CreateEntity("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::Entity& button = _world->CreateEntity("Button", &canvas.transform());
        auto&           rect   = button.AddComponent<engine::RectTransform>();
        // With both anchors at the centre, the size delta is the button's whole size: 300 by 300
        // around (270, 480). With one canvas unit to a pixel that spans x 120 to 420, so a touch
        // at (40, 60) lies outside it.
        rect.SetAnchors(engine::Vector2(0.5f, 0.5f), engine::Vector2(0.5f, 0.5f));
        rect.SetSizeDelta(engine::Vector2(300, 300));
        // The image alone has to stop the touch; no click handler is attached.
        button.AddComponent<engine::Image>();
        _world->EndBuild();
    }
};

TEST_F(WeaponControllerTest, ATapFiresOneBulletAndAHeldFingerFiresNoMore) {
    Equip<Pistol>(WeaponType::Pistol);
    // The finger stays down for 40 of the 45 frames run, so a weapon that repeats while held would
    // show more than one bullet here.
    Tap(Next(), Centre(), 40);
    _world->Frames(45);
    EXPECT_EQ(ActiveBullets(), 1);
    Tap(Next());
    _world->Frames(3);
    // The count includes the first bullet, which must still be in flight about 48 frames after its
    // shot.
    EXPECT_EQ(ActiveBullets(), 2);
}

TEST_F(WeaponControllerTest, ASecondTapInsideTheReloadTimeFiresNothing) {
    auto& pistol      = Equip<Pistol>(WeaponType::Pistol);
    // At 60 frames a second 0.1 s is six frames. The second tap comes three frames after the first
    // and is refused; the third comes eight frames after it, about 0.13 s, and fires.
    pistol.reloadTime = 0.1f;
    // Both taps are counted from one stored frame number and scheduled before the world moves,
    // which fixes the gap between them.
    const auto first  = Next();
    Tap(first);
    Tap(first + 3); // 0.05 s later
    _world->Frames(8);
    EXPECT_EQ(ActiveBullets(), 1);
    Tap(Next());
    _world->Frames(2);
    EXPECT_EQ(ActiveBullets(), 2);
}

TEST_F(WeaponControllerTest, TheBulletLeavesTheMuzzleTowardsThePointUnderTheFinger) {
    auto& pistol = Equip<Pistol>(WeaponType::Pistol);
    // A point well off the centre (270, 480), so a bullet that simply flew straight ahead would
    // fail the checks below.
    const engine::Vector2 at(400.0f, 700.0f);
    Tap(Next(), at);
    _world->Frames(3);
    // The z given to ScreenToWorldPoint is a depth in front of the camera, so the aim is the point
    // `distance` deep under the finger.
    const engine::Vector3 aim = engine::Camera::main()->ScreenToWorldPoint(engine::Vector3(at.x, at.y, pistol.distance));
    const engine::Vector3 from = pistol.ShootPoint()->transform().position();
    auto* bullet = PoolCopies().front();
    // The dot product of two unit vectors is the cosine of the angle between them; above 0.999
    // means within about 2.6 degrees. The bullet is measured from the muzzle, the weapon's own
    // turn from its root, since the two start at different places.
    EXPECT_GT(engine::Vector3::Dot(bullet->rb->velocity().normalized(), (aim - from).normalized()), 0.999f);
    EXPECT_GT(engine::Vector3::Dot(pistol.transform().forward(), (aim - pistol.transform().position()).normalized()), 0.999f);
}

// The muzzle sits below and to the right of the eye, as the runner's does: a close enemy on the left,
// touched where it shows, lies off the line from the muzzle to the point `distance` deep under the finger.
// Aiming through what the finger touches hits it, at the pace of a shot at that depth.
TEST_F(WeaponControllerTest, ATouchOnACloseEnemyAimsThroughItAtTheUsualPace) {
    constexpr int EnemyLayer = 20;
    for (const bool throughTouch : {false, true}) {
        SCOPED_TRACE(throughTouch ? "aimed through the touch" : "aimed at the depth only");
        // The framework has already run SetUp once, so each pass tears that world down first and
        // starts with a fresh pool, controller and enemy at full health.
        TearDown();
        SetUp();
        auto& pistol     = Equip<Pistol>(WeaponType::Pistol);
        pistol.distance  = 15.0f;
        // An empty mask lets the touch find nothing, which leaves the aim at `distance`.
        pistol.aimLayers = throughTouch ? engine::LayerMask::Of(EnemyLayer) : 0;
        _controller->transform().SetPosition(engine::Vector3(0.8f, -0.8f, 1.0f));
        // With the eye at the origin, the point 15 deep under the finger is (-1.6, -0.2, 4) times
        // 3.75, or (-6, -0.75, 15). A line there from the muzzle, near (0.7, -0.8, 1.5), crosses z
        // = 4 at roughly x = -0.6, while the enemy's box spans x from -2.1 to -1.1: a miss unless
        // the aim goes through the touched point.
        auto& enemy = MakeEnemy(engine::Vector3(-1.6f, -0.2f, 4.0f));
        // The collider sits on the child part, not on the enemy's root, so it is the child's layer
        // that the aim mask has to match.
        for (engine::Transform* part : enemy.transform().children()) part->entity().SetLayer(EnemyLayer);
        _world->Frames(1);
        const engine::Vector3 seen = engine::Camera::main()->WorldToScreenPoint(enemy.transform().position());
        const engine::Vector2 at(seen.x, seen.y);
        Tap(Next(), at);
        _world->Frames(30);
        // MakeEnemy gives 10 health by default. Comparing with the flag checks both ways: a hit
        // when aimed through the touch and a miss when aimed at the depth.
        EXPECT_EQ(enemy.health < 10.0f, throughTouch);
        const engine::Vector3 from = pistol.ShootPoint()->transform().position();
        const engine::Vector3 deep = engine::Camera::main()->ScreenToWorldPoint(engine::Vector3(at.x, at.y, pistol.distance));
        // The bullet's push is the aim's offset from the muzzle times bulletSpeed: no slower than at the depth.
        const float pace = pistol.Direction().magnitude() / (deep - from).magnitude();
        // A ratio of 1 is the push of a shot at full depth; the 0.99 leaves room for rounding.
        // Using the nearer touched point as it stands would shorten the offset and slow the
        // bullet.
        EXPECT_GE(pace, 0.99f);
        EXPECT_LT(pace, 1.5f);
    }

    // Nothing of those layers under the finger: the aim lies `distance` deep, as before.
    _world->Frames(30);
    // This is the weapon of the second pass, so its aim mask is still set. The touch lies right of
    // the centre while the enemy stands to the left.
    auto&                 pistol = *_controller->EquippedWeapon()->GetComponent<Pistol>();
    const engine::Vector2 sky(470.0f, 150.0f);
    Tap(Next(), sky);
    _world->Frames(2);
    const engine::Vector3 skyAim = engine::Camera::main()->ScreenToWorldPoint(engine::Vector3(sky.x, sky.y, pistol.distance));
    EXPECT_GT(engine::Vector3::Dot(pistol.transform().forward(), (skyAim - pistol.transform().position()).normalized()), 0.999f);
}

TEST_F(WeaponControllerTest, TheGateClosesWithTheLevelsEndsAndOpensForPortals) {
    Equip<Pistol>(WeaponType::Pistol);
    Tap(Next());
    _world->Frames(10);
    ASSERT_EQ(ActiveBullets(), 1); // the first tap armed shooting
    const struct {
        const char*            Event;
        engine::Event<>*       Closing;
    } cases[] = {{"AllEnemyDead", &GameEvents::AllEnemyDead}, {"Win", &GameEvents::Win}, {"Fail", &GameEvents::Fail}};
    // The number of bullets expected so far: a tap after a closing event must leave it alone, and
    // the tap after ActivatePortals adds one. The three cases take it from 1 to 4, so earlier
    // bullets have to stay out through the whole loop.
    int fired = 1;
    for (const auto& c : cases) {
        (*c.Closing)();
        Tap(Next());
        _world->Frames(10);
        EXPECT_EQ(ActiveBullets(), fired) << c.Event;
        // Besides being checked itself, this reopens shooting for the next case, whose closing
        // event would otherwise have nothing to close.
        GameEvents::ActivatePortals(); // while portals are offered, taps fire again
        Tap(Next());
        _world->Frames(10);
        EXPECT_EQ(ActiveBullets(), ++fired) << c.Event;
    }
}

TEST_F(WeaponControllerTest, TheFirstTapAfterAFailedLevelIsReloadedFires) {
    Equip<Pistol>(WeaponType::Pistol);
    Tap(Next());
    _world->Frames(10);
    GameEvents::Fail();
    GameEvents::GameIsLoaded();
    Tap(Next()); // within the five ends of frames: the lobby's tap that loaded the level is no shot
    _world->Frames(10);
    // Still the bullet from before the failure: the tap right after loading added none. The ten
    // frames just run also carry the test past the waiting time, so the next tap counts.
    EXPECT_EQ(ActiveBullets(), 1);
    EXPECT_TRUE(engine::Log::Contains("GameIsLoaded event"));
    Tap(Next());
    _world->Frames(10);
    EXPECT_EQ(ActiveBullets(), 2);
}

TEST_F(WeaponControllerTest, ATapOnAButtonFiresNothing) {
    Equip<Pistol>(WeaponType::Pistol);
    ButtonInTheMiddle();
    Tap(Next());
    _world->Frames(10);
    EXPECT_EQ(ActiveBullets(), 0);
    // The button is still there, so it is the place of the touch that decides, not the mere
    // presence of a button.
    Tap(Next(), engine::Vector2(40.0f, 60.0f)); // off the button
    _world->Frames(10);
    EXPECT_EQ(ActiveBullets(), 1);
}

TEST_F(WeaponControllerTest, AHoldThatStartsOnAButtonNeverFiresEvenOffIt) {
    Equip<LevelGame::Weapons::MiniGun>(WeaponType::MiniGun);
    ButtonInTheMiddle();
    // The finger starts on the button and ends off it after 30 frames. A check made afresh on each
    // frame would let the repeating weapon fire once the finger had left the button.
    engine::ScriptedInput::Current().Drag(Next(), 0, Centre(), engine::Vector2(40.0f, 60.0f), 30);
    _world->Frames(40);
    EXPECT_EQ(ActiveBullets(), 0);
    // The same hold begun off the button fires again and again.
    engine::ScriptedInput::Current().Drag(Next(), 0, engine::Vector2(40.0f, 60.0f), engine::Vector2(60.0f, 90.0f), 30);
    _world->Frames(40);
    // A lower bound, because the test leaves the weapon's reload time at its default.
    EXPECT_GE(ActiveBullets(), 3);
}

TEST_F(WeaponControllerTest, EquipWeaponReplacesTheWeaponWithTheStoredKind) {
    engine::Resources::RegisterPrefab(weapons_fixture::WeaponPrefab<Pistol>("Prefabs/Test/Weapons/EquipPistol"));
    engine::Resources::RegisterPrefab(weapons_fixture::WeaponPrefab<LevelGame::Weapons::Sniper>("Prefabs/Test/Weapons/EquipSniper"));
    // MakeController makes no pool, unlike Equip, so it is made here before the weapon exists.
    MakePool(4);
    LevelGame::Configs::Weapons::WeaponDataConfig pistol{"001", WeaponType::Pistol, "Prefabs/Test/Weapons/EquipPistol"};
    LevelGame::Configs::Weapons::WeaponDataConfig sniper{"004", WeaponType::Sniper, "Prefabs/Test/Weapons/EquipSniper"};
    auto& controller = MakeController({pistol, sniper});
    engine::Entity* first = controller.EquippedWeapon();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->GetComponent<Pistol>(), nullptr);
    EXPECT_EQ(&first->transform().parent()->entity(), &controller.entity());

    LevelGame::Data::GameValues::SetCurrentEquipWeapon(sniper); // what the shop does before raising it
    // The event carries no weapon; the controller takes the kind from the stored value, which
    // therefore has to be set first.
    GameEvents::EquipWeapon();
    _world->Frames(1);
    engine::Entity* second = controller.EquippedWeapon();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->GetComponent<LevelGame::Weapons::Sniper>(), nullptr);
    // The old weapon must be gone from the hand, not just hidden. The frame run above gives the
    // swap time to finish before the children are counted.
    EXPECT_EQ(controller.transform().children().size(), 1u);

    // A level start keeps the weapon it has.
    GameEvents::StartLevel(LevelGame::Configs::LevelConfig{});
    // Comparing addresses shows that it is the same entity and not a new weapon of the same kind.
    EXPECT_EQ(controller.EquippedWeapon(), second);
}

TEST_F(WeaponControllerTest, AStoredKindMissingFromTheCatalogueFallsBackToTheFirstWithAWarning) {
    engine::Resources::RegisterPrefab(weapons_fixture::WeaponPrefab<Pistol>("Prefabs/Test/Weapons/OnlyPistol"));
    MakePool(4);
    LevelGame::Configs::Weapons::WeaponDataConfig pistol{"001", WeaponType::Pistol, "Prefabs/Test/Weapons/OnlyPistol"};
    // The controller is built by hand below because MakeController would store the first catalogue
    // entry as the equipped one and so remove the mismatch under test.
    LevelGame::Data::GameValues::SetCurrentEquipWeapon(
        LevelGame::Configs::Weapons::WeaponDataConfig{"009", WeaponType::HandMiniGun, "Prefabs/Test/Weapons/Gone"});
    _world->BeginBuild();
    auto& controller = _world->CreateEntity("Hand").AddComponent<LevelGame::Weapons::WeaponController>();
    controller.weaponDataConfigs.WeaponConfigs = {pistol};
    _world->EndBuild();
    ASSERT_NE(controller.EquippedWeapon(), nullptr);
    EXPECT_NE(controller.EquippedWeapon()->GetComponent<Pistol>(), nullptr);
    // The fallback also corrects the stored kind, so later readers of the value agree with the
    // weapon in the hand.
    EXPECT_EQ(LevelGame::Data::GameValues::CurrentEquipWeapon(), WeaponType::Pistol);
    EXPECT_TRUE(engine::Log::Contains("has no catalogue entry"));
}

} // namespace
} // namespace levels_test

// The shipped level, played as a person would: taps on an awake enemy hit it.
#include "content/GameCatalog.hpp"
#include "game/levels/Managers/GameManager.hpp"
#include "game/levels/Managers/PlatformsManager.hpp"
#include "levels/LevelsFixture.hpp"

namespace levels_test {
namespace {

class ShippedLevelShooting : public LevelsTest {};

TEST_F(ShippedLevelShooting, TapsOnAnAwakeEnemyOfTheFirstLevelHitIt) {
    const content::GameEntry* game = content::GameCatalog::Find("levels");
    ASSERT_NE(game, nullptr);
    game->Boot();
    _world->Frames(2);
    auto* manager = LevelGame::Managers::GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    auto* hand = _world->FindObjectOfType<LevelGame::Weapons::WeaponController>();
    ASSERT_NE(hand, nullptr);
    ASSERT_NE(hand->EquippedWeapon(), nullptr);
    EXPECT_EQ(hand->entity().name(), "WeaponHand");

    manager->StartGame();
    LevelGame::Enemies::Enemy* target = nullptr;
    // Waits up to 600 frames for an enemy of the first platform to wake. The inner loop doesn't
    // stop at the first match, so if several wake in one frame the last of them becomes the
    // target.
    for (int i = 0; i < 600 && !target; ++i) {
        _world->Frames(1);
        for (const auto& enemy : *manager->PlatformsManager()->Enemies.front())
            if (enemy && enemy->IsActive()) target = enemy.Get();
    }
    ASSERT_NE(target, nullptr) << "the first platform's enemies wake";
    const float health = target->health;
    // Allows twelve taps half a second apart and stops at the first loss of health, so a few
    // misses on a moving enemy don't fail the test.
    for (int shot = 0; shot < 12 && !target->IsDead() && target->health == health; ++shot) {
        // The screen point is worked out again for each shot, because the enemy and the camera may
        // have moved since the last.
        const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(target->AimPoint());
        engine::ScriptedInput::Current().Tap(engine::ScriptedInput::NextFrame(), 0, engine::Vector2(screen.x, screen.y));
        _world->Seconds(0.5f);
    }
    EXPECT_TRUE(target->IsDead() || target->health < health);
}

} // namespace
} // namespace levels_test

#include "content/AssetsDir.hpp"
#include "content/levels/LevelArmoury.hpp"
#include "engine/anim/Animator.hpp"

namespace levels_test {
namespace {

TEST_F(WeaponControllerTest, TheHeldWeaponWalksWithTheRunnerStandsWithItAndCheersAtTheLastKill) {
    // Set before the weapon is built, since the shipped model and its animations are looked up
    // under this root.
    engine::Resources::SetAssetRoot(CONTENT_ASSETS_DIR);
    _world->BeginBuild();
    engine::Entity& character = _world->CreateEntity("Character");
    auto& controller          = content::levels::AddWeaponController(character);
    _world->EndBuild();
    ASSERT_NE(controller.EquippedWeapon(), nullptr);
    auto* animator = controller.EquippedWeapon()->GetComponentInChildren<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    static_cast<LevelGame::Player::IWeaponAnimations&>(controller).MoveAnimation(); // as the runner calls it
    _world->Frames(2);
    // The flag shows that the controller passed the call on; the state check after it shows that
    // the animator acted on the flag within two frames.
    EXPECT_TRUE(animator->GetBool(LevelGame::Weapons::WeaponController::Walking));
    EXPECT_TRUE(animator->IsInState(0, "Walk"));
    controller.StopAnimation();
    _world->Frames(2);
    EXPECT_FALSE(animator->GetBool(LevelGame::Weapons::WeaponController::Walking));
    EXPECT_TRUE(animator->IsInState(0, "Idle"));
    // The same event that closes shooting also starts the cheer, with the weapon standing idle
    // beforehand.
    GameEvents::AllEnemyDead();
    _world->Frames(2);
    EXPECT_TRUE(animator->IsInState(0, "Like"));
}

} // namespace
} // namespace levels_test
