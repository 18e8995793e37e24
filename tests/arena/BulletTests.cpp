/*
 * Fires bullets from the game's own pool at fake enemies and walls and checks damage, push,
 * follow-up shots and the return to the pool. The fixture owns the two ability services, the
 * factory that uses them and the world; a test sets the levels first, then fires, then lets the
 * world run or reports a hit by hand. Where the number or order of bullets matters, a recording
 * factory is put between the shooter and the real one. The last tests drive the shooting types
 * through that same recorder.
 */
#include "content/AssetsDir.hpp"
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "PlayerSideSupport.hpp"
#include "engine/core/Resources.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "game/arena/Services/Abilities/InFlightService/InFlightService.hpp"
#include "game/arena/Services/Abilities/ReboundService/ReboundService.hpp"
#include "game/arena/Services/BulletFactory/BulletFactory.hpp"
#include "game/arena/Tools/DisableWithDelay.hpp"
#include "game/arena/Weapon/Bullet.hpp"
#include "game/arena/Weapon/InFlight.hpp"
#include "game/arena/Weapon/Rebound.hpp"
#include "game/arena/Weapon/Shooting/DefaultShootingType.hpp"
#include "game/arena/Weapon/Shooting/FourBarrelShotgunShootingType.hpp"

namespace {

using Characters::Enemy::ITarget;
using engine::Vector3;
using player_side::FakeHittable;
using player_side::FakeTarget;
using Weapon::Bullet;

// Records every bullet handed out, in order, with where it was placed.
class RecordingFactory final : public Services::BulletFactory::IBulletFactory {
    // Held by reference, so the wrapped factory must outlive the recorder; here it is the
    // fixture's member and the recorder is a local of the test.
    Services::BulletFactory::IBulletFactory& _inner;

public:
    // Non-owning pointers to pooled bullets. When a test fires through the recorder, index 0 is
    // the fired bullet and later entries are its follow-ups.
    std::vector<Bullet*> Created;

    explicit RecordingFactory(Services::BulletFactory::IBulletFactory& inner) : _inner(inner) {}
    // Sees only the bullets requested through this object. A follow-up is recorded only if the
    // ability component that makes it was constructed with the recorder.
    Bullet& CreateBullet(Vector3 spawnPoint) override {
        Bullet& bullet = _inner.CreateBullet(spawnPoint);
        Created.push_back(&bullet);
        return bullet;
    }
    void WarmUpPool() override { _inner.WarmUpPool(); }
};

// The game's bullet template and pool, with the abilities under the test's control.
class BulletTest : public testing::Test {
protected:
    // The order of these members matters: the factory takes the addresses of both services, so
    // they come before it, and the world comes last so that it is destroyed first, while the
    // factory and services still exist.
    Services::Abilities::ReboundService::ReboundService  rebound;
    Services::Abilities::InFlightService::InFlightService inFlight;
    Services::BulletFactory::BulletFactory               factory{&rebound, &inFlight};
    engine::World                                        world;

    void SetUp() override {
        engine::Resources::SetAssetRoot(CONTENT_ASSETS_DIR);
        factory.WarmUpPool();
    }

    // Raises the levels step by step from where they stand; it does not set them. Level(2, 0) on
    // fresh services gives rebound level 2 and leaves piercing alone.
    void Level(int reboundLevel, int inFlightLevel) {
        for (int i = 0; i < reboundLevel; ++i) rebound.UpgradeToNextLevel();
        for (int i = 0; i < inFlightLevel; ++i) inFlight.UpgradeToNextLevel();
    }

