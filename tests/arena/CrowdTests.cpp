// The horde on open ground: walked by the crowd, pushed out of each other, kept off the player and the
// walls, and walked by their controllers wherever the ground is not open and flat.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "EnemySideSupport.hpp"
#include "engine/core/Random.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "game/arena/Characters/Player/PlayerMovement.hpp"
#include "game/arena/Services/Crowd/CrowdService.hpp"

namespace {

using namespace Characters::Enemy;
using engine::Vector3;

float FlatDistance(const engine::Entity& a, const engine::Entity& b) {
    Vector3 d = a.transform().position() - b.transform().position();
    d.y       = 0.0f;
    return d.magnitude();
}

class CrowdTest : public testing::Test {
protected:
    engine::World world;
    enemy_side::ScopedService<Services::Experience::IExperienceService> experience{
        std::make_shared<enemy_side::FakeExperienceService>()};
    std::shared_ptr<Services::Crowd::CrowdService>                crowd = std::make_shared<Services::Crowd::CrowdService>();
    enemy_side::ScopedService<Services::Crowd::ICrowdService>     crowdSlot{crowd};
    engine::Entity*              player = nullptr;
    std::vector<engine::Entity*> enemies;

    void SetUp() override { engine::Random::InitState(3); }

    void MakeBox(Vector3 at, Vector3 size) {
        world.BeginBuild();
        engine::Entity& box = world.CreateEntity("Box");
        box.transform().SetPosition(at);
        box.AddComponent<engine::BoxCollider>(size);
        world.EndBuild();
    }
    void MakeFloor() { MakeBox(Vector3(0, -0.5f, 0), Vector3(60, 1, 60)); }

    // Stands where it is put: no input service.
    void MakePlayer(Vector3 at) {
        world.BeginBuild();
        engine::Entity& entity = world.CreateEntity("Player");
        entity.transform().SetPosition(at);
        auto& controller = entity.AddComponent<engine::CharacterController>();
        controller.SetCenter(Vector3(0.0f, 1.0f, 0.0f));
        controller.SetRadius(0.4f);
        entity.AddComponent<Characters::Player::PlayerMovement>().SetCharacterController(controller);
        entity.AddComponent<enemy_side::FakeHealth>();
        world.EndBuild();
        player = &entity;
    }

    engine::Entity& MakeEnemy(Vector3 at, float speed = 3.0f) {
        world.BeginBuild();
        engine::Entity& root = world.CreateEntity("Enemy");
        root.transform().SetPosition(at);
        enemy_side::BuildPlainEnemy(root, 10);
        root.GetComponent<EnemyMovement>()->SetMovement(speed, {}, 720.0f);
        root.GetComponent<EnemyAttack>()->SetAttack(1.0f, 0.5f);
        world.EndBuild();
        enemies.push_back(&root);
        return root;
    }

    float Radius(const engine::Entity& enemy) const { return enemy.GetComponent<engine::CharacterController>()->radius(); }
};

// A block of enemies of mixed speeds closes in on the player and piles round it, every body apart.
TEST_F(CrowdTest, APackClosesInAndPilesRoundThePlayerWithoutOverlapping) {
    MakeFloor();
    MakePlayer(Vector3::zero);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 5; ++column)
            MakeEnemy(Vector3(-2.2f + 1.1f * column, 0.0f, 12.0f + 1.1f * row), 2.5f + 0.25f * static_cast<float>(column % 3));
    world.Seconds(10.0f);

    EXPECT_EQ(crowd->MemberCount(), 20);
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        SCOPED_TRACE(i);
        const engine::Entity& enemy = *enemies[i];
        // Standing on the floor, off the player, and no further out than the pile the controllers made.
        EXPECT_NEAR(enemy.transform().position().y, 0.0f, 0.2f);
        EXPECT_GT(FlatDistance(enemy, *player), EnemyMovement::MinimalDistance - 0.1f);
        EXPECT_LT(FlatDistance(enemy, *player), 7.0f);
        for (std::size_t j = i + 1; j < enemies.size(); ++j)
            EXPECT_GT(FlatDistance(enemy, *enemies[j]), (Radius(enemy) + Radius(*enemies[j])) * 0.9f) << j;
    }
}

