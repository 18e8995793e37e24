// The level game's trap templates: the named parts their code moves, the bodies it moves them with, and
// that they fit on a platform.
#include <string>
#include <vector>

#include "content/levels/ArmouryTemplates.hpp"
#include "content/levels/LevelArmoury.hpp"
#include "content/levels/LevelBuilder.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Entity.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "levels/LevelsFixture.hpp"

namespace levels_test {
namespace {

using namespace content::levels;
using engine::Vector3;

// Every test here works on the templates' looks alone: no trap code runs, so a test does by hand
// what a trap would do, such as switching the rope's collider off.
class TrapTemplateTest : public LevelsTest {
protected:
    void SetUp() override {
        LevelsTest::SetUp();
        RegisterLevelTemplates();
    }

    // The looks as registered, whether or not a test before armed them with the traps' components.
    engine::Entity& Build(const std::string& path) { return _world->Instantiate(TemplateLooks(path)); }

    // Throws instead of returning null, so callers can chain on the reference; gtest reports the
    // exception as a failure of that test. Nested parts are reached step by step, as in
    // Part(Part(root, "SpikedWall"), TrapParts::Wall).
    static engine::Entity& Part(engine::Entity& root, const std::string& name) {
        engine::Transform* part = root.transform().Find(name);
        if (!part) throw std::runtime_error(root.name() + " has no part \"" + name + "\"");
        return part->entity();
    }

    // A static floor at the platform's top surface.
    void Floor() {
        // The box is 1 high and centred at -0.5, so its top lies at -0.5 + 0.5 = 0, the height the
        // traps stand on. It has no Rigidbody, so nothing can push it.
        engine::Entity& floor = _world->CreateEntity("Floor");
        floor.transform().SetPosition(Vector3(0, -0.5f, 0));
        floor.AddComponent<engine::BoxCollider>(Vector3(6, 1, 10));
    }
};

// The placement test loops over this list, so a new trap template gets those checks once its path
// is added here.
const char* const AllTraps[] = {BarrelTrap, BeamTrapTemplate, IronBeamTemplate, ScytheTrapTemplate, SpikedWallTemplate, SpringTrapTemplate, TargetTemplate};

// Gives null both when there is no body and when the body is dynamic, so one non-null check proves
// that the body exists and is kinematic.
engine::Rigidbody* KinematicBody(engine::Entity& entity) {
    auto* body = entity.GetComponent<engine::Rigidbody>();
    return body && body->isKinematic() ? body : nullptr;
}

TEST_F(TrapTemplateTest, LevelsCanPlaceEveryTrapAndEachStandsOnThePlatformWithinItsWidth) {
    for (const char* path : AllTraps) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(engine::Resources::HasPrefab(path));
        engine::Entity& trap = Build(path);
        // The box starts as a point at the trap's origin and grows over each renderer, so the
        // origin counts too: a mesh floating from y 0.1 to 1.2 still gives a minimum of 0.
        engine::Bounds bounds(trap.transform().position(), Vector3::zero);
        for (const auto* renderer : trap.GetComponentsInChildren<engine::MeshRenderer>()) bounds.Encapsulate(renderer->bounds());
        EXPECT_GE(bounds.min().y, -0.01f) << "nothing below the platform's top";
        // Width and depth share the limit of 6, so a trap still fits the platform's width after a
        // quarter turn, which swaps the two.
        EXPECT_LE(bounds.size().x, 6.0f);
        EXPECT_LE(bounds.size().z, 6.0f);
        EXPECT_FALSE(trap.GetComponentsInChildren<engine::Collider>().empty()) << "bullets and enemies meet something";
    }
}

TEST_F(TrapTemplateTest, TheBarrelHasItsBurstPartsAnimatorAndSound) {
    engine::Entity& barrel = Build(BarrelTrap);
    auto* body = KinematicBody(barrel);
    ASSERT_NE(body, nullptr);
    const auto colliders = barrel.GetComponentsInChildren<engine::Collider>();
    // An ASSERT, because front() below is undefined on an empty list.
    ASSERT_EQ(colliders.size(), 1u);
    EXPECT_EQ(colliders.front()->attachedRigidbody(), body) << "a shot's notice reaches the root";
    EXPECT_NE(barrel.GetComponent<engine::AudioSource>(), nullptr);
    auto* animator = Part(barrel, TrapParts::BarrelModel).GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->HasParameter("explosion"));
    // Hiding `bottom` hides the drum: what stays is its low stand.
    engine::Transform* drum = Part(barrel, TrapParts::BarrelModel).transform().Find(TrapParts::Bottom);
    ASSERT_NE(drum, nullptr);
    // The searches that follow skip inactive entities, so from here on they see just what the
    // burst leaves standing. The drum holds the barrel's one collider, which is why the collider
    // search must then come back empty.
    drum->entity().SetActive(false);
    for (const auto* renderer : barrel.GetComponentsInChildren<engine::MeshRenderer>()) EXPECT_LT(renderer->bounds().max().y, 0.15f);
    EXPECT_TRUE(barrel.GetComponentsInChildren<engine::Collider>().empty()) << "and nothing is left to shoot";
    // The two marker points differ in height: the blast starts above the ground, while the paint
    // splash lies exactly at the local height 0.
    EXPECT_GT(Part(barrel, TrapParts::ExplosionPosition).transform().localPosition().y, 0.3f);
    EXPECT_EQ(Part(barrel, TrapParts::PaintSplashPoint).transform().localPosition().y, 0.0f);
    EXPECT_TRUE(engine::Resources::HasPrefab(BarrelExplosionVfx));
    engine::Entity& blast = Build(BarrelExplosionVfx);
    for (const char* tinted : BarrelExplosionTinted) EXPECT_NE(blast.transform().Find(tinted), nullptr) << tinted;
}