    // An enemy standing at `position`: a target with a hittable body part as its child.
    FakeHittable& Enemy(Vector3 position, const char* name = "Enemy") {
        // The target sits on the parent and the hittable part on the child, so a hit on the part
        // has to look up through its parents to find whose it is. With the enemy at y 0 the part
        // is at y 1, the height the bullets are fired from. The part is returned because it
        // records the damage.
        FakeTarget&     target = player_side::MakeTarget(world, name, position);
        engine::Entity& part   = world.CreateEntity("Torso", &target.transform());
        part.transform().SetLocalPosition(Vector3(0, 1, 0));
        part.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.6f, 2.0f, 0.6f));
        return part.AddComponent<FakeHittable>();
    }

    // The point `to` only gives the direction; the flight does not end there. From (0, 1, 0) to
    // (0, 1, 8) passes (0, 0, 8) to AddForce, without normalising it. Damage varies by test, while
    // the push of 50 and the force of 750 are fixed.
    Bullet& Fire(Vector3 from, Vector3 to, float damage) {
        Bullet& bullet = factory.CreateBullet(from);
        bullet.SetValues(damage, 50.0f);
        bullet.AddForce(to - from, 750.0f);
        return bullet;
    }

    // Counts follow-up bullets as well as fired ones, so zero means that nothing at all is left in
    // flight. Empty pool slots are skipped.
    std::size_t ActiveBullets() const {
        std::size_t count = 0;
        for (const auto& bullet : factory.BulletsPool()->PoolElements())
            if (bullet && bullet->IsActive()) ++count;
        return count;
    }
};

TEST_F(BulletTest, AShotFliesStraightHitsTheBodyPartWithItsDamageAndPushAndGoesBack) {
    FakeHittable& part   = Enemy(Vector3(0, 0, 8));
    Bullet&       bullet = Fire(Vector3(0, 1, 0), Vector3(0, 1, 8), 10.0f);
    std::vector<ITarget*> hits;
    // Subscribing after the shot is early enough, because nothing moves until the world runs on
    // the next line.
    bullet.OnHit().Subscribe([&](ITarget* target) { hits.push_back(target); });
    world.Seconds(0.5f);

    ASSERT_EQ(part.Damages, (std::vector<float>{10.0f}));
    // The part receives the bullet's push of 50 as a vector; a z above 49 leaves almost nothing
    // for the other axes.
    EXPECT_NEAR(part.Forces[0].magnitude(), 50.0f, 1e-3f);
    EXPECT_GT(part.Forces[0].z, 49.0f); // along the flight
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0], part.GetComponentInParent<ITarget>());
    EXPECT_FALSE(bullet.IsActive());
    EXPECT_EQ(bullet.GetRigidbody()->velocity(), Vector3::zero);
}

TEST_F(BulletTest, ABulletStrikingAWallDisappearsWithoutFollowUps) {
    // Both abilities are raised and an enemy stands nearby, so a wall hit that counted as an enemy
    // hit would leave follow-up bullets in the pool's active count.
    Level(3, 3);
    Enemy(Vector3(3, 0, 8)); // a living enemy in rebound reach
    engine::Entity& wall = world.CreateEntity("Wall");
    wall.transform().SetPosition(Vector3(0, 1, 6));
    wall.AddComponent<engine::BoxCollider>().SetSize(Vector3(4, 2, 0.5f));
    Bullet& bullet = Fire(Vector3(0, 1, 0), Vector3(0, 1, 8), 10.0f);
    world.Seconds(0.5f);
    EXPECT_FALSE(bullet.IsActive());
    EXPECT_EQ(ActiveBullets(), 0u);
}

TEST_F(BulletTest, AnUnspentBulletGoesBackWhenItsLifetimeEndsButNotWhileTheGameIsPaused) {
    Bullet& bullet = Fire(Vector3(0, 1, 0), Vector3(0, 1, -100), 10.0f);
    // Read from the bullet's own component, so the waits below follow the template's value.
    const float lifetime = bullet.GetComponent<Tools::DisableWithDelay>()->Delay();
    // With the time scale at zero, more than a whole lifetime of frames passes without using any
    // of it up.
    engine::Time::SetTimeScale(0.0f);
    world.Seconds(lifetime + 1.0f);
    EXPECT_TRUE(bullet.IsActive());
    engine::Time::SetTimeScale(1.0f);
    // The full lifetime is needed again, since none of it ran during the pause.
    world.Seconds(lifetime + 0.1f);
    EXPECT_FALSE(bullet.IsActive());
}

