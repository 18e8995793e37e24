/*
 * Sets off the level game's traps in small physics scenes and checks what triggers them, whom they
 * kill and where their parts end up. The first tests build a trap from bare entities, wire its
 * fields between BeginBuild and EndBuild, then fire a pooled bullet, raise a flag or call the
 * trap. Later ones arm the shipped templates and trigger them by shots, by a platform event or by
 * screen taps in a booted level. Results are read after the shared _world has been stepped,
 * because bullets and bodies move only as its time passes.
 */
#include "levels/WeaponFixture.hpp"

#include "engine/physics/CapsuleCollider.hpp"
#include "game/levels/Traps/Barrel.hpp"
#include "game/levels/Traps/BeamTrap.hpp"
#include "game/levels/Traps/IronBeam.hpp"
#include "game/levels/Traps/Scythe.hpp"
#include "game/levels/Traps/ScytheTrap.hpp"
#include "game/levels/Traps/SpikedWall.hpp"
#include "game/levels/Traps/SpringTrap.hpp"
#include "game/levels/Traps/Target.hpp"

namespace levels_test {
namespace {

using engine::Vector3;
using LevelGame::Enemies::Enemy;

// An empty marker: counting these in the world tells how often the barrel spawned its effect.
class Boom : public engine::Component {};

class TrapTest : public WeaponsTest {
protected:
    void SetUp() override {
        WeaponsTest::SetUp();
        // Shoot draws its bullets from this pool, so it has to exist before the first shot.
        MakePool(8);
    }

    // A pooled bullet flying from `from` at `to`.
    void Shoot(Vector3 from, Vector3 to) {
        engine::Entity* copy = _pooler->SpawnFromPool("Bullet", from, engine::Quaternion::identity);
        // A failed ASSERT leaves Shoot alone, not the calling test, which runs on without a bullet
        // and is still marked as failed.
        ASSERT_NE(copy, nullptr);
        // The target gives just the direction; the speed is fixed at 60 units a second, so 6 units
        // take 0.1 s. The two points must differ, or there is no direction to fly in.
        copy->GetComponent<LevelGame::Weapons::Bullet>()->rb->SetVelocity((to - from).normalized() * 60.0f);
    }

    // Contacts do not push a kinematic body, so a trap part moves only by its own code and its end
    // position can be checked to a hundredth.
    engine::Rigidbody& Kinematic(engine::Entity& entity) {
        auto& body = entity.AddComponent<engine::Rigidbody>();
        body.SetIsKinematic(true);
        body.SetUseGravity(false);
        return body;
    }

    // The fixture's enemies carry this body on their "Torso" child. There is no null check, so it
    // suits enemies that have that child.
    static engine::Rigidbody& BodyOf(Enemy& enemy) { return *enemy.transform().Find("Torso")->entity().GetComponent<engine::Rigidbody>(); }