TEST_F(TrapTemplateTest, TheMovingPartsAreKinematicBodiesWithTheirOwnColliders) {
    struct Case {
        const char* Path;
        const char* Moving;
    };
    for (const Case& c : {Case{ScytheTrapTemplate, TrapParts::Scythe}, Case{SpikedWallTemplate, TrapParts::Wall},
                          Case{SpringTrapTemplate, TrapParts::Plate}}) {
        SCOPED_TRACE(c.Path);
        // Each round builds a new trap and looks at its moving part, not at the root, which may be
        // without a body of its own.
        engine::Entity& moving = Part(Build(c.Path), c.Moving);
        EXPECT_NE(KinematicBody(moving), nullptr);
        const auto colliders = moving.GetComponentsInChildren<engine::Collider>();
        ASSERT_FALSE(colliders.empty());
        // A second Rigidbody on a child of the moving part would take over that child's collider
        // and break this equality.
        for (const auto* collider : colliders) EXPECT_EQ(collider->attachedRigidbody(), moving.GetComponent<engine::Rigidbody>());
    }
    engine::Entity& spring = Build(SpringTrapTemplate);
    EXPECT_FLOAT_EQ(Part(spring, TrapParts::Spring).transform().localScale().y, 0.01f) << "squashed until it fires";
    EXPECT_NE(Part(Build(SpikedWallTemplate), TrapParts::Wall).GetComponent<engine::AudioSource>(), nullptr);
}

TEST_F(TrapTemplateTest, TheTargetsSpikedWallStandsBesideItSoItStaysUpWhenTheTargetSinksAndSlidesOverThePlatform) {
    engine::Entity& root   = Build(TargetTemplate);
    engine::Entity& target = Part(root, TrapParts::Target);
    engine::Entity& wall   = Part(Part(root, "SpikedWall"), TrapParts::Wall);
    // Sinking moves the target with everything below it in the hierarchy, so a wall parented to
    // the target would go down too.
    EXPECT_FALSE(wall.transform().IsChildOf(target.transform()));
    ASSERT_NE(KinematicBody(target), nullptr);
    const auto boards = target.GetComponentsInChildren<engine::Collider>();
    ASSERT_FALSE(boards.empty());
    for (const auto* board : boards) EXPECT_EQ(board->attachedRigidbody(), KinematicBody(target)) << "a shot's notice reaches the target";
    // The wall's run of 2.6 units along its back stays on a 6-wide platform.
    const Vector3 end = wall.transform().position() - wall.transform().forward() * 2.6f;
    // The limits are half of a 6 by 10 platform: 6 / 2 = 3 across and 10 / 2 = 5 along. The
    // absolute value covers a slide towards either side. It is the wall's origin that is measured,
    // not its edges.
    EXPECT_LT(std::abs(end.x), 3.0f);
    EXPECT_LT(std::abs(end.z), 5.0f);
}

TEST_F(TrapTemplateTest, TheIronBeamRestsOnItsRopeWhereverALevelPlacesItAndFallsToTheFloorWhenTheRopeGoes) {
    Floor();
    // Placed as the level builder does: created under the platform, then moved and turned there.
    engine::Entity& platform = _world->CreateEntity("Platform");
    engine::Entity& trap     = _world->Instantiate(engine::Resources::GetPrefab(BeamTrapTemplate), &platform.transform());
    // The platform stands at the origin, so these local values are world values as well, and the
    // beam is expected at x 1 and z 2 below. That also requires the beam to sit over the trap's
    // own origin, or the turn would carry it elsewhere.
    trap.transform().SetLocalPositionAndRotation(Vector3(1, 0, 2), engine::Quaternion::Euler(0, 90, 0));
    engine::Entity& beam = Part(trap, TrapParts::IronBeam);
    auto* body = beam.GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    // A kinematic beam would pass the resting check without any rope and would then not fall, so
    // the body has to be dynamic.
    EXPECT_FALSE(body->isKinematic());
    const float restingY = beam.transform().position().y;
    _world->Seconds(2.0f);
    EXPECT_NEAR(beam.transform().position().y, restingY, 0.05f) << "held up by the rope";
    EXPECT_NEAR(beam.transform().position().x, 1.0f, 0.05f);
    EXPECT_NEAR(beam.transform().position().z, 2.0f, 0.05f);

    auto* rope = Part(trap, TrapParts::Rope).GetComponent<engine::Collider>();
    ASSERT_NE(rope, nullptr);
    // Switching the collider off takes the support away while the rope entity itself stays.
    rope->SetEnabled(false);
    _world->Seconds(1.5f);
    EXPECT_LT(beam.transform().position().y, 0.5f) << "down on the platform";
}

TEST_F(TrapTemplateTest, TheStandingGirderStaysUpUntilAKickAtItsTopTopplesIt) {
    Floor();
    engine::Entity& beam = Part(Build(IronBeamTemplate), TrapParts::IronBeam);
    auto* body = beam.GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    const float standingY = beam.transform().position().y;
    // Two seconds without a push come first, so the later fall can be put down to the kick and not
    // to a girder that was already tipping.
    _world->Seconds(2.0f);
    EXPECT_NEAR(beam.transform().position().y, standingY, 0.05f);
    // About what one bullet brings when it strikes near the top.
    body->AddTorque(Vector3(9, 0, 0), engine::ForceMode::Impulse);
    _world->Seconds(2.5f);
    EXPECT_LT(beam.transform().position().y, 0.6f) << "lying on the platform";
}

} // namespace
} // namespace levels_test