// Rebound level 2 on a 10-damage shot: 10 on the first enemy, 5 on each of the next two, then no more.
TEST_F(BulletTest, ReboundsChainAtHalfDamageUpToTheLevel) {
    Level(2, 0);
    FakeHittable& a = Enemy(Vector3(0, 0, 6), "A");
    FakeHittable& b = Enemy(Vector3(3, 0, 9), "B");
    FakeHittable& c = Enemy(Vector3(5, 0, 11), "C"); // nearer to B than A is
    // D is about 4.2 from C, the same distance as from A to B, which the bullet does bridge. Only
    // the spent level keeps D unhurt, not the range.
    FakeHittable& d = Enemy(Vector3(8, 0, 14), "D");
    Fire(Vector3(0, 1, 0), Vector3(0, 1, 6), 10.0f);
    world.Seconds(1.5f);
    EXPECT_EQ(a.Damages, (std::vector<float>{10.0f}));
    EXPECT_EQ(b.Damages, (std::vector<float>{5.0f}));
    EXPECT_EQ(c.Damages, (std::vector<float>{5.0f}));
    EXPECT_TRUE(d.Damages.empty());
    EXPECT_EQ(ActiveBullets(), 0u);
}

TEST_F(BulletTest, ReboundSkipsDeadAndDistantEnemies) {
    Level(1, 0);
    FakeHittable& hit   = Enemy(Vector3(0, 0, 6), "Hit");
    FakeHittable& dead  = Enemy(Vector3(2, 0, 7), "Dead");
    FakeHittable& far   = Enemy(Vector3(0, 0, 40), "Far");
    // This enemy is only about 2.2 from the one that is hit, well inside the distance bridged in
    // the chain test, so being dead is what rules it out. The far one is 34 away.
    dead.GetComponentInParent<FakeTarget>()->Die();
    RecordingFactory recording(factory);
    Bullet& bullet = recording.CreateBullet(Vector3(0, 1, 0));
    // Swaps the rebound part's factory for the recorder, so that a follow-up would show up in
    // Created. It has to happen before the hit.
    bullet.GetRebound()->Construct(&recording, &rebound);
    bullet.SetValues(10.0f, 50.0f);
    bullet.AddForce(Vector3(0, 0, 6), 750.0f);
    world.Seconds(1.0f);
    EXPECT_EQ(hit.Damages.size(), 1u);
    EXPECT_EQ(recording.Created.size(), 1u); // no enemy alive within reach
    EXPECT_TRUE(dead.Damages.empty());
    EXPECT_TRUE(far.Damages.empty());
}

