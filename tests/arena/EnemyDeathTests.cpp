// Hits on the enemy's ragdoll: damage, pushes, torn-off limbs and gaits, the death and the body's end,
// on the real enemy template.
#include "content/AssetsDir.hpp"
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EnemySideSupport.hpp"
#include "content/arena/EnemyPrefabs.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/physics/Puppet.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/arena/Characters/Enemy/EnemyBodyPart.hpp"
#include "game/arena/Characters/Enemy/EnemyBodyPartRipOff.hpp"
#include "game/arena/ExperienceLogic/ExperiencePiece.hpp"

namespace {

using namespace Characters::Enemy;
using engine::Vector3;

// Each test gets a fresh world holding one enemy from the real walker template. The helpers look
// entities up by name on each call, so a test can still ask about a limb after it was torn off and
// switched off.
class EnemyDeathTest : public testing::Test {
protected:
    engine::World                                                          world;
    std::shared_ptr<enemy_side::FakeExperienceService>                     experience = std::make_shared<enemy_side::FakeExperienceService>();
    // Declared after experience because members are initialised in declaration order and the slot
    // copies that pointer. Destruction runs the other way, so the slot is emptied while the world
    // still stands.
    enemy_side::ScopedService<Services::Experience::IExperienceService>    experienceSlot{experience};
    engine::Entity*                                                        root = nullptr;

    // The asset root has to be set before the template is fetched. Health reads 0 until
    // CalculateHealth has run, so without that call the first hit of any size would kill; a
    // multiplier of 0 leaves the base health as it is.
    void SetUp() override {
        engine::Resources::SetAssetRoot(CONTENT_ASSETS_DIR);
        root = &world.Instantiate(engine::Resources::GetPrefab(content::arena::WalkerEnemyPath), Vector3(0, 0, 0),
                                  engine::Quaternion::identity);
        Health().CalculateHealth(0.0f);
        world.Frames(2);
    }

    EnemyHealth& Health() { return *root->GetComponent<EnemyHealth>(); }
    Enemy&       TheEnemy() { return *root->GetComponent<Enemy>(); }
    float        Gait() { return root->GetComponent<engine::Animator>()->GetFloat("WalkingId"); }

    // A limb is a direct search under Ragdoll, and its body parts are searched under the limb in
    // turn. The results are dereferenced unchecked, so the names must match the template exactly.
    engine::Entity& Limb(const std::string& name) { return root->transform().Find("Ragdoll")->Find(name)->entity(); }
    EnemyBodyPart&  LimbPart(const std::string& limb, const std::string& part) {
        return *Limb(limb).transform().Find(part)->entity().GetComponent<EnemyBodyPart>();
    }
    EnemyBodyPart& BodyPart(const std::string& part) {
        return *root->transform().Find("Ragdoll")->Find(part)->entity().GetComponent<EnemyBodyPart>();
    }
    EnemyBodyPartRipOff& RipOff(const std::string& limb) { return *Limb(limb).GetComponent<EnemyBodyPartRipOff>(); }