    LevelGame::Traps::SpikedWall& MakeSpikedWall(Vector3 at, engine::Transform* parent = nullptr) {
        _world->BeginBuild();
        engine::Entity& wall = _world->CreateEntity("Wall", parent);
        // The wall is not turned, so its back points along negative z and a wall built at the
        // origin ends its slide at z -2.6.
        wall.transform().SetPosition(at);
        Kinematic(wall);
        wall.AddComponent<engine::BoxCollider>(Vector3(2, 2, 0.3f));
        auto& trap = wall.AddComponent<LevelGame::Traps::SpikedWall>();
        _world->EndBuild();
        return trap;
    }
};

TEST_F(TrapTest, ABarrelShotTwiceExplodesOnceKillingWithinTwoUnitsAndThrowingLooseBodies) {
    // The barrel knows its effect by path alone, so this path and barrel.VFX below must stay the
    // same text.
    engine::Resources::RegisterPrefab(engine::Prefab{"Prefabs/Test/Traps/Boom", "Boom", Vector3::zero, engine::Quaternion::identity,
                                                     {1, 1, 1}, [](engine::Entity& e) { e.AddComponent<Boom>(); }});
    _world->BeginBuild();
    engine::Entity& root = _world->CreateEntity("Barrel");
    root.AddComponent<engine::CapsuleCollider>(0.4f, 1.2f);
    auto& barrel = root.AddComponent<LevelGame::Traps::Barrel>();
    barrel.VFX   = "Prefabs/Test/Traps/Boom";
    _world->EndBuild();
    // The Ref turns false once the entity is destroyed, whereas the plain references root and
    // barrel would dangle. Neither may be used after the last wait.
    engine::Ref<engine::Entity> alive(root);
    // The near enemy stands 1.5 from the barrel, inside the reach of 2, and the far one 3.0 away
    // on the other side. The crate at 1.2 has a body but is no enemy, so it shows the push without
    // the kill.
    Enemy& near = MakeEnemy(Vector3(1.5f, 0, 0), true, 10.0f, Vector3(0.4f, 0.4f, 0.4f));
    Enemy& far  = MakeEnemy(Vector3(-3.0f, 0, 0), true, 10.0f, Vector3(0.4f, 0.4f, 0.4f));
    engine::Entity& crate = _world->CreateEntity("Crate");
    crate.transform().SetPosition(Vector3(0, 0, 1.2f));
    crate.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    crate.AddComponent<engine::BoxCollider>(Vector3(0.3f, 0.3f, 0.3f));

    Shoot(Vector3(0, 0, -6), Vector3::zero);
    _world->Seconds(0.3f);
    // The barrel is still there at this point, so this bullet can hit it again; a second explosion
    // would show as a second Boom.
    Shoot(Vector3(0, 0, -6), Vector3::zero);
    _world->Seconds(0.3f);
    EXPECT_TRUE(barrel.HasExploded());
    EXPECT_EQ(_world->FindObjectsOfType<Boom>().size(), 1u);
    EXPECT_TRUE(near.IsDead());
    EXPECT_FALSE(far.IsDead());
    EXPECT_GT(crate.GetComponent<engine::Rigidbody>()->velocity().z, 0.5f) << "thrown away from the barrel";
    EXPECT_GT(BodyOf(near).velocity().x, 0.1f);
    // The first bullet needs at most 6 / 60 = 0.1 s, so the barrel is due to go at about 2.1 s.
    // The waits add up to 0.3 + 0.3 + 1.6 = 2.2 s.
    _world->Seconds(1.6f);
    EXPECT_FALSE(alive) << "gone two seconds after it blew";
}

TEST_F(TrapTest, ASpikedWallKillsOnlyWhileItSlidesOut) {
    auto& wall = MakeSpikedWall(Vector3::zero);
    engine::Ref<LevelGame::Traps::SpikedWall> trap(wall);
    // Fetched up front because the trap component destroys itself when the slide ends. From then
    // on `wall` must not be used, while the body lives on with its entity.
    engine::Rigidbody& body = *wall.GetComponent<engine::Rigidbody>();
    Enemy& before = MakeEnemy(Vector3(0, 0, -1.0f), true, 10.0f, Vector3(0.4f, 0.4f, 0.4f));
    // The wall is 0.3 thick, so its back face is at z -0.15 and the enemy meets it after at most
    // 0.85 / 6 = 0.14 s. The wait of 0.3 s makes sure that they touched.
    BodyOf(before).SetVelocity(Vector3(0, 0, 6));
    _world->Seconds(0.3f);
    EXPECT_FALSE(before.IsDead()) << "a wall not yet set off is a plain wall";
    // Taken away so that it does not stand in the path of the slide that comes next.
    _world->Destroy(before.entity());

    Enemy& inThePath = MakeEnemy(Vector3(0.5f, 0, -1.5f), true, 10.0f, Vector3(0.4f, 0.4f, 0.4f));
    wall.ActivateTrap();
    _world->Seconds(0.6f);
    EXPECT_TRUE(inThePath.IsDead());
    EXPECT_FALSE(trap) << "its work is done once the move ends";
    EXPECT_NEAR(body.position().z, -2.6f, 0.01f);

    Enemy& after = MakeEnemy(Vector3(0, 0, -4.5f), true, 10.0f, Vector3(0.4f, 0.4f, 0.4f));
    // The stopped wall's back face is at -2.6 - 0.15 = -2.75, so the enemy gets there within 1.75
    // / 6 = 0.29 s, well inside the wait of 0.5 s.
    BodyOf(after).SetVelocity(Vector3(0, 0, 6));
    _world->Seconds(0.5f);
    EXPECT_FALSE(after.IsDead());
    EXPECT_NEAR(body.position().z, -2.6f, 0.01f) << "it stays where it stopped";
}

TEST_F(TrapTest, AShotTargetSlidesItsWallOutAndSinksTwoUnitsOnce) {
    // Five units to the side, the wall stays clear of the bullets, which fly along x 0.
    auto& wall = MakeSpikedWall(Vector3(5, 0, 0));
    _world->BeginBuild();
    engine::Entity& target = _world->CreateEntity("Target");
    Kinematic(target);
    engine::Entity& board = _world->CreateEntity("Board", &target.transform());
    board.transform().SetLocalPosition(Vector3(0, 1.5f, 0));
    // The board has a collider but no body, so a hit counts for the target's kinematic body, where
    // the Target component sits.
    board.AddComponent<engine::BoxCollider>(Vector3(1, 1, 0.1f));
    auto& trap       = target.AddComponent<LevelGame::Traps::Target>();
    trap._spikedWall = wall;
    _world->EndBuild();

    Shoot(Vector3(0, 1.5f, -6), Vector3(0, 1.5f, 0));
    _world->Seconds(0.1f);
    ASSERT_TRUE(trap.IsActivated());
    EXPECT_TRUE(wall.IsActivated());
    _world->Seconds(0.5f);
    // Half a second at 2 units a second gives -1.0. The tolerance of 0.15 stands for 0.075 s,
    // which allows for the moment at which the bullet arrived.
    EXPECT_NEAR(target.transform().localPosition().y, -1.0f, 0.15f) << "linear, 2 units a second";
    _world->Seconds(0.6f);
    EXPECT_NEAR(target.transform().localPosition().y, -2.0f, 0.001f);

    // The board has sunk with its target from 1.5 to -0.5, so the second shot has to aim there.
    // The wait of 1.2 s is longer than a whole sink, so a restarted move would show.
    Shoot(Vector3(0, -0.5f, -6), Vector3(0, -0.5f, 0));
    _world->Seconds(1.2f);
    EXPECT_NEAR(target.transform().localPosition().y, -2.0f, 0.001f) << "a second shot does nothing";
}

TEST_F(TrapTest, AnIronBeamKillsAtAnySpeedButASliverBelowItsDragFigure) {
    const struct {
        float Speed;
        bool  Kills;
    } cases[] = {{0.0f, true}, {1.0f, true}, {2.9995f, false}, {3.0f, true}, {7.0f, true}};
    // Kills is static and needs no beam. With a drag figure of 3, the speed 2.9995 spares the
    // enemy, while 0, 1, exactly 3 and 7 kill.
    for (const auto& c : cases) EXPECT_EQ(LevelGame::Traps::IronBeam::Kills(c.Speed, 3), c.Kills) << c.Speed;

    // Resting on the floor, still: an enemy walking into it dies.
    Wall(Vector3(0, -0.5f, 0), Vector3(10, 1, 10));
    _world->BeginBuild();
    engine::Entity& beam = _world->CreateEntity("IronBeam");
    // Half the beam's height of 0.3 puts its underside on the floor at y 0, so it does not drop
    // and lies still when the enemy comes.
    beam.transform().SetPosition(Vector3(0, 0.15f, 0));
    beam.AddComponent<engine::Rigidbody>().SetMass(40.0f);
    beam.AddComponent<engine::BoxCollider>(Vector3(2.6f, 0.3f, 0.3f));
    beam.AddComponent<LevelGame::Traps::IronBeam>();
    _world->EndBuild();
    _world->Seconds(0.5f);
    Enemy& walker = MakeEnemy(Vector3(0, 0.2f, -1.5f), true, 10.0f, Vector3(0.4f, 0.3f, 0.4f));
    // From z -1.5 to the beam's face at -0.15 it is 1.35 units, at most 0.68 s at this speed, so
    // the enemy arrives within the second that follows.
    BodyOf(walker).SetVelocity(Vector3(0, 0, 2));
    _world->Seconds(1.0f);
    EXPECT_TRUE(walker.IsDead());
}

TEST_F(TrapTest, ShootingTheRopeDropsTheBeamOnTheEnemyBelow) {
    _world->BeginBuild();
    engine::Entity& rope = _world->CreateEntity("Rope");
    rope.transform().SetPosition(Vector3(0, 2.5f, 0));
    auto& ropeCollider = rope.AddComponent<engine::BoxCollider>(Vector3(3, 0.12f, 0.14f));
    rope.AddComponent<LevelGame::Traps::BeamTrap>().rope = ropeCollider;
    engine::Entity& beam = _world->CreateEntity("IronBeam");
    // The beam's underside is at 2.72 - 0.15 = 2.57 and the rope's top at 2.5 + 0.06 = 2.56, so
    // the beam settles by a hundredth and then rests on the rope.
    beam.transform().SetPosition(Vector3(0, 2.72f, 0));
    beam.AddComponent<engine::Rigidbody>().SetMass(40.0f);
    beam.AddComponent<engine::BoxCollider>(Vector3(2.6f, 0.3f, 0.3f));
    beam.AddComponent<LevelGame::Traps::IronBeam>();
    _world->EndBuild();
    // The beam reaches from x -1.3 to 1.3, so an enemy at 0.8 is under it, yet away from the
    // bullet's path at x -0.5.
    Enemy& below = MakeEnemy(Vector3(0.8f, 1.0f, 0));
    _world->Seconds(0.5f);
    EXPECT_FALSE(below.IsDead()) << "the rope holds the beam";

    // A height of 2.45 is inside the rope's span of 2.44 to 2.56 and below the beam, so the shot
    // is aimed at the rope and not at what it carries.
    Shoot(Vector3(-0.5f, 2.45f, -6), Vector3(-0.5f, 2.45f, 0));
    _world->Seconds(0.8f);
    EXPECT_FALSE(ropeCollider.enabled());
    EXPECT_TRUE(below.IsDead());
}

TEST_F(TrapTest, ASpringPlateJumpsWithItsCoilKillsWhatStandsOnItAndFiresOnce) {
    _world->BeginBuild();
    engine::Entity& root   = _world->CreateEntity("SpringTrap");
    engine::Entity& coil   = _world->CreateEntity("Spring", &root.transform());
    coil.transform().SetLocalScale(Vector3(1, 0.01f, 1));
    engine::Entity& plate  = _world->CreateEntity("Plate", &root.transform());
    plate.transform().SetLocalPosition(Vector3(0, 0.1f, 0));
    Kinematic(plate);
    plate.AddComponent<engine::BoxCollider>(Vector3(1.5f, 0.16f, 1.5f));
    auto& spring        = plate.AddComponent<LevelGame::Traps::SpringTrap>();
    // This one value sets both ends: the plate rises by it, from 0.1 to 1.6, and the coil's y
    // scale grows to it, from 0.01 to 1.5.
    spring.endPositionY = 1.5f;
    spring.spring       = coil;
    spring.curve        = engine::AnimationCurve::Linear(0, 0, 1, 1);
    _world->EndBuild();
    engine::Ref<LevelGame::Traps::SpringTrap> trap(spring);
    Enemy& standing = MakeEnemy(Vector3(0, 0.45f, 0), true, 10.0f, Vector3(0.4f, 0.4f, 0.4f));

    spring.activate = true;
    _world->Seconds(0.35f);
    EXPECT_TRUE(standing.IsDead());
    // With a linear curve, half the rise of 1.5, which is 0.75, is reached at about 0.35 s. The
    // whole move thus takes about 0.7 s, and the two waits of 0.85 s together go past its end.
    EXPECT_NEAR(plate.transform().position().y, 0.1f + 0.75f, 0.15f);
    _world->Seconds(0.5f);
    EXPECT_FALSE(trap);
    EXPECT_NEAR(plate.transform().position().y, 1.6f, 0.01f);
    EXPECT_NEAR(coil.transform().localScale().y, 1.5f, 0.01f);
}

TEST_F(TrapTest, AScytheRisesThenSpinsItsBladeThroughTheEnemiesItMeets) {
    _world->BeginBuild();
    engine::Entity& root  = _world->CreateEntity("ScytheTrap");
    engine::Entity& blade = _world->CreateEntity("Scythe", &root.transform());
    blade.transform().SetLocalPosition(Vector3(0, 1, 0));
    auto& bladeBody = Kinematic(blade);
    engine::Entity& arm = _world->CreateEntity("BladeA", &blade.transform());
    arm.transform().SetLocalPosition(Vector3(0.8f, 0, 0));
    arm.AddComponent<engine::BoxCollider>(Vector3(1.2f, 0.1f, 0.15f));
    blade.AddComponent<LevelGame::Traps::Scythe>();
    auto& trap        = root.AddComponent<LevelGame::Traps::ScytheTrap>();
    trap.scythe       = bladeBody;
    trap.speed        = 360.0f;
    trap.endPositionY = 1.0f;
    _world->EndBuild();
    // No time has passed since EndBuild, so the trap's startup has already run there. Its fields
    // therefore have to be set before that call.
    EXPECT_NEAR(root.transform().localPosition().y, -1.0f, 0.001f) << "hidden in the floor";
    EXPECT_FALSE(blade.activeSelf());

    // The arm starts along x and covers 0.2 to 1.4 from the axis, so it sweeps the distance of 0.9
    // at which this enemy stands. At 360 degrees a second the quarter turn takes 0.25 s.
    Enemy& aside = MakeEnemy(Vector3(0, 1.0f, -0.9f), true, 10.0f, Vector3(0.3f, 0.4f, 0.3f));
    trap.Activate = true;
    _world->Seconds(0.55f);
    EXPECT_NEAR(root.transform().localPosition().y, 0.0f, 0.001f);
    EXPECT_TRUE(blade.activeSelf());
    EXPECT_TRUE(trap.IsActivated());
    const Vector3 armBefore = arm.transform().position();
    _world->Seconds(0.3f);
    // Measured after the rise has ended, so the spin alone accounts for it: 0.3 s turn the arm by
    // 108 degrees, which moves its centre, 0.8 from the axis, by about 1.3.
    EXPECT_GT((arm.transform().position() - armBefore).magnitude(), 0.5f) << "spinning about its up axis";
    EXPECT_TRUE(aside.IsDead());
}

} // namespace
} // namespace levels_test