// Both abilities at level 1: one rebound bullet (half damage, rebound only) and one piercing bullet
// (full damage, piercing only); the rebound part hears the hit first.
TEST_F(BulletTest, ReboundAndPiercingEachSpawnOneFollowUpThatDoesNotSpawnAgain) {
    Level(1, 1);
    FakeHittable& first = Enemy(Vector3(0, 0, 6), "First");
    Enemy(Vector3(4, 0, 6), "Second");
    RecordingFactory recording(factory);
    Bullet& fired = recording.CreateBullet(Vector3(0, 1, 0));
    fired.GetRebound()->Construct(&recording, &rebound);
    fired.GetInFlight()->Construct(&recording, &inFlight);
    fired.SetValues(10.0f, 50.0f);
    EXPECT_TRUE(fired.GetRebound()->enabled());
    EXPECT_TRUE(fired.GetInFlight()->enabled());
    fired.AddForce(Vector3(0, 0, 6), 750.0f);

    // The hit is reported directly and the world does not run, so all bullets are still where they
    // were placed and the positions below can be compared exactly. The three recorded bullets are
    // the fired one and two follow-ups.
    fired.HitEntity(first.entity(), Vector3(0, 0, 60));
    ASSERT_EQ(recording.Created.size(), 3u);
    Bullet& bounced = *recording.Created[1];
    Bullet& pierced = *recording.Created[2];
    EXPECT_FLOAT_EQ(bounced.Damage(), 5.0f);
    EXPECT_TRUE(bounced.GetRebound()->enabled());
    EXPECT_FALSE(bounced.GetInFlight()->enabled());
    // The single rebound of level 1 was used up by making this bullet. Its component is still
    // enabled, but with a count of 0.
    EXPECT_EQ(bounced.GetRebound()->CountOfRebounds(), 0);
    EXPECT_FLOAT_EQ(pierced.Damage(), 10.0f);
    EXPECT_TRUE(pierced.GetInFlight()->enabled());
    EXPECT_FALSE(pierced.GetRebound()->enabled());
    EXPECT_EQ(pierced.GetInFlight()->CountOfFlights(), 0);
    // The piercing bullet starts 0.3 of the fired direction beyond the hit point, on the line of fire.
    EXPECT_EQ(pierced.transform().position(), fired.transform().position() + Vector3(0, 0, 6) * 0.3f);
    // The rebound bullet starts 30 % of the way to the next enemy.
    const Vector3 toNext = Vector3(4, 0, 6) - fired.transform().position();
    EXPECT_EQ(bounced.transform().position(), fired.transform().position() + toNext * 0.3f);

    bounced.HitEntity(first.entity(), Vector3(1, 0, 0));
    pierced.HitEntity(first.entity(), Vector3(1, 0, 0));
    EXPECT_EQ(recording.Created.size(), 3u);
}

TEST_F(BulletTest, APooledBulletComesBackPlain) {
    Level(2, 2);
    Bullet& fired = Fire(Vector3(0, 1, 0), Vector3(0, 1, 6), 10.0f);
    ASSERT_TRUE(fired.GetRebound()->enabled());
    fired.Deactivate();
    EXPECT_FALSE(fired.GetRebound()->enabled());
    EXPECT_FALSE(fired.GetInFlight()->enabled());
    EXPECT_TRUE(fired.GetComponent<engine::TrailRenderer>()->points().empty());
    EXPECT_FALSE(fired.GetComponent<Tools::DisableWithDelay>()->HasTimer());

    // Takes the levels back down, so an ability found enabled on the reused bullet could only be
    // left over from its first use.
    rebound.Clear();
    inFlight.Clear();
    Bullet& again = factory.CreateBullet(Vector3(0, 1, 0));
    EXPECT_EQ(&again, &fired); // the first free one
    again.SetValues(4.0f, 50.0f);
    EXPECT_FALSE(again.GetRebound()->enabled());
    EXPECT_FALSE(again.GetInFlight()->enabled());
}

TEST_F(BulletTest, AnExhaustedPoolGrowsAndPreparesItsNewBullet) {
    std::set<Bullet*> taken;
    for (int i = 0; i < Services::BulletFactory::BulletFactory::WarmUpCount + 1; ++i)
        taken.insert(&factory.CreateBullet(Vector3(0, 1, static_cast<float>(i))));
    // One more than the warm-up count, which must be 30 for this to hold; a changed WarmUpCount
    // needs both numbers changed. The set keeps distinct pointers, so its size also shows that no
    // bullet was handed out twice.
    EXPECT_EQ(taken.size(), 31u);
    EXPECT_EQ(factory.BulletsPool()->PoolElements().size(), 31u);
    // The level rises after the bullet was created, so its enabled rebound part can't come from
    // the state at creation.
    Level(1, 0);
    Bullet& newest = *factory.BulletsPool()->PoolElements().back();
    EXPECT_TRUE(newest.IsActive());
    newest.SetValues(3.0f, 50.0f); // would fail on a bullet without its services
    EXPECT_TRUE(newest.GetRebound()->enabled());
}

