/*
 * Shoots enemies part by part and checks damage, limbs coming off, the bursting head, the helmet,
 * the health bar and the clearing up afterwards. StartLevel places the enemies, Activate wakes
 * them, and a few frames are run before the shots. A hit lowers the enemy's health and, once the
 * enemy is awake, can also tear off the limb. Torn pieces move from the body to the level's
 * platforms, so they outlast the body part but go with the level.
 */
#include <gtest/gtest.h>

#include "content/levels/EnemyParts.hpp"
#include "engine/core/Log.hpp"
#include "game/levels/Enemies/BodyPartsRipOff.hpp"
#include "game/levels/Enemies/BreakingHead.hpp"
#include "game/levels/Enemies/EnemyHealthBar.hpp"
#include "game/levels/Enemies/HealthBarPosition.hpp"
#include "game/levels/Enemies/Helmet.hpp"
#include "game/levels/Enemies/HedshotsRewarded.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "levels/EnemyFixture.hpp"

namespace level_flow_test {
namespace {

using engine::HumanPart;
using engine::Vector3;
using LevelGame::Enemies::BodyPartsRipOff;

class BodyPartTest : public EnemyTest {
protected:
    static std::string Helmeted() { return std::string(content::levels::LevelEnemiesPrefix) + "CommonDefaultHelmet"; }

    // The rip-off component sits on the parent of the limb's upper part, so pass an upper arm or
    // upper leg; a lower part has a different parent.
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
    // The head doubles the damage: 10 - 2 x 2 = 6.
    EXPECT_FLOAT_EQ(enemy.health, 6.0f);
    World().Seconds(2.0f);

    auto&           limb  = Limb(enemy, HumanPart::UpperLegLeft);
    // The piece that will fly off is already there, switched off, and is swapped in when the limb
    // goes.
    engine::Entity* loose = limb.bodyPart.Get();
    ASSERT_NE(loose, nullptr);
    EXPECT_FALSE(loose->activeSelf());
    // A hit on the lower leg takes the whole limb: both its parts come loose. Health falls by the
    // plain 2, from 6 to 4.
    Shoot(enemy, HumanPart::LowerLegLeft, 2.0f);
    EXPECT_FLOAT_EQ(enemy.health, 4.0f);
    EXPECT_TRUE(limb.IsRipedOff());
    EXPECT_FALSE(limb.entity().activeSelf());
    EXPECT_FALSE(Attached(enemy, HumanPart::UpperLegLeft));
    EXPECT_FALSE(Attached(enemy, HumanPart::LowerLegLeft));
    EXPECT_TRUE(Attached(enemy, HumanPart::UpperLegRight));
    // Legs() is 3 while both legs are on, and 1 once the left is lost.
    EXPECT_EQ(enemy.Legs(), 1);
    // The loose copy flies off along the bullet, and goes with the level.
    EXPECT_TRUE(loose->activeInHierarchy());
    EXPECT_EQ(loose->transform().parent(), &Platforms().TR());
    EXPECT_GT(loose->GetComponent<engine::Rigidbody>()->velocity().z, 0.5f);
    // The limb's own bones are shrunk to nothing, so the body does not show the leg a second time
    // beside the loose copy.
    for (const auto& bone : limb.bones) EXPECT_EQ(bone->transform().localScale(), Vector3::zero);

