// The dead on the real enemy template: their layer, their rest, and the cap on how many are simulated.
#include "content/AssetsDir.hpp"
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "EnemySideSupport.hpp"
#include "content/arena/CombatLayers.hpp"
#include "content/arena/EnemyLayers.hpp"
#include "content/arena/EnemyPrefabs.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/Puppet.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/arena/Characters/Enemy/EnemyBodyPart.hpp"
#include "game/arena/Characters/Enemy/EnemyBodyPartRipOff.hpp"
#include "game/arena/Services/Abilities/InFlightService/InFlightService.hpp"
#include "game/arena/Services/Abilities/ReboundService/ReboundService.hpp"
#include "game/arena/Services/BulletFactory/BulletFactory.hpp"
#include "game/arena/Weapon/Bullet.hpp"

namespace {

using namespace Characters::Enemy;
using content::arena::CorpseLayer;
using engine::Vector3;

class CorpseTest : public testing::Test {
protected:
    engine::World                                                       world;
    enemy_side::ScopedService<Services::Experience::IExperienceService> experience{
        std::make_shared<enemy_side::FakeExperienceService>()};

    void SetUp() override { engine::Resources::SetAssetRoot(CONTENT_ASSETS_DIR); }

    void Floor() {
        engine::Entity& floor = world.CreateEntity("Floor");
        floor.transform().SetPosition(Vector3(0, -0.5f, 0));
        floor.AddComponent<engine::BoxCollider>(Vector3(200, 1, 200));
    }

    engine::Entity& Walker(const Vector3& at) {
        engine::Entity& root = world.Instantiate(engine::Resources::GetPrefab(content::arena::WalkerEnemyPath), at,
                                                 engine::Quaternion::identity);
        root.GetComponent<EnemyHealth>()->CalculateHealth(0.0f);
        return root;
    }