// Pushed by a crowd from behind, an enemy still keeps out of the player: it does not give way.
TEST_F(CrowdTest, ThePlayerDoesNotGiveWayToThePush) {
    MakeFloor();
    MakePlayer(Vector3::zero);
    for (int i = 0; i < 12; ++i) MakeEnemy(Vector3(0.0f, 0.0f, 3.0f + 1.05f * static_cast<float>(i)), 4.0f);
    // No strikes and no stop at the attack distance: only the push holds them back.
    for (engine::Entity* enemy : enemies) enemy->GetComponentInChildren<Characters::TriggerObserver>(true)->entity().SetActive(false);
    world.Seconds(6.0f);
    for (engine::Entity* enemy : enemies) {
        EXPECT_GT(FlatDistance(*enemy, *player), 0.4f + Radius(*enemy) - 0.02f);
        if (enemy->GetComponent<EnemyMovement>()->enabled()) continue;
        EXPECT_LE(FlatDistance(*enemy, *player), EnemyMovement::MinimalDistance);
    }
}

// Beyond a wall the player cannot be reached: the enemies come up to it and stay on their side.
TEST_F(CrowdTest, EnemiesStopAtAWallBetweenThemAndThePlayer) {
    MakeFloor();
    MakeBox(Vector3(5.0f, 1.0f, 0.0f), Vector3(1.0f, 2.0f, 20.0f)); // its face towards the enemies at x = 4.5
    MakePlayer(Vector3(9.0f, 0.0f, 0.0f));
    for (int i = 0; i < 6; ++i) MakeEnemy(Vector3(-2.0f, 0.0f, -2.5f + 1.0f * static_cast<float>(i)), 3.5f);
    world.Seconds(6.0f);
    for (engine::Entity* enemy : enemies) {
        EXPECT_LT(enemy->transform().position().x + Radius(*enemy), 4.5f + 0.01f);
        EXPECT_GT(enemy->transform().position().x, 2.5f); // they did walk up to it
    }
}

// Dropped from above the floor, an enemy falls as it always did before the crowd takes it; without any
// floor it walks by its controller all the way.
TEST_F(CrowdTest, OffTheFloorTheControllerWalksAndFalls) {
    MakeFloor();
    MakePlayer(Vector3(0.0f, 0.0f, 0.0f));
    engine::Entity& dropped = MakeEnemy(Vector3(0.0f, 3.0f, 10.0f));
    world.Seconds(0.2f);
    EXPECT_LT(dropped.transform().position().y, 3.0f - 0.1f);
    world.Seconds(2.0f);
    EXPECT_NEAR(dropped.transform().position().y, 0.0f, 0.2f);
    EXPECT_LT(FlatDistance(dropped, *player), 10.0f - 5.0f);
}

TEST_F(CrowdTest, TheDeadLeaveTheCrowdAndNoLongerStandInTheWay) {
    MakeFloor();
    MakePlayer(Vector3::zero);
    engine::Entity& front = MakeEnemy(Vector3(0.0f, 0.0f, 2.2f));
    front.GetComponent<EnemyMovement>()->StopMovement();
    MakeEnemy(Vector3(0.0f, 0.0f, 6.0f));
    world.Seconds(2.0f);
    EXPECT_EQ(crowd->MemberCount(), 2);
    // The one behind stands against the front one.
    EXPECT_GT(FlatDistance(*enemies[1], front), Radius(front) * 2.0f - 0.05f);

    enemy_side::Kill(*front.GetComponent<Enemy>());
    world.Seconds(2.0f);
    EXPECT_EQ(crowd->MemberCount(), 1);
    // It walks on into the dead one's place, and strikes from there.
    EXPECT_LT(FlatDistance(*enemies[1], *player), 2.7f);
}

} // namespace
