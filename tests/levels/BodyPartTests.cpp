#include <gtest/gtest.h>

#include "content/levels/EnemyParts.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "game/levels/Enemies/BodyPartsRipOff.hpp"
#include "game/levels/Enemies/BreakingHead.hpp"
#include "game/levels/Enemies/Helmet.hpp"
#include "levels/EnemyFixture.hpp"

namespace level_flow_test {
namespace {

using engine::HumanPart;
using engine::Vector3;
using LevelGame::Enemies::BodyPartsRipOff;

// A bullet as the level's bullets behave: it hits the body part it strikes with its flight direction and
// push, and is spent by its first collision, whatever it struck.
class TestBullet : public engine::Component {
public:
    float   Damage = 2.0f;
    Vector3 Direction;
    int     Hits = 0;

protected:
    void OnCollisionEnter(const engine::Collision& collision) override {
        if (collision.Collider)
            if (auto* part = collision.Collider->GetComponent<LevelGame::Enemies::EnemyBodyPart>()) part->Hit(Damage, Direction, 50.0f);
        ++Hits;
        entity().SetActive(false);
    }
};

class BodyPartTest : public EnemyTest {
protected:
    static std::string Helmeted() { return std::string(content::levels::LevelEnemiesPrefix) + "CommonDefaultHelmet"; }

    // Fires from 3 units in front of the point, at it.
    TestBullet& Fire(const Vector3& at, const std::string& tag = "Bullet") {
        engine::Entity& bullet = World().CreateEntity("Bullet");
        bullet.SetTag(tag);
        const Vector3 from = at - Vector3(0, 0, 3);
        bullet.transform().SetPosition(from);
        auto& body = bullet.AddComponent<engine::Rigidbody>();
        body.SetMass(0.05f);
        body.SetUseGravity(false);
        body.SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
        bullet.AddComponent<engine::SphereCollider>(0.04f);
        auto& shot     = bullet.AddComponent<TestBullet>();
        shot.Direction = Vector3(0, 0, 1);
        body.SetVelocity(shot.Direction * 40.0f);
        return shot;
    }

