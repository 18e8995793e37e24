// The level game's weapon, projectile and effect templates: the parts the weapon code finds by name and
// the bodies the physics flies.
#include <set>
#include <string>
#include <vector>

#include "content/GameCatalog.hpp"
#include "content/levels/ArmouryTemplates.hpp"
#include "content/levels/WeaponCatalogue.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "levels/LevelsFixture.hpp"

namespace levels_test {
namespace {

using namespace content::levels;
using engine::Vector3;
using LevelGame::Configs::Weapons::WeaponType;

// The base SetUp runs first, then the armoury templates are registered, so by the time a test body
// calls Build with a template path that registration is done for the current test.
class WeaponTemplateTest : public LevelsTest {
protected:
    void SetUp() override {
        LevelsTest::SetUp();
        RegisterArmouryTemplates();
    }

    engine::Entity& Build(const std::string& path) { return _world->Instantiate(path); }

    // Throws instead of asserting because it must return a reference: a fatal gtest assertion can
    // only be used in a function returning void. gtest reports the exception as a failure of the
    // running test, with the root's name and the missing part in the message.
    static engine::Transform& Part(engine::Entity& root, const std::string& name) {
        engine::Transform* part = root.transform().Find(name);
        if (!part) throw std::runtime_error(root.name() + " has no part \"" + name + "\"");
        return *part;
    }
};

// The muzzles each kind's code fires from, by the name it finds them under.
std::vector<std::string> FiringMuzzlesOf(WeaponType type) {
    std::vector<std::string> muzzles;
    // Muzzle names count from zero, so numbered(4) would add the prefix followed by 0, 1, 2 and 3.
    // The templates and this list have to agree on that numbering.
    const auto numbered = [&](int count) {
        for (int i = 0; i < count; ++i) muzzles.push_back(WeaponParts::ShootPointPrefix + std::to_string(i));
    };
    if (type == WeaponType::FourGun) numbered(FourGunMuzzles);
    else if (type == WeaponType::Futurist) numbered(FuturistMuzzles);
    else muzzles.push_back(WeaponParts::ShootPoint);
    // The hand mini gun has already gone through the else branch above, so its list is ShootPoint
    // followed by SecondShotPoint.
    if (type == WeaponType::HandMiniGun) muzzles.push_back(WeaponParts::SecondShotPoint);
    return muzzles;
}

// Walks the whole catalogue, so a weapon added there is checked without touching this test. The
// trace names the template in each failure. An ASSERT ends the test at that weapon, while an
// EXPECT lets the loop carry on to the next one.
TEST_F(WeaponTemplateTest, EveryCatalogueWeaponBuildsWithItsGripAnimatorAndFlashingMuzzlesAheadOfTheHand) {
    for (const auto& config : WeaponCatalogue().WeaponConfigs) {
        SCOPED_TRACE(config.WeaponTemplate);
        engine::Entity& weapon = Build(config.WeaponTemplate);
        EXPECT_EQ(Part(weapon, WeaponParts::GripPoint).localPosition(), Vector3::zero) << "the hand holds the root";

        auto* animator = weapon.GetComponentInChildren<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        // The search above accepts an animator anywhere below the root, so comparing addresses
        // pins it to the Model part itself.
        EXPECT_EQ(&animator->entity(), &Part(weapon, WeaponParts::Model).entity());
        for (const char* parameter : {"Shoot", "Walk", "Walking", "Like"}) EXPECT_TRUE(animator->HasParameter(parameter)) << parameter;
        EXPECT_GE(weapon.GetComponentsInChildren<engine::MeshRenderer>().size(), 5u) << "made of several parts";

        // The aim is taken from "ShootPoint" on every kind, the shots leave from the firing muzzles.
        EXPECT_GT(Part(weapon, WeaponParts::ShootPoint).localPosition().z, 0.2f);
        for (const std::string& name : FiringMuzzlesOf(config.WeaponType)) {
            const engine::Transform& muzzle = Part(weapon, name);
            EXPECT_GT(muzzle.localPosition().z, 0.2f) << name << " lies ahead of the grip";
            EXPECT_EQ(muzzle.forward(), Vector3::forward) << name << " fires along the weapon";
            // The flash is looked up from the muzzle and not from the weapon's root, so a weapon
            // with several firing muzzles needs one under each of them.
            engine::Transform* flash = muzzle.Find(WeaponParts::MuzzleFlash);
            ASSERT_NE(flash, nullptr) << name;
            auto* particles = flash->entity().GetComponent<engine::ParticleSystem>();
            ASSERT_NE(particles, nullptr) << name;
            EXPECT_FALSE(particles->isPlaying()) << name << "'s flash waits for the shot";
        }
    }
}

// The muzzle number carries meaning here: muzzle i has to lie in directions[i], so reordering the
// muzzles in the template breaks this test even if the cross still looks the same.
TEST_F(WeaponTemplateTest, TheFourGunsMuzzlesMakeTheCrossUpRightLeftDownAndTheFuturistsFireSideBySide) {
    engine::Entity& four = Build(FourGunTemplate);
    const Vector3 centre = Part(four, WeaponParts::ShootPoint).position();
    const Vector3 directions[] = {Vector3::up, Vector3::right, Vector3::left, Vector3::down};
    for (int i = 0; i < FourGunMuzzles; ++i) {
        // The dot product of two unit vectors is the cosine of the angle between them, so 0.99
        // lets a muzzle stray by about 8 degrees from its direction, whatever its distance from
        // the centre.
        const Vector3 offset = Part(four, WeaponParts::ShootPointPrefix + std::to_string(i)).position() - centre;
        EXPECT_GT(Vector3::Dot(offset.normalized(), directions[i]), 0.99f) << "muzzle " << i;
    }

    engine::Entity& futurist = Build(FuturistTemplate);
    // A set keeps equal values once, so its size matches the muzzle count only if no two muzzles
    // share an x position.
    std::set<float> across;
    for (int i = 0; i < FuturistMuzzles; ++i) across.insert(Part(futurist, WeaponParts::ShootPointPrefix + std::to_string(i)).position().x);
    EXPECT_EQ(across.size(), static_cast<std::size_t>(FuturistMuzzles));

    engine::Entity& hand = Build(HandMiniGunTemplate);
    EXPECT_GT((Part(hand, WeaponParts::ShootPoint).position() - Part(hand, WeaponParts::SecondShotPoint).position()).magnitude(), 0.1f);
}

// What the projectiles have in common is checked in the loop, and what differs, the collider shape
// and the bullet's lack of gravity, after it. Continuous detection matters for fast bodies, which
// could otherwise pass through a thin collider between two physics steps.
TEST_F(WeaponTemplateTest, EveryProjectileIsTaggedBulletAndFliesOnAContinuousBody) {
    for (const char* path : {BulletTemplate, CapsuleBulletTemplate, GrenadeBulletTemplate, HandGrenadeBulletTemplate}) {
        SCOPED_TRACE(path);
        engine::Entity& projectile = Build(path);
        EXPECT_TRUE(projectile.CompareTag(BulletTag));
        auto* body = projectile.GetComponent<engine::Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_FALSE(body->isKinematic());
        EXPECT_EQ(body->collisionDetectionMode(), engine::CollisionDetectionMode::Continuous);
        EXPECT_NE(projectile.GetComponent<engine::TrailRenderer>(), nullptr) << "the trail sits on the projectile's own entity";
    }
    engine::Entity& bullet = Build(BulletTemplate);
    EXPECT_NE(bullet.GetComponent<engine::SphereCollider>(), nullptr);
    EXPECT_NE(bullet.GetComponent<engine::MeshRenderer>(), nullptr) << "the bullet takes its material from its own renderer";
    EXPECT_FALSE(bullet.GetComponent<engine::Rigidbody>()->useGravity()) << "a shot flies straight at the aim point";
    EXPECT_NE(Build(CapsuleBulletTemplate).GetComponent<engine::CapsuleCollider>(), nullptr);
    EXPECT_NE(Build(GrenadeBulletTemplate).GetComponent<engine::BoxCollider>(), nullptr);
    EXPECT_NE(Build(HandGrenadeBulletTemplate).GetComponent<engine::BoxCollider>(), nullptr);
}

TEST_F(WeaponTemplateTest, GrenadesBurstFromEightSpawnPointsFacingOutwardsAllRoundFromTheirRigidBody) {
    for (const char* path : {CapsuleBulletTemplate, GrenadeBulletTemplate, HandGrenadeBulletTemplate}) {
        SCOPED_TRACE(path);
        engine::Entity& grenade = Build(path);
        EXPECT_TRUE(grenade.GetComponent<engine::Rigidbody>()->useGravity()) << "a grenade is lobbed";
        // Adds up the outward directions of the ring. Unit vectors at even steps cancel out, but
        // if one of eight pointed the same way as its neighbour 45 degrees away, a length of about
        // 0.77 would be left over.
        Vector3 sum;
        for (int i = 0; i < GrenadeSpawnPoints; ++i) {
            const engine::Transform& point = Part(grenade, SpawnPointPrefix + std::to_string(i));
            // The point's up axis has to run along the line from the grenade's centre to the
            // point, again within about 8 degrees.
            EXPECT_GT(Vector3::Dot(point.up(), point.localPosition().normalized()), 0.99f) << "spawn point " << i;
            sum += point.up();
        }
        EXPECT_LT(sum.magnitude(), 0.01f) << "the ring has no favoured side";
    }
}

TEST_F(WeaponTemplateTest, TheSchemesHitEffectsExistAndEveryEffectRemovesItselfOnceItHasPlayed) {
    for (const auto& scheme : BulletSchemes().Configs) {
        EXPECT_TRUE(engine::Resources::HasPrefab(scheme.HitVFX)) << scheme.HitVFX;
        EXPECT_TRUE(engine::Resources::HasPrefab(scheme.WallsHitVFX)) << scheme.WallsHitVFX;
    }
    // Ref is used because the entities are expected to be gone by the time they are looked at
    // again: Get then gives null, where a plain pointer would dangle.
    std::vector<engine::Ref<engine::Entity>> effects;
    for (const char* path : {EnemyHitVfx, WallHitVfx, ExplosionVfx, BarrelExplosionVfx}) {
        engine::Entity& effect = Build(path);
        EXPECT_GT(effect.GetComponent<engine::ParticleSystem>()->particleCount(), 0) << path << " plays when created";
        effects.emplace_back(&effect);
    }
    // The splash is created together with the others but kept out of the list, since it has to
    // outlive the same stretch of time that ends them.
    engine::Entity& splash = Build(PaintSplashVfx);
    _world->Seconds(2.5f);
    for (const auto& effect : effects) EXPECT_EQ(effect.Get(), nullptr);
    EXPECT_TRUE(splash.activeInHierarchy()) << "the paint stays on the floor with the level";
}


TEST_F(WeaponTemplateTest, TheLookOnlyScenesShowEveryWeaponAndTrapWithoutAWarning) {
    for (const char* game : {"levels-armoury", "levels-traps"}) {
        SCOPED_TRACE(game);
        // Each scene starts from a restarted world, and the captured log is cleared after the
        // restart, so only lines written by booting and running this scene are judged.
        Restart();
        engine::Log::ClearCaptured();
        const content::GameEntry* entry = content::GameCatalog::Find(game);
        ASSERT_NE(entry, nullptr);
        entry->Boot();
        _world->Frames(3);
        // One side is made a std::string so that the text is compared; two plain character
        // pointers would be compared by address.
        const std::string shown = game == std::string("levels-armoury") ? MiniGunTemplate : BeamTrapTemplate;
        // The entity is looked up by the last segment of its template path, so "A/B/Gun" would be
        // found as "Gun". Without a slash, npos + 1 wraps to 0 and the whole path is used.
        EXPECT_NE(_world->Find(shown.substr(shown.find_last_of('/') + 1)), nullptr);
        for (const auto& line : engine::Log::Entries()) EXPECT_EQ(line.Level, engine::LogLevel::Info) << line.Text;
    }
}

} // namespace
} // namespace levels_test