    // Takes the left arm's meshes as a sample of the whole body. One mesh with another material is
    // enough for false.
    bool Repainted() {
        for (engine::MeshRenderer* mesh : Limb("Arm.L").GetComponentsInChildren<engine::MeshRenderer>())
            if (mesh->sharedMaterial()->name() != "WalkerDead") return false;
        return true;
    }
};

struct GaitCase {
    std::vector<std::string> Limbs; // torn off in this order
    WalkingType              Expected;
};

class GaitTest : public EnemyDeathTest, public testing::WithParamInterface<GaitCase> {};

// Tears off the listed limbs in order, then reads the gait the animator was given. Each hit costs
// one point of health, so the enemy must survive as many hits as there are limbs, which the last
// check confirms.
TEST_P(GaitTest, LostLimbsPickTheGait) {
    for (const std::string& limb : GetParam().Limbs) {
        // Keeps the side suffix from the fourth character on: "Arm.L" gives ".L" and so
        // "UpperArm.L", while "Leg.R" gives "UpperLeg.R".
        const std::string upper = limb[0] == 'A' ? "UpperArm" + limb.substr(3) : "UpperLeg" + limb.substr(3);
        // The force is zero on purpose: the limb has to come off because it was hit, not because
        // it was pushed hard.
        LimbPart(limb, upper).Hit(1.0f, Vector3::zero);
    }
    EXPECT_EQ(Gait(), static_cast<float>(GetParam().Expected));
    EXPECT_TRUE(TheEnemy().IsActive());
}

// Losing one leg makes the enemy jump on the other, so a lost right leg gives JumpLeft. Both legs
// give Crawl in either order, and arms leave the gait alone.
INSTANTIATE_TEST_SUITE_P(Limbs, GaitTest,
                         testing::Values(GaitCase{{"Leg.R"}, WalkingType::JumpLeft}, GaitCase{{"Leg.L"}, WalkingType::JumpRight},
                                         GaitCase{{"Leg.L", "Leg.R"}, WalkingType::Crawl},
                                         GaitCase{{"Leg.R", "Leg.L"}, WalkingType::Crawl},
                                         GaitCase{{"Arm.L"}, WalkingType::Default}, GaitCase{{"Arm.R", "Arm.L"}, WalkingType::Default}));

TEST_F(EnemyDeathTest, ALimbComesOffAtItsFirstHitAndOnlyOnce) {
    engine::Entity* loose = RipOff("Leg.R").LooseBodyPart();
    ASSERT_NE(loose, nullptr);
    EXPECT_FALSE(loose->activeSelf());

    // The lower part is hit, yet the whole limb must go, including the upper part that took no
    // damage.
    LimbPart("Leg.R", "LowerLeg.R").Hit(1.0f, Vector3(0, 0, 10));
    EXPECT_TRUE(RipOff("Leg.R").IsDetached());
    EXPECT_FALSE(Limb("Leg.R").activeSelf()) << "both parts of the leg leave the ragdoll";
    EXPECT_TRUE(loose->activeInHierarchy());
    EXPECT_EQ(loose->transform().parent(), nullptr);
    // The visible mesh of the torn part is shrunk to nothing, in addition to the limb being
    // switched off.
    EXPECT_EQ(Limb("Leg.R").transform().Find("UpperLeg.R")->Find("Look")->localScale(), Vector3::zero);
    EXPECT_FLOAT_EQ(Health().Current(), Health().Max() - 1.0f);

    // A second tear, called directly on a limb that is already off, must change nothing. The gait
    // stays JumpLeft; counting the same leg twice would show up as Crawl.
    RipOff("Leg.R").RipOff(Vector3(0, 0, 10));
    EXPECT_EQ(Gait(), static_cast<float>(WalkingType::JumpLeft));
    world.Seconds(0.5f);
    EXPECT_TRUE(TheEnemy().IsActive());
}

// Pins the order inside one lethal hit. The listener samples the body at the moment of the notice,
// so a repaint that came later or a limb that came off earlier would change the recorded text.
TEST_F(EnemyDeathTest, ALethalLegHitKillsRepaintsThenTearsTheLegOff) {
    std::vector<std::string> order;
    root->GetComponent<EnemyDeath>()->OnHappened.Subscribe([&] {
        order.push_back(std::string("died") + (Repainted() ? ", repainted" : "") +
                        (RipOff("Leg.L").IsDetached() ? ", leg off" : ", leg on"));
    });
    // The damage equals the current health, so the enemy is left at exactly 0, which already
    // counts as dead.
    LimbPart("Leg.L", "UpperLeg.L").Hit(Health().Current(), Vector3::zero); // exactly to 0
    EXPECT_EQ(order, (std::vector<std::string>{"died, repainted, leg on"}));
    // The same Hit call tears the leg off after the notice, so by the time it returns the limb is
    // detached.
    EXPECT_TRUE(RipOff("Leg.L").IsDetached());
    EXPECT_FALSE(TheEnemy().IsActive());
}

TEST_F(EnemyDeathTest, TheHitPartTakesTheWholeForceAndTheLooseLimbATenth) {
    engine::Rigidbody& torso  = *BodyPart("Torso").GetComponent<engine::Rigidbody>();
    // The ragdoll may already be moving, so the push is measured as a change in velocity.
    const Vector3      before = torso.velocity();
    BodyPart("Torso").Hit(1.0f, Vector3(0, 0, 30));
    // The force acts as an impulse: 30 along z changes the speed by 30 divided by the torso's
    // mass.
    EXPECT_NEAR((torso.velocity() - before).z, 30.0f / torso.mass(), 1e-3f);

    engine::Entity&    loose     = *RipOff("Arm.R").LooseBodyPart();
    engine::Rigidbody& looseBody = *loose.GetComponent<engine::Rigidbody>();
    LimbPart("Arm.R", "UpperArm.R").Hit(1.0f, Vector3(20, 0, 0));
    // A push of 20 reaches the loose arm as 2, a tenth, and is then divided by the mass of the
    // loose body.
    EXPECT_NEAR(looseBody.velocity().x, 2.0f / looseBody.mass(), 1e-3f);
}

// Follows one death from the killing hit to the hidden body. No time passes between the hits, so
// the two seconds are counted from the first of them.
TEST_F(EnemyDeathTest, DeathHappensOnceGivesOnePointAndHidesTheBodyTwoSecondsLater) {
    int deaths = 0;
    root->GetComponent<EnemyDeath>()->OnHappened.Subscribe([&] { ++deaths; });
    BodyPart("Head").Hit(100.0f, Vector3::zero);
    EXPECT_FALSE(root->GetComponent<EnemyMovement>()->enabled());
    EXPECT_FALSE(root->GetComponent<EnemyAttack>()->enabled());
    EXPECT_FALSE(root->GetComponent<engine::CharacterController>()->enabled());
    EXPECT_EQ(root->GetComponent<engine::Puppet>()->state(), engine::PuppetState::Dead);

    // The dead body still takes hits until it is gone: it is pushed, loses limbs, and its health drops.
    LimbPart("Arm.L", "LowerArm.L").Hit(5.0f, Vector3(0, 5, 0));
    BodyPart("Torso").Hit(5.0f, Vector3::zero);
    EXPECT_TRUE(RipOff("Arm.L").IsDetached());
    // 100 from the head shot and 5 from each later hit make 110. Health is not held at 0, so it
    // goes on falling after death.
    EXPECT_FLOAT_EQ(Health().Current(), Health().Max() - 110.0f);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(experience->Added, 1);

    // 1.9 seconds is just short of the delay, and another 0.2 brings the total to 2.1, just past
    // it.
    world.Seconds(1.9f);
    EXPECT_TRUE(root->activeSelf());
    world.Seconds(0.2f);
    EXPECT_FALSE(root->activeSelf());
}

TEST_F(EnemyDeathTest, DyingDropsOnePieceThatIsPickedUpOnce) {
    // The enemy is moved away from the origin first, so a piece dropped at a default position
    // would fail the check below.
    root->transform().SetPosition(Vector3(3, 0, 4));
    BodyPart("Torso").Hit(100.0f, Vector3::zero);
    std::vector<ExperienceLogic::ExperiencePiece*> pieces = world.FindObjectsOfType<ExperienceLogic::ExperiencePiece>();
    ASSERT_EQ(pieces.size(), 1u);
    ExperienceLogic::ExperiencePiece& piece = *pieces[0];
    EXPECT_EQ(piece.transform().position(), Vector3(3, 0, 4));
    EXPECT_EQ(piece.transform().parent(), nullptr);

    int pickups = 0;
    piece.OnPickedUp.Subscribe([&] { ++pickups; });
    // The dead enemy's own capsule serves as the visitor. The notice is sent straight to the
    // piece, so no physics contact is needed.
    engine::Collider& someone = *root->GetComponent<engine::CharacterController>();
    engine::ComponentNotices::TriggerEnter(piece, someone);
    // The second entry must be ignored, which leaves the pickup count at 1.
    engine::ComponentNotices::TriggerEnter(piece, someone);
    EXPECT_TRUE(piece.IsPickedUp());
    EXPECT_EQ(pickups, 1);
    // Gives the world a frame to finish removing the component. The search that follows includes
    // inactive entities, so a piece that was merely hidden would still be found.
    world.Frames(1);
    EXPECT_TRUE(world.FindObjectsOfType<ExperienceLogic::ExperiencePiece>(true).empty()) << "the piece left its entity";
    EXPECT_EQ(experience->Added, 1) << "a piece grants nothing itself";
}

} // namespace