// The shipped traps: each template is armed, and a shot at the part a player would aim at sets it off.
#include "content/AssetsDir.hpp"
#include "content/levels/ArmouryTemplates.hpp"
#include "content/levels/LevelArmoury.hpp"

namespace levels_test {
namespace {

// Searches depth first, testing a child before its own children, and returns the first match. The
// root itself is not tested, and null means that no descendant has the name.
engine::Entity* FindDeep(engine::Entity& root, const std::string& name) {
    for (engine::Transform* child : root.transform().children()) {
        if (child->entity().name() == name) return &child->entity();
        if (engine::Entity* deeper = FindDeep(child->entity(), name)) return deeper;
    }
    return nullptr;
}

TEST_F(TrapTest, EveryShippedTrapGoesOffWhenItsPartIsShot) {
    namespace cl = content::levels;
    engine::Resources::SetAssetRoot(CONTENT_ASSETS_DIR);
    // Done once before the loop, so the armed templates have to outlast the TearDown and SetUp of
    // each round.
    cl::ArmLevelTemplates();
    const struct {
        const char* Template;
        const char* Part;
        Vector3     Aim; // from the part's origin
        // The barrel and the target are asked for their flag. The spring and the wall are judged
        // by how far they moved, because their components destroy themselves when the move ends
        // and may be gone by the time of the check.
        std::function<bool(engine::Entity&)> WentOff;
    } cases[] = {
        {cl::BarrelTrap, cl::TrapParts::Bottom, Vector3(0, 0.6f, 0),
         [](engine::Entity& r) { return r.GetComponent<LevelGame::Traps::Barrel>()->HasExploded(); }},
        {cl::TargetTemplate, "Board", Vector3::zero,
         [](engine::Entity& r) { return FindDeep(r, cl::TrapParts::Target)->GetComponent<LevelGame::Traps::Target>()->IsActivated(); }},
        {cl::SpringTrapTemplate, cl::TrapParts::Plate, Vector3::zero,
         [](engine::Entity& r) { return FindDeep(r, cl::TrapParts::Plate)->transform().localPosition().y > 0.5f; }},
        {cl::SpikedWallTemplate, "Plate", Vector3::zero,
         [](engine::Entity& r) { return FindDeep(r, cl::TrapParts::Wall)->transform().localPosition().z < -1.0f; }},
        {cl::BeamTrapTemplate, cl::TrapParts::Rope, Vector3(0.8f, -0.02f, 0),
         [](engine::Entity& r) { return !FindDeep(r, cl::TrapParts::Rope)->GetComponent<engine::Collider>()->enabled(); }},
    };
    for (const auto& c : cases) {
        // gtest has already run SetUp, so each round first closes the world before it, and gtest's
        // own TearDown closes the last. Calling the base SetUp skips MakePool, since the shipped
        // bullet pool is added below.
        TearDown();
        WeaponsTest::SetUp();
        _world->BeginBuild();
        auto& pooler = _world->CreateEntity("Managers").AddComponent<LevelGame::Pooler>();
        cl::AddBulletPool(pooler);
        _world->EndBuild();
        // Shoot spawns through this member, so it must point at the pooler of the current round's
        // world.
        _pooler = pooler;
        Wall(Vector3(0, -0.5f, 0), Vector3(8, 1, 8));
        engine::Entity& trap = _world->Instantiate(c.Template);
        _world->Frames(2);
        engine::Entity* part = FindDeep(trap, c.Part);
        ASSERT_NE(part, nullptr) << c.Template;
        const Vector3 at = part->transform().position() + c.Aim;
        Shoot(Vector3(at.x, at.y, -6), at);
        _world->Seconds(1.0f);
        EXPECT_TRUE(c.WentOff(trap)) << c.Template;
    }
}

} // namespace
} // namespace levels_test