    static EnemyBodyPart& Part(engine::Entity& root, const char* name) {
        return *root.transform().Find("Ragdoll")->Find(name)->entity().GetComponent<EnemyBodyPart>();
    }
    static EnemyBodyPart& LimbPart(engine::Entity& root, const char* limb, const char* name) {
        return *root.transform().Find("Ragdoll")->Find(limb)->Find(name)->entity().GetComponent<EnemyBodyPart>();
    }
    static void Kill(engine::Entity& root) { Part(root, "Torso").Hit(1000.0f, Vector3::zero); }
    // A walker on the floor, killed a second ago: long enough to lie frozen.
    engine::Entity& KilledOnTheFloor() {
        Floor();
        engine::Entity& walker = Walker(Vector3(0, 0, 0));
        world.Frames(2);
        Kill(walker);
        world.Seconds(1.0f);
        return walker;
    }
    static EnemyDeath& Death(engine::Entity& root) { return *root.GetComponent<EnemyDeath>(); }
    // Fixed steps until `done` holds, at most `most` of them; how many were taken.
    template <class Done> int StepUntil(Done done, int most) {
        int step = 0;
        for (; step < most && !done(); ++step) world.Frame(engine::Time::FixedDeltaTime);
        return step;
    }
    static engine::Rigidbody& Torso(engine::Entity& root) {
        return *root.transform().Find("Ragdoll")->Find("Torso")->entity().GetComponent<engine::Rigidbody>();
    }
};

// The dead and their torn limbs leave the living's layer: they neither push the crowd nor trip the player,
// and still meet the floor, bullets and one another.
TEST_F(CorpseTest, TheDeadAndTheirLimbsLieOnTheCorpseLayer) {
    engine::Entity& walker = Walker(Vector3(0, 0, 0));
    world.Frames(2);
    for (const engine::PuppetPart& part : walker.GetComponent<engine::Puppet>()->parts())
        EXPECT_EQ(part.Body->entity().layer(), content::arena::EnemyBodyLayer) << part.Name;

    Kill(walker);
    for (const engine::PuppetPart& part : walker.GetComponent<engine::Puppet>()->parts())
        EXPECT_EQ(part.Body->entity().layer(), CorpseLayer) << part.Name;
    auto* ripOff = walker.GetComponentInChildren<EnemyBodyPartRipOff>();
    ASSERT_NE(ripOff, nullptr);
    EXPECT_EQ(ripOff->LooseBodyPart()->layer(), CorpseLayer);

    using engine::Physics;
    for (int apart : {content::arena::EnemyLayer, content::arena::EnemyBodyLayer, content::arena::PlayerLayer,
                      content::arena::EnemyTriggerLayer})
        EXPECT_TRUE(Physics::GetIgnoreLayerCollision(CorpseLayer, apart)) << apart;
    for (int meets : {0, content::arena::BulletLayer, CorpseLayer})
        EXPECT_FALSE(Physics::GetIgnoreLayerCollision(CorpseLayer, meets)) << meets;
}

TEST_F(CorpseTest, ABodyAtRestFreezesWhereItLiesStillTakesHitsAndIsHiddenOnTime) {
    Floor();
    engine::Entity& walker = Walker(Vector3(0, 0, 0));
    world.Frames(2);
    Kill(walker);
    world.Frames(2);
    EXPECT_FALSE(Death(walker).IsBodyFrozen()) << "falling";
    world.Seconds(1.0f);
    EXPECT_TRUE(Death(walker).IsBodyFrozen()) << "lying on the floor, soon after it fell";

    engine::Transform& torso = walker.transform().Find("Ragdoll")->Find("Torso")->entity().transform();
    const Vector3      at    = torso.position();
    const float        health = walker.GetComponent<EnemyHealth>()->Current();
    Part(walker, "Torso").Hit(1.0f, Vector3(0, 30, 0));
    LimbPart(walker, "Arm.L", "LowerArm.L").Hit(1.0f, Vector3(0, 5, 0));
    world.Frames(3);
    EXPECT_EQ(torso.position(), at) << "frozen";
    EXPECT_FLOAT_EQ(walker.GetComponent<EnemyHealth>()->Current(), health - 2.0f);
    EXPECT_TRUE(walker.transform().Find("Ragdoll")->Find("Arm.L")->entity().GetComponent<EnemyBodyPartRipOff>()->IsDetached());
    world.Seconds(0.55f);
    EXPECT_TRUE(walker.activeSelf());
    world.Seconds(0.4f);
    EXPECT_FALSE(walker.activeSelf()) << "hidden two seconds after the death, frozen or not";
}

// A real shot at a frozen body: it stops on the body and tears the limb it strikes off, as before freezing.
TEST_F(CorpseTest, ABulletStopsOnAFrozenBodyAndTearsTheLimbItStrikesOff) {
    Services::Abilities::ReboundService::ReboundService  rebound;
    Services::Abilities::InFlightService::InFlightService inFlight;
    Services::BulletFactory::BulletFactory               factory{&rebound, &inFlight};
    factory.WarmUpPool();
    engine::Entity& walker = KilledOnTheFloor();
    ASSERT_TRUE(Death(walker).IsBodyFrozen());

    const Vector3 leg  = LimbPart(walker, "Leg.L", "LowerLeg.L").transform().position();
    Vector3       away = leg - Torso(walker).position();
    away.y             = 0.0f;
    const Vector3 from = leg + away.normalized() * 1.5f + Vector3(0, 1.5f, 0); // from above: grazing the floor stops it
    Weapon::Bullet& bullet = factory.CreateBullet(from);
    bullet.SetValues(1.0f, 50.0f);
    bullet.AddForce(leg - from, 750.0f);
    world.Seconds(0.3f);
    EXPECT_FALSE(bullet.IsActive()) << "stopped on the body";
    EXPECT_TRUE(walker.transform().Find("Ragdoll")->Find("Leg.L")->entity().GetComponent<EnemyBodyPartRipOff>()->IsDetached());
    EXPECT_TRUE(Death(walker).IsBodyFrozen()) << "the rest stays put";
}

// A frozen body wakes nothing it touches: a limb torn off it, lying against it, goes to sleep.
TEST_F(CorpseTest, ALimbTornOffAFrozenBodySleepsBesideIt) {
    engine::Entity& walker = KilledOnTheFloor();
    ASSERT_TRUE(Death(walker).IsBodyFrozen());

    auto* ripOff = walker.transform().Find("Ragdoll")->Find("Arm.L")->entity().GetComponent<EnemyBodyPartRipOff>();
    ripOff->RipOff(Vector3(0, 0.2f, 0));
    const engine::Rigidbody& limb = *ripOff->LooseBodyPart()->GetComponent<engine::Rigidbody>();
    world.Seconds(0.6f);
    EXPECT_TRUE(limb.IsSleeping());
}

// Landing shows as the damping of the slide; the falling are never damped nor frozen.
TEST_F(CorpseTest, TheLandedFreezeSoonBeyondTheCapAtOnceAndTheFallingNever) {
    std::vector<engine::Entity*> walkers;
    for (int i = 0; i <= EnemyDeath::MaxSimulatedCorpses + 1; ++i)
        walkers.push_back(&Walker(Vector3(4.0f * static_cast<float>(i), 6.0f, 0)));
    world.Frames(2);
    for (engine::Entity* walker : walkers) Kill(*walker);
    world.Seconds(0.5f);
    for (engine::Entity* walker : walkers) EXPECT_FALSE(Death(*walker).IsBodyFrozen()) << "falling";

    Floor(); // 200 wide about the origin: it catches those up to x = 100, the others fall on
    const std::size_t n = walkers.size();
    std::vector<int>  landedAt(n, -1), frozenAt(n, -1);
    for (int step = 0; step < 65; ++step) { // all shown till the end: hidden 2 s after the death
        world.Frame(engine::Time::FixedDeltaTime);
        for (std::size_t i = 0; i < n; ++i) {
            if (landedAt[i] < 0 && Torso(*walkers[i]).drag() >= EnemyDeath::LandedDrag) landedAt[i] = step;
            if (frozenAt[i] < 0 && Death(*walkers[i]).IsBodyFrozen()) frozenAt[i] = step;
        }
    }
    int slowestBeyondCap = -1, quickestWithin = 1 << 30;
    for (std::size_t i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(walkers[i]->activeSelf());
        if (4.0f * static_cast<float>(i) > 99.0f) {
            EXPECT_EQ(landedAt[i], -1) << "still falling";
            EXPECT_EQ(frozenAt[i], -1) << "still falling";
            continue;
        }
        ASSERT_GE(landedAt[i], 0) << "lying on the floor";
        ASSERT_GE(frozenAt[i], landedAt[i]) << "frozen once landed";
        EXPECT_LE(frozenAt[i] - landedAt[i], 15) << "a body lying still freezes soon";
        // The two oldest are beyond the cap, and freeze on landing; the others once they lie still.
        if (i < 2) slowestBeyondCap = std::max(slowestBeyondCap, frozenAt[i] - landedAt[i]);
        else quickestWithin = std::min(quickestWithin, frozenAt[i] - landedAt[i]);
    }
    EXPECT_LT(slowestBeyondCap, quickestWithin);
}

// Landed, a body is judged by where it stays: one still sliding along the floor does not freeze.
TEST_F(CorpseTest, ALandedBodyFreezesOnlyOnceItStopsSliding) {
    Floor();
    engine::Entity& walker = Walker(Vector3(0, 0, 0));
    world.Frames(2);
    Kill(walker);
    int step = StepUntil([&] { return Torso(walker).drag() >= EnemyDeath::LandedDrag; }, 60);
    ASSERT_GE(Torso(walker).drag(), EnemyDeath::LandedDrag) << "landed";
    for (int slide = 0; slide < 20; ++slide, ++step) {
        Torso(walker).SetVelocity(Vector3(1.5f, 0, 0)); // dragged along, as by a stream of pellets
        world.Frame(engine::Time::FixedDeltaTime);
        ASSERT_FALSE(Death(walker).IsBodyFrozen()) << "sliding, step " << slide;
    }
    StepUntil([&] { return Death(walker).IsBodyFrozen(); }, 95 - step);
    EXPECT_TRUE(Death(walker).IsBodyFrozen()) << "at rest again";
}

// Knocked off what it lay on before it froze, a body falls at full speed and does not freeze in the air.
TEST_F(CorpseTest, ALandedBodyThatLosesItsGroundFallsUndamped) {
    engine::Entity& platform = world.CreateEntity("Platform");
    platform.transform().SetPosition(Vector3(0, 4.5f, 0));
    platform.AddComponent<engine::BoxCollider>(Vector3(20, 1, 20));
    engine::Entity& walker = Walker(Vector3(0, 5.0f, 0));
    world.Frames(2);
    Kill(walker);
    StepUntil([&] { return Torso(walker).drag() >= EnemyDeath::LandedDrag; }, 75);
    ASSERT_GE(Torso(walker).drag(), EnemyDeath::LandedDrag) << "landed on the platform";
    ASSERT_FALSE(Death(walker).IsBodyFrozen());

    platform.SetActive(false);
    world.Seconds(0.3f);
    EXPECT_FALSE(Death(walker).IsBodyFrozen()) << "falling";
    EXPECT_EQ(Torso(walker).drag(), 0.0f);
    EXPECT_LT(Torso(walker).velocity().y, -2.0f) << "at the speed of a fall";
}

// A body frozen on top of another falls again when the one beneath is hidden, instead of hanging in the air.
TEST_F(CorpseTest, ABodyFrozenOnAnotherFallsWhenTheOneBeneathIsHidden) {
    Floor();
    engine::Entity& below = Walker(Vector3(0, 0, 0));
    world.Frames(2);
    Kill(below);
    int steps = StepUntil([&] { return Death(below).IsBodyFrozen(); }, 50); // since its death
    ASSERT_TRUE(Death(below).IsBodyFrozen());

    engine::Entity& above = Walker(Torso(below).position() + Vector3(0, 0.35f, 0));
    world.Frames(2);
    Kill(above);
    steps += StepUntil([&] { return Death(above).IsBodyFrozen(); }, 95 - steps);
    ASSERT_TRUE(below.activeSelf());
    ASSERT_TRUE(Death(above).IsBodyFrozen()) << "lying on the other";
    const float onTop = Torso(above).position().y;
    ASSERT_GT(onTop, Torso(below).position().y + 0.1f);

    world.Seconds(2.05f - static_cast<float>(steps) * engine::Time::FixedDeltaTime);
    ASSERT_FALSE(below.activeSelf()) << "hidden";
    EXPECT_FALSE(Death(above).IsBodyFrozen()) << "falling again";
    world.Seconds(0.6f);
    ASSERT_TRUE(above.activeSelf());
    EXPECT_LT(Torso(above).position().y, onTop - 0.1f) << "down to the floor";
    EXPECT_TRUE(Death(above).IsBodyFrozen()) << "and at rest there";
}

} // namespace
