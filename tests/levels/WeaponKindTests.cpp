/*
 * Fires the different weapon kinds and checks how many bullets leave, from which muzzle and in
 * which direction. The first suite equips small test weapons, sets their muzzles and timings, taps
 * or holds the centre of the screen and reads the velocities of the pool's copies. Those checks
 * lean on the pool giving its copies out in the order they were made, so that a copy's index is
 * its shot number. The last test does the same in outline for the shipped catalogue, with a new
 * world for each entry.
 */
#include "levels/WeaponFixture.hpp"

#include <algorithm>

#include "game/levels/Weapons/AA12Gun.hpp"
#include "game/levels/Weapons/BaseGrenade.hpp"
#include "game/levels/Weapons/FourGunWeapon.hpp"
#include "game/levels/Weapons/FuturistGun.hpp"
#include "game/levels/Weapons/GrenadeBullet.hpp"
#include "game/levels/Weapons/Gungrenad.hpp"
#include "game/levels/Weapons/HandGrenade.hpp"
#include "game/levels/Weapons/HandMiniGun.hpp"

namespace levels_test {
namespace {

using engine::Vector3;
using LevelGame::Configs::Weapons::WeaponType;
using LevelGame::Weapons::Bullet;

engine::Entity& Muzzle(engine::Entity& root, const std::string& name, Vector3 at) {
    engine::Entity& muzzle = root.world().CreateEntity(name, &root.transform());
    muzzle.transform().SetLocalPosition(at);
    return muzzle;
}

// Flight directions of the bullets given out, in the order they were given out.
std::vector<Vector3> Directions(const std::vector<Bullet*>& copies, std::size_t count) {
    // The index stands for the shot only while no copy has been handed out twice. A count above
    // the pool's size is cut to that size.
    std::vector<Vector3> out;
    for (std::size_t i = 0; i < count && i < copies.size(); ++i) out.push_back(copies[i]->rb->velocity().normalized());
    return out;
}

class WeaponKindTest : public WeaponsTest {
protected:
    // The point `depth` ahead of the camera under the default place of a Tap, for comparison with
    // where the bullets head.
    Vector3 AimAtCentre(float depth) const {
        return engine::Camera::main()->ScreenToWorldPoint(Vector3(Centre().x, Centre().y, depth));
    }
};

TEST_F(WeaponKindTest, TheFourGunFiresFourBulletsInACrossAroundTheAimPoint) {
    auto& gun = Equip<LevelGame::Weapons::FourGunWeapon>(WeaponType::FourGun, [](engine::Entity& root, LevelGame::Weapons::FourGunWeapon& w) {
        // Top, right, left, bottom: the same order as the offsets expected below, so muzzle i is
        // paired with offset i.
        const Vector3 at[] = {{0, 0.1f, 0.5f}, {0.1f, 0, 0.5f}, {-0.1f, 0, 0.5f}, {0, -0.1f, 0.5f}};
        for (int i = 0; i < 4; ++i) w.shootPoints.emplace_back(Muzzle(root, "ShootPoint" + std::to_string(i), at[i]));
    });
    gun.offset = 0.5f;
    Tap(Next());
    _world->Frames(3);
    ASSERT_EQ(ActiveBullets(), 4);
    const Vector3 aim       = AimAtCentre(gun.distance);
    const Vector3 offsets[] = {{0, 0.5f, 0}, {0.5f, 0, 0}, {-0.5f, 0, 0}, {0, -0.5f, 0}};
    const auto    flights   = Directions(PoolCopies(), 4);
    for (std::size_t i = 0; i < 4; ++i) {
        // Each bullet is measured from its own muzzle to its own arm of the cross. The bound of
        // 0.9999 allows about 0.8 degrees.
        const Vector3 from = gun.shootPoints[i]->transform().position();
        EXPECT_GT(Vector3::Dot(flights[i], ((aim + offsets[i]) - from).normalized()), 0.9999f) << i;
    }
    _world->Frames(10);
    Tap(Next());
    _world->Frames(3);
    // The first four are still in flight, so two taps make eight.
    EXPECT_EQ(ActiveBullets(), 8) << "four per tap";
}

TEST_F(WeaponKindTest, TheFuturistGunFiresOneParallelBulletPerMuzzle) {
    auto& gun = Equip<LevelGame::Weapons::FuturistGun>(WeaponType::Futurist, [](engine::Entity& root, LevelGame::Weapons::FuturistGun& w) {
        for (int i = 0; i < 3; ++i)
            w.shootPoints.emplace_back(Muzzle(root, "ShootPoint" + std::to_string(i), Vector3(-0.2f + 0.2f * float(i), 0, 0.5f)));
    });
    Tap(Next());
    _world->Frames(3);
    ASSERT_EQ(ActiveBullets(), 3);
    const auto flights = Directions(PoolCopies(), 3);
    // Compared with the weapon's one direction and not with a line from each muzzle to the aim
    // point: the flights stay side by side and don't meet.
    for (const Vector3& flight : flights) EXPECT_GT(Vector3::Dot(flight, gun.Direction().normalized()), 0.9999f);
}

TEST_F(WeaponKindTest, HeldAA12BurstsOverlapAndAZeroGapBurstLeavesInOneFrame) {
    // Set before Equip, which makes the pool. Some thirty bullets may be out at once here, more
    // than the default twelve.
    _poolSize  = 60;
    auto& gun  = Equip<LevelGame::Weapons::AA12Gun>(WeaponType::AA_12);
    // A burst of five with gaps of 0.05 s lasts 0.2 s, but a new one may start every 0.1 s. Over a
    // hold of 0.6 s that is up to about six bursts or thirty bullets, well above the sixteen asked
    // for.
    gun.bulletsNumber  = 5;
    gun.miniReloadTime = 0.05f;
    gun.reloadTime     = 0.1f;
    gun.scatter        = 0.0f;
    engine::ScriptedInput::Current().Tap(Next(), 0, Centre(), 36); // 0.6 s
    _world->Frames(37);
    // One burst at a time would give at most one bullet per 0.05 s, twelve in all.
    EXPECT_GT(ActiveBullets(), 16);

    gun.miniReloadTime = 0.0f;
    // Long enough for the earlier bullets to return to the pool, so the five counted afterwards
    // all belong to the new tap.
    _world->Seconds(3.5f);
    ASSERT_EQ(ActiveBullets(), 0);
    Tap(Next());
    // A single frame is run, so a burst spread over several frames would come up short.
    _world->Frames(1);
    EXPECT_EQ(ActiveBullets(), 5);
}

TEST_F(WeaponKindTest, TheAA12SpreadsItsBurstInWorldXAndYOnly) {
    _poolSize = 20;
    auto& gun = Equip<LevelGame::Weapons::AA12Gun>(WeaponType::AA_12);
    gun.bulletsNumber = 10;
    gun.scatter       = 2.0f;
    Tap(Next());
    _world->Frames(2);
    ASSERT_EQ(ActiveBullets(), 10);
    // Taken from the first shot as the measure for the rest. The forward speed stays equal only if
    // scatter shifts x and y of the push and the result isn't scaled back to a fixed length.
    const float forwardSpeed = PoolCopies().front()->rb->velocity().z;
    bool        spread       = false;
    for (Bullet* bullet : PoolCopies()) {
        // The pool holds twenty copies and ten were fired; resting ones would distort the
        // comparison.
        if (!bullet->entity().activeSelf()) continue;
        const Vector3 v = bullet->rb->velocity();
        EXPECT_NEAR(v.z, forwardSpeed, forwardSpeed * 0.001f);
        // The tap is at the centre, so without scatter x and y would be near zero. One clearly
        // sideways bullet is enough, since a single random offset can happen to be small.
        spread = spread || std::fabs(v.x) > 1.0f || std::fabs(v.y) > 1.0f;
    }
    EXPECT_TRUE(spread);
}

TEST_F(WeaponKindTest, TheHandMiniGunAlternatesSecondFirstSecondMuzzle) {
    _poolSize = 20;
    auto& gun = Equip<LevelGame::Weapons::HandMiniGun>(WeaponType::HandMiniGun, [](engine::Entity& root, LevelGame::Weapons::HandMiniGun& w) {
        // Moves the standard muzzle to the left, leaving 0.6 between it and the second one on the
        // right.
        root.transform().Find("ShootPoint")->SetLocalPosition(Vector3(-0.3f, 0, 0.5f));
        w.secondShotPoint = Muzzle(root, "SecondShotPoint", Vector3(0.3f, 0, 0.5f));
    });
    gun.reloadTime = 0.1f;
    engine::ScriptedInput::Current().Tap(Next(), 0, Centre(), 40);
    _world->Frames(3);
    // Read after the first frames, once the weapon has turned towards the finger.
    const engine::Vector3 firstMuzzle = gun.ShootPoint()->transform().position();
    _world->Frames(38);
    const auto copies = PoolCopies();
    int        shots  = 0;
    for (Bullet* bullet : copies) {
        if (!bullet->entity().activeSelf()) continue;
        // The flights are parallel: how far a bullet's line lies from the first muzzle tells where it left.
        const Vector3 along = bullet->rb->velocity().normalized();
        const Vector3 away  = bullet->transform().position() - firstMuzzle;
        // Removes the part of the offset that runs along the flight and keeps the sideways
        // distance. With the first muzzle at (-0.3, 0, 0.5), a bullet at (0.3, 0, 5) flying along
        // z gives an offset of (0.6, 0, 4.5) and so 0.6; one from the first muzzle gives about 0.
        const float   apart = (away - along * Vector3::Dot(away, along)).magnitude();
        // The limit of 0.3 is half the gap between the muzzles. Shots 0, 2 and so on come from the
        // second muzzle, shots 1, 3 and so on from the first.
        EXPECT_EQ(apart > 0.3f, shots % 2 == 0) << "shot " << shots << " lies " << apart << " off the first muzzle";
        ++shots;
    }
    EXPECT_GE(shots, 4);
}

// The grenade's own damage, whatever the weapon's bullet damage says.
TEST_F(WeaponKindTest, GrenadeWeaponsHitWithTheGrenadesDamageNotTheirOwn) {
    constexpr const char* GrenadePath = "Prefabs/Test/Weapons/Grenade";
    engine::Resources::RegisterPrefab(engine::Prefab{GrenadePath, "Grenade", Vector3::zero, engine::Quaternion::identity, {1, 1, 1},
                                                     [](engine::Entity& root) {
                                                         root.AddComponent<engine::Rigidbody>().SetUseGravity(false);
                                                         root.AddComponent<engine::BoxCollider>(Vector3(0.2f, 0.2f, 0.2f));
                                                         // Eight points for the burst, matching the eight
                                                         // bullets counted at the end; the default pool of
                                                         // twelve can supply them.
                                                         for (int i = 0; i < 8; ++i) {
                                                             auto& p = root.world().CreateEntity("SpawnPoint" + std::to_string(i), &root.transform());
                                                             p.transform().SetLocalEulerAngles(Vector3(90, 45.0f * float(i), 0));
                                                         }
                                                         auto& g         = root.AddComponent<LevelGame::Weapons::GrenadeBullet>();
                                                         // The grenade is still whole after the three frames
                                                         // (0.05 s) when it is looked for, and has burst once
                                                         // the further 0.4 s have passed.
                                                         g.explosionTime = 0.3f;
                                                         // Called after the children exist, because it
                                                         // searches for them by the common start of their
                                                         // names.
                                                         g.FindSpawnPoints("SpawnPoint");
                                                     }});
    for (const bool hand : {false, true}) {
        // A new world for each weapon, so bullets from the other one's burst can't enter the
        // counts.
        TearDown();
        SetUp();
        LevelGame::Weapons::BaseWeapon* weapon = nullptr;
        if (hand) {
            auto& w         = Equip<LevelGame::Weapons::HandGrenade>(WeaponType::HandGrenade);
            w.bulletCapsule = GrenadePath;
            weapon          = &w;
        } else {
            auto& w         = Equip<LevelGame::Weapons::Gungrenad>(WeaponType::Gungrenad);
            w.bulletCapsule = GrenadePath;
            weapon          = &w;
        }
        // Far from the grenade's 0.25, so the damage on a bullet tells which of the two it was
        // given.
        weapon->bulletDamage = 40.0f;
        Tap(Next());
        _world->Frames(3);
        auto grenades = _world->FindObjectsOfType<LevelGame::Weapons::BaseGrenade>();
        ASSERT_EQ(grenades.size(), 1u) << hand;
        EXPECT_GT(Vector3::Dot(grenades.front()->Rb()->velocity().normalized(), weapon->Direction().normalized()), 0.999f);
        _world->Seconds(0.4f);
        EXPECT_TRUE(_world->FindObjectsOfType<LevelGame::Weapons::BaseGrenade>().empty()) << hand;
        const auto copies = PoolCopies();
        // Counts all copies, in flight or already back in the pool. Exact comparison works because
        // 0.25 and 40 have exact float values and are passed on unchanged.
        EXPECT_EQ(std::count_if(copies.begin(), copies.end(), [](Bullet* b) { return b->Damage() == 0.25f; }), 8) << hand;
        EXPECT_EQ(std::count_if(copies.begin(), copies.end(), [](Bullet* b) { return b->Damage() == 40.0f; }), 0) << hand;
    }
}

} // namespace
} // namespace levels_test