TEST_F(BulletTest, ThePushGivesTheBulletItsSpeedOverOnePhysicsStep) {
    Bullet& bullet = Fire(Vector3(0, 1, 0), Vector3(0, 1, -1), 1.0f);
    bullet.AddForce(Vector3(0, 0, 0), 750.0f); // a zero direction pushes nothing more
    world.Seconds(0.1f);
    const float mass = bullet.GetRigidbody()->mass();
    // The expected speed is force / mass * one fixed step. A tenth of a second has passed by now,
    // so a force applied again on further steps would give a higher speed.
    EXPECT_NEAR(bullet.GetRigidbody()->velocity().z, -750.0f / mass * engine::Time::FixedDeltaTime, 0.01f);
    // The second AddForce replaced the stored direction with zero, yet the speed from the first
    // push remains.
    EXPECT_EQ(bullet.ForceDirection(), Vector3::zero);
}

// ---- shooting types

TEST_F(BulletTest, TheDefaultTypeFiresOneBulletFromTheMuzzleAtABodyPoint) {
    FakeTarget&     target = player_side::MakeTarget(world, "Target", Vector3(0, 0, 8));
    // A single body point leaves no choice of aim, so the direction below can be checked exactly.
    target.BodyPoints      = {Vector3(0, 1.5f, 8)};
    engine::Entity& weapon = world.CreateEntity("Weapon");
    engine::Entity& muzzle = world.CreateEntity("Muzzle", &weapon.transform());
    muzzle.transform().SetLocalPosition(Vector3(0, 1, 0.5f));
    RecordingFactory recording(factory);
    auto& type = weapon.AddComponent<Weapon::Shooting::DefaultShootingType>();
    type.SetShootPoint(&muzzle.transform());
    type.Construct(12.0f, &recording);
    type.Shoot(&target);
    ASSERT_EQ(recording.Created.size(), 1u);
    Bullet& bullet = *recording.Created[0];
    EXPECT_EQ(bullet.transform().position(), Vector3(0, 1, 0.5f));
    // Body point minus muzzle, not normalised: (0, 1.5, 8) - (0, 1, 0.5). The weapon stands at the
    // origin, so the muzzle's local position is also its world position.
    EXPECT_EQ(bullet.ForceDirection(), Vector3(0, 0.5f, 7.5f));
    EXPECT_FLOAT_EQ(bullet.Damage(), 12.0f);
    EXPECT_FLOAT_EQ(bullet.PushForce(), 50.0f);
}

TEST_F(BulletTest, TheFourBarrelTypeFiresOnePelletPerBarrelEachWithItsOwnSpread) {
    engine::Entity& weapon = world.CreateEntity("Shotgun");
    std::vector<engine::Transform*> barrels;
    for (int i = 0; i < 4; ++i) {
        engine::Entity& barrel = world.CreateEntity("Barrel", &weapon.transform());
        // Each barrel gets its own x, from 0 to 0.3, so the position check below also proves that
        // pellets leave in barrel order.
        barrel.transform().SetLocalPosition(Vector3(0.1f * static_cast<float>(i), 1, 0.5f));
        barrels.push_back(&barrel.transform());
    }
    RecordingFactory recording(factory);
    auto& type = weapon.AddComponent<Weapon::Shooting::FourBarrelShotgunShootingType>();
    type.SetRadius(0.2f);
    type.SetShootPoints(barrels);
    type.Construct(8.0f, &recording);
    type.Shoot(nullptr); // the target plays no part
    ASSERT_EQ(recording.Created.size(), 4u);
    std::set<float> spreads;
    for (std::size_t i = 0; i < 4; ++i) {
        const Bullet& pellet = *recording.Created[i];
        EXPECT_EQ(pellet.transform().position(), barrels[i]->position());
        EXPECT_FLOAT_EQ(pellet.Damage(), 8.0f);
        // The weapon is not turned, so its forward is the world's forward and what remains after
        // the subtraction is the random part. Its length may reach the radius of 0.2, plus a
        // little for rounding.
        const Vector3 spread = pellet.ForceDirection() - Vector3::forward;
        EXPECT_LE(spread.magnitude(), 0.2f + 1e-5f);
        spreads.insert(spread.x);
    }
    // One spread shared by all pellets would leave a single value in the set.
    EXPECT_EQ(spreads.size(), 4u);
}

} // namespace