#include "game/levels/Managers/PlatformsManager.hpp"
#include "game/levels/Platform.hpp"

namespace levels_test {
namespace {

TEST_F(TrapTest, TheShippedScytheRisesAndSpinsWhenThePlayerReachesItsPlatform) {
    engine::Resources::SetAssetRoot(CONTENT_ASSETS_DIR);
    content::levels::ArmLevelTemplates();
    _world->BeginBuild();
    engine::Entity& level = _world->CreateEntity("Level");
    auto& platforms       = level.AddComponent<LevelGame::Managers::PlatformsManager>();
    for (int i = 0; i < 2; ++i) {
        auto& platform = _world->CreateEntity("Platform" + std::to_string(i), &level.transform()).AddComponent<LevelGame::Platform>();
        platforms.Platforms.emplace_back(platform);
        // The two lists run in parallel: entry i of Enemies belongs to entry i of Platforms.
        platforms.Enemies.push_back(platform.Enemies);
    }
    _world->EndBuild();
    engine::Entity& scythe = _world->Instantiate(engine::Resources::GetPrefab(content::levels::ScytheTrapTemplate),
                                                 &platforms.Platforms[1]->transform());
    engine::Entity* blade = FindDeep(scythe, content::levels::TrapParts::Scythe);
    ASSERT_NE(blade, nullptr);

    // The scythe stands under platform 1, so the event for platform 0 must leave it hidden. That
    // shows the trap checks the index and does not react to just any event.
    LevelGame::GameEvents::ActivateLevelPartEnemy(0);
    _world->Seconds(1.0f);
    EXPECT_FALSE(blade->activeSelf()) << "another platform";
    LevelGame::GameEvents::ActivateLevelPartEnemy(1);
    _world->Seconds(1.0f);
    EXPECT_TRUE(blade->activeSelf());
    const engine::Quaternion before = blade->transform().rotation();
    _world->Seconds(0.2f);
    // Twenty degrees in 0.2 s asks for at least 100 degrees a second. An angle between two
    // rotations does not exceed 180, so a speed close to a full turn in that time would read as
    // small.
    EXPECT_GT(engine::Quaternion::Angle(before, blade->transform().rotation()), 20.0f);
}

} // namespace
} // namespace levels_test