    // A second tear-off does nothing.
    limb.RipOff(Vector3(0, 0, 1), 50.0f);
    // Without a guard on the second call the leg could be taken off the count twice.
    EXPECT_EQ(enemy.Legs(), 1);
}

TEST_F(BodyPartTest, AnInactiveEnemyOnlyLosesHealthToLimbHits) {
    // Activate is left out on purpose: these hits land on an enemy still waiting.
    StartLevel({{Common(), {0, 0, 4}}});
    auto& enemy = FirstEnemy();
    World().Frames(2);
    Shoot(enemy, HumanPart::UpperArmRight, 1.0f);
    Shoot(enemy, HumanPart::UpperLegRight, 1.0f);
    // Both limb hits count at their plain value: 10 - 1 - 1 = 8.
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
    // The torso takes plain damage, so 10 is exactly enough to kill.
    Shoot(enemy, HumanPart::Torso, 10.0f);
    ASSERT_TRUE(enemy.IsDead());
    EXPECT_TRUE(enemy.IsActive());
    Shoot(enemy, HumanPart::UpperLegRight, 1.0f);
    EXPECT_TRUE(Limb(enemy, HumanPart::UpperLegRight).IsRipedOff());
    // The right leg is off, yet the value stays at 3: a dead enemy's gait is left as it was.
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

    // Doubled to 10, this is exactly lethal. The head bursts after its delay of 0.05 s, which is
    // why it is whole straight after the shot; four frames at 60 a second are 0.067 s.
    Shoot(enemy, HumanPart::Head, 5.0f);
    EXPECT_FALSE(head->IsBroken()); // a moment later
    World().Frames(4);
    ASSERT_TRUE(head->IsBroken());
    // Taken when the head has just burst, before the frames below carry the fragments away from
    // this point.
    const Vector3 centre = head->explosionPoint->transform().position();
    World().Frames(6);
    float along = 0.0f;
    for (const auto& part : head->headParts) {
        EXPECT_TRUE(part->entity().activeInHierarchy());
        EXPECT_EQ(part->transform().parent(), &Platforms().TR());
        // The push along the shot is checked on the average, since the explosion may throw a
        // single fragment sideways or back.
        along += part->velocity().z;
        // A positive dot product with the velocity means the fragment is still moving away from
        // the centre.
        const Vector3 out = part->transform().position() - centre;
        EXPECT_GT(Vector3::Dot(out, part->velocity()), 0.0f) << "a fragment flies away from the explosion point";
    }
    EXPECT_GT(along / static_cast<float>(head->headParts.size()), 0.3f);
    for (const auto& bone : head->bones) EXPECT_EQ(bone->transform().localScale(), Vector3::zero);
}

TEST_F(BodyPartTest, TheHeadShotRewardShowsWhereTheHeadWasTurnedAwayFromThePlayerAndFadesInTwoSeconds) {
    StartLevel({{Common(), {1, 0, 4}}});
    auto& enemy = FirstEnemy();
    Activate();
    World().Frames(2);
    LevelGame::Enemies::HedshotsRewarded* reward = enemy.breakingHead()->hedshotsRewarded.Get();
    ASSERT_NE(reward, nullptr);
    EXPECT_FLOAT_EQ(reward->hideDuration, 2.0f);
    EXPECT_FALSE(reward->entity().activeSelf());
    // Read before the shot, while the head is still whole and in its place.
    const Vector3 head = PartOf(enemy, HumanPart::Head).transform().position();
    Shoot(enemy, HumanPart::Head, 5.0f);
    World().Frames(4);
    ASSERT_TRUE(reward->entity().activeInHierarchy());
    EXPECT_LT(Vector3::Distance(reward->transform().position(), head), 0.3f);
    Vector3 away = reward->transform().position() - _player->transform().position();
    // Forward points from the player to the text and not back at the player; 0.99 allows about 8
    // degrees between them.
    EXPECT_GT(Vector3::Dot(reward->transform().forward(), away.normalized()), 0.99f);
    World().Seconds(1.0f);
    // About halfway through the two seconds. The limits are wide, so this holds for different fade
    // curves but not for a text that is still full or already gone.
    const float half = reward->_text->color().a;
    EXPECT_GT(half, 0.05f);
    EXPECT_LT(half, 0.95f);
    World().Seconds(1.1f);
    EXPECT_FALSE(reward->entity().activeSelf());
}

TEST_F(BodyPartTest, TheHealthBarShowsOnceTheEnemyWakesFillsWithItsHealthAndFadesAtDeath) {
    StartLevel({{Common(), {0, 0, 4}}});
    auto& enemy = FirstEnemy();
    auto* bar   = enemy.GetComponent<LevelGame::Enemies::EnemyHealthBar>();
    ASSERT_NE(bar, nullptr);
    World().Frames(2);
    // The bar exists from the start but stays hidden while the enemy waits.
    EXPECT_FALSE(bar->bar->activeSelf());
    Activate();
    World().Frames(2);
    ASSERT_TRUE(bar->bar->activeInHierarchy());
    EXPECT_TRUE(bar->position->IsRunning());
    const Vector3 head = PartOf(enemy, HumanPart::Head).transform().position();
    EXPECT_GT(bar->position->transform().position().y, head.y + 0.2f);
    Shoot(enemy, HumanPart::Torso, 4.0f);
    World().Frames(1);
    // The fill is the share of health left: (10 - 4) / 10 = 0.6.
    EXPECT_FLOAT_EQ(bar->fill->fillAmount(), 0.6f);
    World().Seconds(1.2f);
    // Takes the remaining 6, so the enemy dies. The bar is still there 0.4 s later and gone by 0.9
    // s.
    Shoot(enemy, HumanPart::Torso, 6.0f);
    World().Seconds(0.4f);
    EXPECT_TRUE(bar->bar->activeSelf()); // fading
    World().Seconds(0.5f);
    EXPECT_FALSE(bar->bar->activeSelf());
}

TEST_F(BodyPartTest, AHelmetTakesTheFirstBulletAndFallsApartThenTheHeadIsHit) {
    StartLevel({{Helmeted(), {0, 0, 4}}});
    auto& enemy = FirstEnemy();
    auto* helmet = enemy.GetComponentInChildren<LevelGame::Enemies::Helmet>();
    ASSERT_NE(helmet, nullptr);
    World().Seconds(0.5f);
    const Vector3 head  = PartOf(enemy, HumanPart::Head).transform().position();
    const float   start = enemy.health;

    // The same shot with another tag: it hits, but neither the helmet nor the health changes.
    TestBullet& ball = Fire(head, "Untagged");
    World().Seconds(0.3f);
    EXPECT_EQ(ball.Hits, 1);
    EXPECT_FALSE(helmet->IsBroken()); // only bullets break it
    EXPECT_FLOAT_EQ(enemy.health, start);

    // Cleared here so that the count below covers the bullet alone and not the ball before it.
    engine::Log::ClearCaptured();
    TestBullet& first = Fire(head);
    World().Seconds(0.3f);
    EXPECT_EQ(first.Hits, 1);
    EXPECT_TRUE(helmet->IsBroken());
    EXPECT_EQ(LogCount("triger"), 1);
    EXPECT_FLOAT_EQ(enemy.health, start);
    EXPECT_EQ(helmet->transform().parent(), &Platforms().TR());
    // No longer kinematic, so physics now moves the pieces and they can fall.
    for (const auto& piece : helmet->rbList) EXPECT_FALSE(piece->isKinematic());

    World().Seconds(0.5f);
    // The head's position is read again because the enemy may have moved since the first shot.
    TestBullet& second = Fire(PartOf(enemy, HumanPart::Head).transform().position());
    World().Seconds(0.3f);
    EXPECT_EQ(second.Hits, 1);
    // With the helmet gone the bullet reaches the head and counts double.
    EXPECT_FLOAT_EQ(enemy.health, start - 2.0f * second.Damage);
    EXPECT_EQ(LogCount("triger"), 1);
}

TEST_F(BodyPartTest, LooseLimbsAndFragmentsGoAfterAWhileAndEverythingLeftGoesWithARebuild) {
    StartLevel({{Common(), {0, 0, 4}}, {Common(), {2, 0, 4}}});
    const auto enemies = FirstEnemies();
    Activate();
    World().Frames(2);
    // A Ref turns false once its object is destroyed, so it can be asked later where a plain
    // pointer could not.
    engine::Ref<engine::Entity> loose = Limb(*enemies[0], HumanPart::UpperArmLeft).bodyPart;
    Shoot(*enemies[0], HumanPart::LowerArmLeft, 1.0f);
    Shoot(*enemies[1], HumanPart::Head, 5.0f);
    World().Frames(5);
    engine::Ref<engine::Rigidbody> fragment = enemies[1]->breakingHead()->headParts.front();
    engine::Ref<engine::Entity>    limbOnBody(Limb(*enemies[0], HumanPart::UpperArmLeft).entity());
    engine::Ref<engine::Entity>    deadBody(enemies[1]->entity());
    ASSERT_TRUE(loose && fragment);
    // The debris time plus a margin, as the pieces came loose some frames after the shots.
    World().Seconds(content::levels::enemy_parts::DebrisSeconds + 0.6f);
    EXPECT_FALSE(loose);
    EXPECT_FALSE(fragment);

    // The timer takes the loose pieces alone: the limb's place on the body and the dead enemy stay
    // until the level is rebuilt.
    EXPECT_TRUE(limbOnBody && deadBody);
    LevelGame::GameEvents::RefreshLevel.Raise();
    World().Frames(2);
    EXPECT_FALSE(limbOnBody);
    EXPECT_FALSE(deadBody);
}

TEST_F(BodyPartTest, RebuildAfterRebuildAFoughtLevelLeavesNothingBehind) {
    StartLevel({{Common(), {-2, 0, 4}}, {Helmeted(), {0, 0, 4}}, {Common(), {2, 0, 4}}});
    World().Frames(2);
    // The count of a freshly built level, taken before a shot is fired, is the mark for every
    // round.
    const std::size_t built = World().EntityCount();
    for (int round = 0; round < 3; ++round) {
        Activate();
        World().Frames(2);
        // Fetched anew in each round, because the rebuild destroys the enemies of the round
        // before.
        const auto enemies = FirstEnemies();
        Shoot(*enemies[0], HumanPart::LowerLegLeft, 1.0f);
        Shoot(*enemies[0], HumanPart::UpperArmRight, 1.0f);
        // Broken by hand so that the next shot reaches the head and is not stopped by the helmet.
        enemies[1]->GetComponentInChildren<LevelGame::Enemies::Helmet>()->Break();
        Shoot(*enemies[1], HumanPart::Head, 10.0f);
        Shoot(*enemies[2], HumanPart::Torso, 10.0f);
        World().Seconds(1.0f);
        LevelGame::GameEvents::RefreshLevel.Raise();
        World().Frames(2);
        // An exact match: one entity left over per rebuild would already fail the first round.
        EXPECT_EQ(World().EntityCount(), built) << "round " << round;
    }
}

} // namespace
} // namespace level_flow_test
