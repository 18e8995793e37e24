/*
 * Fires pistol bullets and sets off grenades to check hits, flight time, pool reuse and bursts.
 * Bullets come from a pool of copies and go back to it after a hit or at the end of their flight.
 * A grenade bursts by its fuse, or on touching an enemy if it is the contact kind, and sends a
 * pooled bullet out of each spawn point with its own damage. The pool has to be made before a
 * weapon fires or a grenade bursts.
 */
#include "levels/WeaponFixture.hpp"

#include <algorithm>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "game/levels/Managers/SoundManager.hpp"
#include "game/levels/Weapons/CapsuleBullet.hpp"
#include "game/levels/Weapons/GrenadeBullet.hpp"
#include "game/levels/Weapons/Pistol.hpp"

namespace levels_test {
namespace {

using LevelGame::Configs::Weapons::WeaponType;
using LevelGame::Weapons::BaseGrenade;
using LevelGame::Weapons::Bullet;
using LevelGame::Weapons::Pistol;

// A grenade of kind T with eight burst points round it, pointing outwards.
template <class T>
T& MakeGrenade(engine::World& world, engine::Vector3 at, float fuse, std::vector<engine::AudioClipPtr> sounds = {}) {
    world.BeginBuild();
    engine::Entity& root = world.CreateEntity("Grenade");
    root.SetTag("Bullet");
    root.transform().SetPosition(at);
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetMass(1.0f);
    // The sticky kind gets a capsule and the other a box; the check is made at compile time for
    // each T.
    if constexpr (std::is_same_v<T, LevelGame::Weapons::CapsuleBullet>) root.AddComponent<engine::CapsuleCollider>(0.1f, 0.3f, 2);
    else root.AddComponent<engine::BoxCollider>(engine::Vector3(0.2f, 0.2f, 0.2f));
    for (int i = 0; i < 8; ++i) {
        engine::Entity& point = world.CreateEntity("SpawnPoint" + std::to_string(i), &root.transform());
        // The points stand 45 degrees apart, so point 2 is at 90 degrees. Each is turned until its
        // up axis points away from the centre, because the burst sends bullets along that axis.
        const engine::Quaternion turn = engine::Quaternion::Euler(0.0f, 45.0f * static_cast<float>(i), 0.0f);
        point.transform().SetLocalPosition(turn * engine::Vector3::forward * 0.3f);
        point.transform().SetLocalRotation(engine::Quaternion::FromToRotation(engine::Vector3::up, turn * engine::Vector3::forward));
    }
    auto& grenade           = root.AddComponent<T>();
    grenade.explosionTime   = fuse;
    grenade.explosionSounds = std::move(sounds);
    // Must come after the loop, as it looks for the points by the start of their names.
    grenade.FindSpawnPoints("SpawnPoint");
    world.EndBuild();
    return grenade;
}

class BulletTest : public WeaponsTest {
protected:
    // Copies the burst gave out: each carries the grenade's damage.
    int BurstBullets(float damage) const {
        const auto copies = PoolCopies();
        // Goes through every copy, active or not, so a bullet that has already hit something and
        // returned still counts. The exact comparison works because 0.25 and 0.75 have exact float
        // values.
        return static_cast<int>(std::count_if(copies.begin(), copies.end(), [&](Bullet* b) { return b->Damage() == damage; }));
    }
};

TEST_F(BulletTest, ABulletHurtsAnEnemyBodyPartOnceAndAWallNotAtAll) {
    auto& pistol        = Equip<Pistol>(WeaponType::Pistol);
    pistol.bulletDamage = 2.5f;
    for (const bool enemyInFront : {false, true}) {
        LevelGame::Enemies::Enemy* enemy = &MakeEnemy(engine::Vector3(0, 0, 12), false, 10.0f, engine::Vector3(3, 3, 1));
        engine::Entity* wall = nullptr;
        if (!enemyInFront) {
            // At 8 it stands between the shooter and the enemy at 12.
            wall  = &Wall(engine::Vector3(0, 0, 8), engine::Vector3(4, 4, 1)); // shields the enemy
        }
        Tap(Next());
        _world->Seconds(0.5f);
        EXPECT_EQ(ActiveBullets(), 0) << "the bullet is back in the pool after its hit";
        EXPECT_FLOAT_EQ(enemy->health, enemyInFront ? 7.5f : 10.0f) << (enemyInFront ? "enemy" : "wall");
        // The enemy and the wall are removed so that the next round meets its own targets alone.
        _world->Destroy(enemy->entity());
        if (wall) _world->Destroy(*wall);
        _world->Seconds(0.2f);
    }
}

// The pool gives out its oldest copy even in flight: nothing of that flight may carry over.
TEST_F(BulletTest, ABulletTakenBackInFlightStartsAFreshFullFlight) {
    // With a single copy, the second shot has to take back the bullet of the first.
    _poolSize   = 1;
    auto& pistol = Equip<Pistol>(WeaponType::Pistol);
    Tap(Next());
    _world->Frames(3);
    Bullet* bullet = PoolCopies().front();
    const float speed = bullet->rb->velocity().magnitude();
    ASSERT_GT(speed, 1.0f);
    // With the three frames before it the bullet has flown about 2.95 s, just short of its time.
    _world->Seconds(2.9f);
    ASSERT_TRUE(bullet->entity().activeSelf());
    ASSERT_GT(bullet->FlightTime(), 2.8f);

    Tap(Next());
    _world->Frames(3);
    EXPECT_TRUE(bullet->entity().activeSelf());
    EXPECT_LT(bullet->FlightTime(), 0.1f);
    // If the old velocity were kept, the second push would add to it and the bullet would be too
    // fast.
    EXPECT_NEAR(bullet->rb->velocity().magnitude(), speed, speed * 0.02f) << "the new push alone sets the speed";
    // Three frames have passed and four frames' worth of way is allowed; from its old place the
    // bullet would be far beyond that.
    EXPECT_LT(bullet->transform().position().z - pistol.ShootPoint()->transform().position().z, speed * 4.0f / 60.0f)
        << "it left from the muzzle again";
    // About 2.9 s into the new flight. A timer left from the first flight would have ended it long
    // before; 0.2 s later its own time is up.
    _world->Seconds(2.85f);
    EXPECT_TRUE(bullet->entity().activeSelf());
    _world->Seconds(0.2f);
    EXPECT_FALSE(bullet->entity().activeSelf());
    EXPECT_EQ(bullet->rb->velocity(), engine::Vector3::zero);
}

TEST_F(BulletTest, AShotWithNoBulletToTakeIsSkippedWithAWarning) {
    const struct {
        const char* Case;
        int         PoolSize; // -1: no pooler at all
        const char* Tag;
        const char* Warning;
    } cases[] = {{"empty pool", 0, "Bullet", "Pool with tag Bullet is empty"},
                 {"no such tag", 4, "Rocket", "Pool with tag Bullet doesn`t excist"},
                 {"no pooler", -1, "Bullet", "No bullet pool in the level"}};
    for (const auto& c : cases) {
        // The fixture is rebuilt by hand for each case, since one test body runs all three and a
        // pool from the last case would spoil the next.
        TearDown();
        SetUp();
        if (c.PoolSize >= 0) MakePool(c.PoolSize, c.Tag);
        else _world->CreateEntity("NoPool"); // Equip must not make one
        if (c.PoolSize < 0) _pooler = nullptr;
        // The weapon is set up here step by step, without Equip, so that the pool stays exactly as
        // the case wants it.
        engine::Resources::RegisterPrefab(weapons_fixture::WeaponPrefab<Pistol>("Prefabs/Test/Weapons/Skip"));
        MakeController({{"001", WeaponType::Pistol, "Prefabs/Test/Weapons/Skip"}});
        Tap(Next());
        EXPECT_NO_THROW(_world->Frames(5)) << c.Case;
        EXPECT_EQ(ActiveBullets(), 0) << c.Case;
        EXPECT_TRUE(engine::Log::Contains(c.Warning)) << c.Case;
    }
}

TEST_F(BulletTest, AContactGrenadeBouncesOffTheFloorAndBurstsOnAnEnemyBeforeItsFuse) {
    MakePool(12);
    Wall(engine::Vector3(0, -0.5f, 0), engine::Vector3(20, 1, 20));
    auto& enemy   = MakeEnemy(engine::Vector3(3, 1, 0));
    auto& grenade = MakeGrenade<LevelGame::Weapons::GrenadeBullet>(*_world, engine::Vector3(0, 1, 0), 5.0f);
    // Watches the grenade's entity, which is destroyed by the burst; after that the grenade
    // reference must not be used.
    engine::Ref<engine::Entity> root(grenade.entity());
    _world->Seconds(1.0f);
    ASSERT_TRUE(root);
    EXPECT_FALSE(grenade.HasExploded()) << "the floor sets nothing off";
    // Thrown at the enemy 3 units away. At 10 units a second it gets there well within the next
    // second.
    grenade.Rb()->SetVelocity(engine::Vector3(10, 3, 0));
    _world->Seconds(1.0f);
    EXPECT_FALSE(root) << "burst and gone, four seconds before its fuse";
    EXPECT_EQ(BurstBullets(0.25f), 8);
    // How many of the eight bullets reach the enemy depends on the angles, so a loss of any size
    // will do.
    EXPECT_LT(enemy.health, 10.0f);
}

TEST_F(BulletTest, AStickyGrenadeRidesTheEnemyItHitUntilItsFuseEnds) {
    MakePool(12);
    auto& enemy   = MakeEnemy(engine::Vector3(0, 0, 3));
    auto& grenade = MakeGrenade<LevelGame::Weapons::CapsuleBullet>(*_world, engine::Vector3(0, 0, 0), 1.5f);
    // Without gravity it flies straight and meets the enemy at 3 after about 0.3 s.
    grenade.Rb()->SetUseGravity(false);
    grenade.Rb()->SetVelocity(engine::Vector3(0, 0, 10));
    engine::Ref<engine::Entity> root(grenade.entity());
    _world->Seconds(0.5f);
    // Kinematic, so physics no longer moves it and it follows the torso it now hangs from.
    ASSERT_TRUE(grenade.Rb()->isKinematic());
    engine::Transform* torso = enemy.transform().Find("Torso");
    EXPECT_EQ(grenade.transform().parent(), torso);
    const engine::Vector3 stuckAt = grenade.transform().position();

    enemy.transform().SetPosition(enemy.transform().position() + engine::Vector3(4, 0, 0));
    _world->Frames(2);
    EXPECT_EQ(grenade.transform().position(), stuckAt + engine::Vector3(4, 0, 0));
    EXPECT_FALSE(grenade.HasExploded());
    // Together with the time before, this is about 1.73 s, past the fuse of 1.5.
    _world->Seconds(1.2f);
    EXPECT_FALSE(root);
    EXPECT_EQ(BurstBullets(0.25f), 8);
}

TEST_F(BulletTest, EightSpawnPointsReleaseEightBulletsOfTheGrenadesDamageWithOrWithoutASound) {
    const auto boom = engine::AudioClips::Register("Sounds/Test/Boom", std::vector<std::int16_t>(64, 0));
    for (const bool withSound : {false, true}) {
        TearDown();
        SetUp();
        // A static hook that outlives the world, so it is put back to null at the end of each
        // round.
        LevelGame::Managers::SoundManager::ReadSoundSetting = [] { return true; };
        _world->BeginBuild();
        engine::Entity& managers = _world->CreateEntity("Managers");
        managers.AddComponent<engine::AudioSource>();
        managers.AddComponent<LevelGame::Managers::SoundManager>();
        _world->EndBuild();
        MakePool(12);
        std::vector<engine::AudioClipPtr> sounds;
        if (withSound) sounds.push_back(boom);
        auto& grenade  = MakeGrenade<LevelGame::Weapons::GrenadeBullet>(*_world, engine::Vector3(0, 5, 0), 0.2f, sounds);
        // Set after the grenade is built but before the fuse ends, and still in time for the
        // burst.
        grenade.damage = 0.75f;
        grenade.Rb()->SetUseGravity(false);
        EXPECT_NO_THROW(_world->Seconds(0.4f));
        EXPECT_EQ(BurstBullets(0.75f), 8) << withSound;
        // Without a sound the source keeps no clip, and the burst goes off all the same.
        EXPECT_EQ(managers.GetComponent<engine::AudioSource>()->clip(), withSound ? boom : nullptr);
        // Outwards along each point's up axis, level with the grenade.
        for (Bullet* bullet : PoolCopies()) {
            if (!bullet->entity().activeSelf()) continue;
            const engine::Vector3 out = bullet->transform().position() - engine::Vector3(0, 5, 0);
            // 0.95 allows about 18 degrees between the flight and the line from the centre.
            EXPECT_GT(engine::Vector3::Dot(bullet->rb->velocity().normalized(), out.normalized()), 0.95f);
        }
        LevelGame::Managers::SoundManager::ReadSoundSetting = nullptr;
    }
}

} // namespace
} // namespace levels_test