#include "content/GameCatalog.hpp"
#include "game/levels/Managers/GameManager.hpp"
#include "levels/LevelsFixture.hpp"

namespace levels_test {
namespace {

class ShippedTrapLevel : public LevelsTest {};

// The second level of the first world: shooting the barrel by the first platform's enemies kills them.
TEST_F(ShippedTrapLevel, ShootingTheBarrelClearsTheFirstPlatformOfTheSecondLevel) {
    std::string record = FirstStartRecord;
    // The text is 16 characters long, and the digit is an index, so 1 means the second level. If
    // the record does not contain it, find gives npos and replace throws, which fails the test
    // instead of quietly playing the first level.
    record.replace(record.find("\"currentLevel\":0"), 16, "\"currentLevel\":1");
    Put(record);
    CreateProfile();
    content::GameCatalog::Find("levels")->Boot();
    _world->Frames(2);
    auto* manager = LevelGame::Managers::GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    auto* barrel = manager->LevelObject()->GetComponentInChildren<LevelGame::Traps::Barrel>();
    ASSERT_NE(barrel, nullptr) << "the second level has its barrel";
    manager->StartGame();
    // A reference to the live list, which shrinks as enemies die; the count is therefore saved in
    // `before` ahead of the shots.
    const auto& enemies = *manager->PlatformsManager()->Enemies.front();
    for (int i = 0; i < 600; ++i) {
        _world->Frames(1);
        // Waits up to 600 frames for the first enemy to become active. The list may be empty and
        // its first entry may be a dead reference, so both are tested before IsActive.
        if (!enemies.empty() && enemies.front() && enemies.front()->IsActive()) break;
    }
    const std::size_t before = enemies.size();
    ASSERT_GE(before, 2u);
    for (int shot = 0; shot < 10 && !barrel->HasExploded(); ++shot) {
        // The screen point is worked out anew for each shot, so a moving camera does not spoil the
        // aim.
        const Vector3 screen = engine::Camera::main()->WorldToScreenPoint(barrel->transform().position() + Vector3(0, 0.6f, 0));
        engine::ScriptedInput::Current().Tap(engine::ScriptedInput::NextFrame(), 0, engine::Vector2(screen.x, screen.y));
        _world->Seconds(0.4f);
    }
    EXPECT_TRUE(barrel->HasExploded());
    EXPECT_TRUE(enemies.empty()) << enemies.size() << " of " << before << " left";
    // Clearing a platform with a trap lets the runner go on.
    _world->Seconds(3.0f);
    // At least 1, not exactly 1, because the runner may get further than the next platform in
    // three seconds.
    EXPECT_GE(manager->CurrentPlatform, 1);
}

} // namespace
} // namespace levels_test