namespace {

// What a death does, in its order: the notice first (the enemy still walks then), the point last.
TEST_F(EnemyDeathTest, TheDeathNoticeComesBeforeTheBodyStopsAndThePointAfter) {
    // Calls the hook before the point is counted, so the test sees the enemy as it is at the
    // moment the point arrives.
    struct Watch final : enemy_side::FakeExperienceService {
        std::function<void()> OnAdd;
        void Add(int value) override {
            if (OnAdd) OnAdd();
            FakeExperienceService::Add(value);
        }
    };
    auto watch = std::make_shared<Watch>();
    // Takes the place of the fixture's service. When this scope ends the slot is left empty; the
    // fixture's service does not come back.
    enemy_side::ScopedService<Services::Experience::IExperienceService> slot{watch};
    engine::Entity& other = world.Instantiate(engine::Resources::GetPrefab(content::arena::RunnerEnemyPath), Vector3(5, 0, 0),
                                              engine::Quaternion::identity);
    other.GetComponent<EnemyHealth>()->CalculateHealth(0.0f);
    world.Frames(1);

    std::vector<std::string> order;
    // Writes down which parts are on at a given moment. The words always come in the same order,
    // so two moments can be compared as plain strings.
    auto state = [&other](const char* when) {
        const bool walking  = other.GetComponent<EnemyMovement>()->enabled();
        const bool striking = other.GetComponent<EnemyAttack>()->enabled();
        const bool limp     = other.GetComponent<engine::Puppet>()->state() == engine::PuppetState::Dead;
        const bool capsule  = other.GetComponent<engine::CharacterController>()->enabled();
        return std::string(when) + (walking ? " walking" : "") + (striking ? " striking" : "") + (limp ? " limp" : "") +
               (capsule ? " capsule" : "");
    };
    other.GetComponent<EnemyDeath>()->OnHappened.Subscribe([&] { order.push_back(state("notice:")); });
    watch->OnAdd = [&] { order.push_back(state("point:")); };

    other.transform().Find("Ragdoll")->Find("Torso")->entity().GetComponent<EnemyBodyPart>()->Hit(1000.0f, Vector3::zero);
    // At the notice the enemy still walks, strikes and has its capsule, and its puppet is not
    // dead. By the time the point is added all three are off and the puppet is dead.
    EXPECT_EQ(order, (std::vector<std::string>{"notice: walking striking capsule", "point: limp"}));
    EXPECT_EQ(watch->Added, 1);
}

} // namespace