// The shipped weapons: every catalogue entry's template carries the kind named after it and fires from
// its muzzles into the level's bullet pool.
#include "content/AssetsDir.hpp"
#include "content/levels/CharacterPrefab.hpp"
#include "content/levels/LevelArmoury.hpp"
#include "content/levels/WeaponCatalogue.hpp"
#include "game/levels/Weapons/ColorGun.hpp"
#include "game/levels/Weapons/MiniGun.hpp"
#include "game/levels/Weapons/Pistol.hpp"
#include "game/levels/Weapons/Sniper.hpp"

namespace levels_test {
namespace {

// A cast that fails yields null and so false, as does a null weapon. A value without a case falls
// through to the final false, so a new kind needs its own line here before the catalogue test can
// pass for it.
bool IsKind(const LevelGame::Weapons::BaseWeapon* weapon, WeaponType type) {
    using namespace LevelGame::Weapons;
    switch (type) {
        case WeaponType::Pistol: return dynamic_cast<const Pistol*>(weapon);
        case WeaponType::ColorGun: return dynamic_cast<const ColorGun*>(weapon);
        case WeaponType::FourGun: return dynamic_cast<const FourGunWeapon*>(weapon);
        case WeaponType::Sniper: return dynamic_cast<const Sniper*>(weapon);
        case WeaponType::Gungrenad: return dynamic_cast<const Gungrenad*>(weapon);
        case WeaponType::Futurist: return dynamic_cast<const FuturistGun*>(weapon);
        case WeaponType::AA_12: return dynamic_cast<const AA12Gun*>(weapon);
        case WeaponType::MiniGun: return dynamic_cast<const MiniGun*>(weapon);
        case WeaponType::HandGrenade: return dynamic_cast<const HandGrenade*>(weapon);
        case WeaponType::HandMiniGun: return dynamic_cast<const HandMiniGun*>(weapon);
    }
    return false;
}

TEST_F(WeaponKindTest, EveryCatalogueWeaponIsItsKindAndFiresIntoTheLevelsPool) {
    engine::Resources::SetAssetRoot(CONTENT_ASSETS_DIR);
    const auto& catalogue = content::levels::WeaponCatalogue();
    // Ten entries, as many as IsKind has cases.
    ASSERT_EQ(catalogue.WeaponConfigs.size(), 10u);
    for (const auto& entry : catalogue.WeaponConfigs) {
        TearDown();
        SetUp();
        _world->BeginBuild();
        auto& pooler = _world->CreateEntity("Managers").AddComponent<LevelGame::Pooler>();
        // Uses the shipped bullet pool in place of the fixture's small one, so MakePool and Equip
        // are left out of this test.
        content::levels::AddBulletPool(pooler);
        _world->EndBuild();
        _pooler = pooler;
        // Stored before the controller is built, because the controller chooses its weapon from
        // this value.
        LevelGame::Data::GameValues::SetCurrentEquipWeapon(entry);
        _world->BeginBuild();
        engine::Entity& character = _world->CreateEntity("Character");
        // The hand exists before the controller is added, and the name check further down confirms
        // that the controller was put on it.
        _world->CreateEntity(content::levels::WeaponHandName, &character.transform());
        auto& controller = content::levels::AddWeaponController(character);
        _world->EndBuild();
        ASSERT_NE(controller.EquippedWeapon(), nullptr) << entry.id;
        EXPECT_EQ(controller.entity().name(), content::levels::WeaponHandName);
        const auto* weapon = controller.EquippedWeapon()->GetComponent<LevelGame::Weapons::BaseWeapon>();
        ASSERT_TRUE(IsKind(weapon, entry.WeaponType)) << entry.id;
        EXPECT_NE(weapon->shotSound, nullptr) << entry.id << " has its shot";

        engine::Transform* model = controller.EquippedWeapon()->transform().Find("Model");
        ASSERT_NE(model, nullptr);
        // Taken before the shot, as the reference both for the kick and for the return.
        const Vector3 rest = model->localPosition();
        Tap(Next(), Centre(), 2);
        _world->Frames(3);
        EXPECT_LT(model->localPosition().z, rest.z - 0.002f) << entry.id << " kicks back";
        _world->Frames(1);
        // These two throw a grenade first, so bullets appear only after it bursts and need a
        // longer wait and a different check.
        const bool grenade = entry.WeaponType == WeaponType::Gungrenad || entry.WeaponType == WeaponType::HandGrenade;
        if (!grenade) {
            EXPECT_GE(ActiveBullets(), 1) << entry.id;
            // Gives the recoil time to run out before the model's position is compared with the
            // one at rest.
            _world->Seconds(0.3f);
            EXPECT_EQ(model->localPosition(), rest) << entry.id << " settles back in the hand";
            continue;
        }
        EXPECT_EQ(_world->FindObjectsOfType<LevelGame::Weapons::BaseGrenade>().size(), 1u) << entry.id;
        // Long enough for the shipped grenade to go off while bullets of its burst are still out
        // to be counted.
        _world->Seconds(2.5f);
        EXPECT_GE(ActiveBullets(), 8) << entry.id << ": the grenade's burst";
    }
}

} // namespace
} // namespace levels_test
