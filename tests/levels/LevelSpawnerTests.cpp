/*
 * Tests how the level spawner reads its cluster configs and builds levels from them. A test stores
 * a player record where the counter matters, creates a spawner on a set of configs, and then asks
 * it for cluster ends, cluster counts, level configs or a spawned level. The cluster questions
 * depend on both the stored record and the configs, so the record is stored before the spawner is
 * made.
 */
#include <gtest/gtest.h>

#include "engine/core/Prefab.hpp"
#include "levels/GameFlowFixture.hpp"

namespace level_flow_test {
namespace {

using LevelGame::Data::GameValues;

class LevelSpawnerTest : public GameFlowTest {
protected:
    // Adds another spawner entity on each call, so a test that loops over counters gets a fresh
    // one for every stored record.
    LevelGame::LevelSpawner& Spawner(const std::string& clusters = "Tests/Clusters") {
        auto& spawner = World().CreateEntity("Spawner").AddComponent<LevelGame::LevelSpawner>();
        spawner.SetLevelConfigs(content::levels::LoadLevelConfigs(clusters));
        return spawner;
    }
};

// Counters start at 0 and the clusters here hold four levels, so the last ones are those where
// counter + 1 divides by four: 3, 7 and 11.
TEST_F(LevelSpawnerTest, TheLastLevelOfAClusterIsEveryFourthCounter) {
    const std::vector<std::pair<int, bool>> counters = {{0, false}, {1, false}, {2, false}, {3, true},
                                                        {4, false}, {7, true},  {11, true}, {12, false}};
    for (const auto& [counter, last] : counters) {
        Store("{\"currentLevel\":" + std::to_string(counter) + "}");
        EXPECT_EQ(Spawner().IsLastLevelInCluster(), last) << "counter " << counter;
    }
}

TEST_F(LevelSpawnerTest, TheClusterLengthIsTheFirstClustersWhicheverIsPlayed) {
    // Default's first cluster has five levels, its second four: counter 4 ends a cluster, 3 does not.
    std::string five;
    // The fifth entry wraps round to the first level's path, giving 0, 1, 2, 3, 0, because only
    // the length of the cluster matters here.
    for (int i = 0; i < 5; ++i) five += std::string(i ? "," : "") + "\"" + LevelPath("Default", 0, i % 4) + "\"";
    std::string four;
    for (int i = 0; i < 4; ++i) four += std::string(i ? "," : "") + "\"" + LevelPath("Future", 0, i) + "\"";
    const std::string others = "{\"LevelConfigs\": [" + four + "]}";
    engine::Resources::RegisterText(
        "Tests/Uneven", "{\"LevelsModes\": [{\"Mode\": \"Default\", \"LevelClusters\": [{\"LevelConfigs\": [" + five +
                            "]}, " + others + "]}, {\"Mode\": \"Future\", \"LevelClusters\": [" + others +
                            "]}, {\"Mode\": \"Past\", \"LevelClusters\": [" + others +
                            "]}, {\"Mode\": \"Fantasy\", \"LevelClusters\": [" + others + "]}]}");
    // The progress entry of 1 puts Default in its second cluster, yet the first one's length of
    // five decides: 3 + 1 is short of five, 4 + 1 reaches it.
    Store("{\"currentLevel\":3,\"levelClustersProgress\":[1,0,0,0]}");
    EXPECT_FALSE(Spawner("Tests/Uneven").IsLastLevelInCluster());
    Store("{\"currentLevel\":4,\"levelClustersProgress\":[1,0,0,0]}");
    EXPECT_TRUE(Spawner("Tests/Uneven").IsLastLevelInCluster());
}

TEST_F(LevelSpawnerTest, ALevelIsACopyOfItsTemplateAtTheTemplatesOwnPlace) {
    LevelGame::LevelSpawner& spawner = Spawner();
    // A changed copy is registered again under the same path after the spawner was made, so the
    // position can only come out right if the template is looked up when the level is spawned.
    engine::Prefab prefab = engine::Resources::GetPrefab(LevelPath("Future", 0, 2));
    prefab.LocalPosition  = engine::Vector3(3, 4, 5);
    engine::Resources::RegisterPrefab(prefab);

    const auto config = spawner.GetLevelConfig(LevelModes::Future, 2);
    EXPECT_EQ(config.LevelReward, 102);
    engine::Entity& level = spawner.Spawn(LevelModes::Future, 2);
    EXPECT_EQ(level.transform().parent(), nullptr);
    EXPECT_EQ(level.transform().position(), engine::Vector3(3, 4, 5));
    EXPECT_NE(level.GetComponent<LevelGame::Managers::PlatformsManager>(), nullptr);
}

TEST_F(LevelSpawnerTest, EveryWorldKnowsItsClusterCount) {
    LevelGame::LevelSpawner& spawner = Spawner();
    EXPECT_EQ(spawner.GetModeClustersCount(LevelModes::Default), 2);
    for (LevelModes mode : {LevelModes::Future, LevelModes::Past, LevelModes::Fantasy})
        EXPECT_EQ(spawner.GetModeClustersCount(mode), 1) << LevelModesName(mode);
}

TEST_F(LevelSpawnerTest, ALevelTheConfigsDoNotHaveIsAClearError) {
    LevelGame::LevelSpawner& spawner = Spawner();
    // Levels 0 to 3 exist, so 4 is the first index past the end. It must throw and not wrap round
    // to level 0.
    EXPECT_THROW(spawner.GetLevelConfig(LevelModes::Default, 4), std::out_of_range);
}

} // namespace
} // namespace level_flow_test