    static BodyPartsRipOff& Limb(LevelGame::Enemies::Enemy& enemy, HumanPart upper) {
        return *PartOf(enemy, upper).transform().parent()->entity().GetComponent<BodyPartsRipOff>();
    }
    static bool Attached(LevelGame::Enemies::Enemy& enemy, HumanPart part) {
        return enemy.Puppet->part(engine::PuppetBuilder::Index(part)).Attached;
    }
};

TEST_F(BodyPartTest, TheHeadTakesDoubleDamageAndALegTakesNormalDamageAndComesOff) {
    StartLevel({{Common(), {0, 0, 4}}});
    auto& enemy = FirstEnemy();
    Activate();
    World().Frames(2);
    Shoot(enemy, HumanPart::Head, 2.0f);
    EXPECT_FLOAT_EQ(enemy.health, 6.0f);
    World().Seconds(2.0f);

    auto&           limb  = Limb(enemy, HumanPart::UpperLegLeft);
    engine::Entity* loose = limb.bodyPart.Get();
    ASSERT_NE(loose, nullptr);
    EXPECT_FALSE(loose->activeSelf());
    Shoot(enemy, HumanPart::LowerLegLeft, 2.0f);
    EXPECT_FLOAT_EQ(enemy.health, 4.0f);
    EXPECT_TRUE(limb.IsRipedOff());
    EXPECT_FALSE(limb.entity().activeSelf());
    EXPECT_FALSE(Attached(enemy, HumanPart::UpperLegLeft));
    EXPECT_FALSE(Attached(enemy, HumanPart::LowerLegLeft));
    EXPECT_TRUE(Attached(enemy, HumanPart::UpperLegRight));
    EXPECT_EQ(enemy.Legs(), 1);
    // The loose copy flies off along the bullet, and goes with the level.
    EXPECT_TRUE(loose->activeInHierarchy());
    EXPECT_EQ(loose->transform().parent(), &Platforms().TR());
    EXPECT_GT(loose->GetComponent<engine::Rigidbody>()->velocity().z, 0.5f);
    for (const auto& bone : limb.bones) EXPECT_EQ(bone->transform().localScale(), Vector3::zero);

    // A second tear-off does nothing.
    limb.RipOff(Vector3(0, 0, 1), 50.0f);
    EXPECT_EQ(enemy.Legs(), 1);
}

TEST_F(BodyPartTest, AnInactiveEnemyOnlyLosesHealthToLimbHits) {
    StartLevel({{Common(), {0, 0, 4}}});
    auto& enemy = FirstEnemy();
    World().Frames(2);
    Shoot(enemy, HumanPart::UpperArmRight, 1.0f);
    Shoot(enemy, HumanPart::UpperLegRight, 1.0f);
    EXPECT_FLOAT_EQ(enemy.health, 8.0f);
    EXPECT_FALSE(Limb(enemy, HumanPart::UpperArmRight).IsRipedOff());
    EXPECT_FALSE(Limb(enemy, HumanPart::UpperLegRight).IsRipedOff());
    EXPECT_TRUE(Attached(enemy, HumanPart::UpperLegRight));
    EXPECT_EQ(enemy.Legs(), 3);
    EXPECT_EQ(enemy.State, LevelGame::Enemies::EnemyStates::Wait); // not knocked down either
}

TEST_F(BodyPartTest, ALimbOfADeadButActiveEnemyStillComesOffWithoutChangingTheGait) {
    StartLevel({{Common(), {0, 0, 4}}});
    auto& enemy = FirstEnemy();
    Activate();
    World().Frames(2);
    Shoot(enemy, HumanPart::Torso, 10.0f);
    ASSERT_TRUE(enemy.IsDead());
    EXPECT_TRUE(enemy.IsActive());
    Shoot(enemy, HumanPart::UpperLegRight, 1.0f);
    EXPECT_TRUE(Limb(enemy, HumanPart::UpperLegRight).IsRipedOff());
    EXPECT_EQ(enemy.Legs(), 3);
}

TEST_F(BodyPartTest, ALethalHeadShotBurstsTheHeadAndItsFragmentsFlyFromTheExplosionAlongTheShot) {
    StartLevel({{Common(), {0, 0, 4}}});
    auto& enemy = FirstEnemy();
    Activate();
    World().Frames(2);
    LevelGame::Enemies::BreakingHead* head = enemy.breakingHead();
    ASSERT_NE(head, nullptr);
    EXPECT_FLOAT_EQ(head->kickbackForce, 25.0f);
    EXPECT_FLOAT_EQ(head->explosionForce, 100.0f);
    EXPECT_FLOAT_EQ(head->time, 0.05f);
    ASSERT_FALSE(head->headParts.empty());
    for (const auto& part : head->headParts) EXPECT_FALSE(part->entity().activeSelf());

    Shoot(enemy, HumanPart::Head, 5.0f);
    EXPECT_FALSE(head->IsBroken()); // a moment later
    World().Frames(4);
    ASSERT_TRUE(head->IsBroken());
    const Vector3 centre = head->explosionPoint->transform().position();
    World().Frames(6);
    float along = 0.0f;
    for (const auto& part : head->headParts) {
        EXPECT_TRUE(part->entity().activeInHierarchy());
        EXPECT_EQ(part->transform().parent(), &Platforms().TR());
        along += part->velocity().z;
        const Vector3 out = part->transform().position() - centre;
        EXPECT_GT(Vector3::Dot(out, part->velocity()), 0.0f) << "a fragment flies away from the explosion point";
    }
    EXPECT_GT(along / static_cast<float>(head->headParts.size()), 0.3f);
    for (const auto& bone : head->bones) EXPECT_EQ(bone->transform().localScale(), Vector3::zero);
}

TEST_F(BodyPartTest, AHelmetTakesTheFirstBulletAndFallsApartThenTheHeadIsHit) {
    StartLevel({{Helmeted(), {0, 0, 4}}});
    auto& enemy = FirstEnemy();
    auto* helmet = enemy.GetComponentInChildren<LevelGame::Enemies::Helmet>();
    ASSERT_NE(helmet, nullptr);
    World().Seconds(0.5f);
    const Vector3 head  = PartOf(enemy, HumanPart::Head).transform().position();
    const float   start = enemy.health;

    TestBullet& ball = Fire(head, "Untagged");
    World().Seconds(0.3f);
    EXPECT_EQ(ball.Hits, 1);
    EXPECT_FALSE(helmet->IsBroken()); // only bullets break it
    EXPECT_FLOAT_EQ(enemy.health, start);

    engine::Log::ClearCaptured();
    TestBullet& first = Fire(head);
    World().Seconds(0.3f);
    EXPECT_EQ(first.Hits, 1);
    EXPECT_TRUE(helmet->IsBroken());
    EXPECT_EQ(LogCount("triger"), 1);
    EXPECT_FLOAT_EQ(enemy.health, start);
    EXPECT_EQ(helmet->transform().parent(), &Platforms().TR());
    for (const auto& piece : helmet->rbList) EXPECT_FALSE(piece->isKinematic());

    World().Seconds(0.5f);
    TestBullet& second = Fire(PartOf(enemy, HumanPart::Head).transform().position());
    World().Seconds(0.3f);
    EXPECT_EQ(second.Hits, 1);
    EXPECT_FLOAT_EQ(enemy.health, start - 2.0f * second.Damage);
    EXPECT_EQ(LogCount("triger"), 1);
}

TEST_F(BodyPartTest, LooseLimbsAndFragmentsGoAfterAWhileAndEverythingLeftGoesWithARebuild) {
    StartLevel({{Common(), {0, 0, 4}}, {Common(), {2, 0, 4}}});
    const auto enemies = FirstEnemies();
    Activate();
    World().Frames(2);
    engine::Ref<engine::Entity> loose = Limb(*enemies[0], HumanPart::UpperArmLeft).bodyPart;
    Shoot(*enemies[0], HumanPart::LowerArmLeft, 1.0f);
    Shoot(*enemies[1], HumanPart::Head, 5.0f);
    World().Frames(5);
    engine::Ref<engine::Rigidbody> fragment = enemies[1]->breakingHead()->headParts.front();
    engine::Ref<engine::Entity>    limbOnBody(Limb(*enemies[0], HumanPart::UpperArmLeft).entity());
    engine::Ref<engine::Entity>    deadBody(enemies[1]->entity());
    ASSERT_TRUE(loose && fragment);
    World().Seconds(content::levels::enemy_parts::DebrisSeconds + 0.6f);
    EXPECT_FALSE(loose);
    EXPECT_FALSE(fragment);

    EXPECT_TRUE(limbOnBody && deadBody);
    LevelGame::GameEvents::RefreshLevel.Raise();
    World().Frames(2);
    EXPECT_FALSE(limbOnBody);
    EXPECT_FALSE(deadBody);
}

} // namespace
} // namespace level_flow_test
