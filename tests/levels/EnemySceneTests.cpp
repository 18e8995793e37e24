#include <gtest/gtest.h>

#include "levels/EnemyFixture.hpp"

namespace level_flow_test {
namespace {

using engine::HumanPart;
using LevelGame::Enemies::EnemyStates;

// A platform of three enemies played as the game plays it: the tap to play wakes them, they walk at the
// player, bullets flung from the player knock them down, they get up and walk on, and bullets kill them.
TEST_F(EnemyTest, EnemiesWalkAtThePlayerAreKnockedDownGetUpAndAreShotDead) {
    EventLog events;
    StartLevel({{Common(), {-2, 0, 5}}, {std::string(content::levels::LevelEnemiesPrefix) + "CommonDefaultSmall", {0, 0, 6}},
                {Common(), {2, 0, 5}}});
    const auto enemies = FirstEnemies();
    ASSERT_EQ(enemies.size(), 3u);
    const engine::Vector3 muzzle = _player->transform().position() + engine::Vector3(0, 1.4f, 0);
    // A bullet from the player's gun, met 3 units before its target (bullets fired together never meet).
    auto shoot = [&](LevelGame::Enemies::Enemy& enemy, HumanPart part, float damage) {
        const engine::Vector3 at = PartOf(enemy, part).transform().position();
        Fire(at, "Bullet", at + (muzzle - at).normalized() * 3.0f).Damage = damage;
    };
    Manager().StartGame();
    std::vector<float> start;
    for (auto* enemy : enemies) start.push_back(DistanceToPlayer(*enemy));
    World().Seconds(1.5f);
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        EXPECT_EQ(enemies[i]->State, EnemyStates::Wait);
        EXPECT_LT(DistanceToPlayer(*enemies[i]), start[i] - 1.0f) << i;
    }

    for (auto* enemy : enemies) shoot(*enemy, HumanPart::Torso, 1.0f);
    World().Seconds(0.4f);
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        EXPECT_EQ(enemies[i]->State, EnemyStates::Ragdoll) << i;
        EXPECT_LT(enemies[i]->health, 10.0f) << i;
    }
    const float walking = Until([&] {
        for (auto* enemy : enemies)
            if (enemy->State != EnemyStates::Walk) return false;
        return true;
    }, 5.0f);
    ASSERT_GE(walking, 1.4f) << "every enemy gets up after two seconds down, then walks";
    std::vector<float> up;
    for (auto* enemy : enemies) up.push_back(DistanceToPlayer(*enemy));
    World().Seconds(0.5f);
    for (std::size_t i = 0; i < enemies.size(); ++i) EXPECT_LT(DistanceToPlayer(*enemies[i]), up[i]) << i;

    // Shots until every one lies dead: heads for two of them, bodies for the other.
    for (int volley = 0; volley < 12; ++volley) {
        for (std::size_t i = 0; i < enemies.size(); ++i)
            if (!enemies[i]->IsDead()) shoot(*enemies[i], i == 1 ? HumanPart::Torso : HumanPart::Head, 3.0f);
        World().Seconds(0.3f);
    }
    for (auto* enemy : enemies) EXPECT_TRUE(enemy->IsDead());
    World().Seconds(1.0f);
    for (auto* enemy : enemies) EXPECT_EQ(enemy->State, EnemyStates::Dead);
    EXPECT_TRUE(Platforms().Enemies.at(0)->empty());
    EXPECT_EQ(events.Count("Fail"), 0);
    EXPECT_GE(LevelGame::Data::GameValues::HedshootCurrency, 5);
}

} // namespace
} // namespace level_flow_test
