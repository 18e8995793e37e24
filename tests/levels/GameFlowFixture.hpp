#pragma once
#include <memory>
#include <string>
#include <vector>

#include "content/levels/LevelBuilder.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/World.hpp"
#include "game/levels/Data/DataSerialization.hpp"
#include "game/levels/Data/GameValues.hpp"
#include "game/levels/LevelSpawner.hpp"
#include "game/levels/Managers/GameManager.hpp"
#include "game/levels/Managers/PlatformsManager.hpp"
#include "game/levels/Utility/SocialSdkInitialize.hpp"
#include "levels/PlatformsFixture.hpp"

namespace level_flow_test {

// The player record kept in memory: a test starts from the text it gives.
class MemorySerialization : public LevelGame::Data::DataSerialization {
    std::string _text;

public:
    explicit MemorySerialization(std::string text) : _text(std::move(text)) {}
    void        Save(const std::string& json) override { _text = json; }
    std::string Load() override { return _text; }
    void        KeepUnreadable(const std::string&) override {}
};

// Every start report of the level game, as raised.
class StartReports {
    engine::SubscriptionId _id;

public:
    std::vector<LevelGame::LevelData> Reports;
    StartReports() {
        _id = LevelGame::GameEvents::LevelStartedAnalytic.Subscribe(
            [this](const LevelGame::LevelData& data) { Reports.push_back(data); });
    }
    ~StartReports() { LevelGame::GameEvents::LevelStartedAnalytic.Unsubscribe(_id); }
    StartReports(const StartReports&)            = delete;
    StartReports& operator=(const StartReports&) = delete;
};

// Worlds of test levels: Default has two clusters, the others one. Each level has a counting enemy on its
// first platform and two on its last (a cluster's fourth with the portals), and pays 100 * (cluster + 1) + its index, so a test can tell which
// level was built. Past and Fantasy play Default's first cluster.
class GameFlowTest : public PlatformsTest {
protected:
    LevelGame::Managers::GameManager* _manager = nullptr;

    static std::string LevelPath(const std::string& world, int cluster, int level) {
        return "Tests/Levels/" + world + std::to_string(cluster) + "_" + std::to_string(level);
    }

    void SetUp() override {
        PlatformsTest::SetUp();
        std::string modes;
        for (const auto& [world, clusters] : std::vector<std::pair<std::string, int>>{{"Default", 2}, {"Future", 1}}) {
            std::string clusterList;
            for (int c = 0; c < clusters; ++c) {
                std::string levels;
                for (int i = 0; i < 4; ++i) {
                    const int reward = 100 * (c + 1) + i;
                    std::string text  = LevelText({1, 2}, {}, i == 3);
                    text.replace(text.find("10"), 2, std::to_string(reward));
                    engine::Resources::RegisterText(LevelPath(world, c, i), text);
                    levels += std::string(i ? "," : "") + "\"" + LevelPath(world, c, i) + "\"";
                }
                clusterList += std::string(c ? "," : "") + "{\"LevelConfigs\": [" + levels + "]}";
            }
            modes += "{\"Mode\": \"" + world + "\", \"LevelClusters\": [" + clusterList + "]},";
        }
        const std::string reused = "[{\"LevelConfigs\": [\"" + LevelPath("Default", 0, 0) + "\", \"" +
                                   LevelPath("Default", 0, 1) + "\", \"" + LevelPath("Default", 0, 2) + "\", \"" +
                                   LevelPath("Default", 0, 3) + "\"]}]";
        modes += "{\"Mode\": \"Past\", \"LevelClusters\": " + reused + "},";
        modes += "{\"Mode\": \"Fantasy\", \"LevelClusters\": " + reused + "}";
        engine::Resources::RegisterText("Tests/Clusters", "{\"LevelsModes\": [" + modes + "]}");
        Store("");
    }

    // The player record the game starts from (a JSON text; empty for a first start).
    static void Store(const std::string& record) {
        LevelGame::Data::GameValues::Initialize(std::make_unique<MemorySerialization>(record));
    }

    // Builds the flow's part of the level scene and runs its first frame.
    LevelGame::Managers::GameManager& StartFlow(bool socialSdk = true) {
        World().BeginBuild();
        if (socialSdk) World().CreateEntity("SocialSdk").AddComponent<LevelGame::Utility::SocialSdkInitialize>();
        engine::Entity& entity = World().CreateEntity("GameManager");
        entity.AddComponent<LevelGame::LevelSpawner>().SetLevelConfigs(content::levels::LoadLevelConfigs("Tests/Clusters"));
        _manager = &entity.AddComponent<LevelGame::Managers::GameManager>();
        World().EndBuild();
        World().Frames(1);
        return *_manager;
    }

    LevelGame::Managers::GameManager& Manager() { return *_manager; }
    LevelGame::Managers::PlatformsManager& Platforms() { return *_manager->PlatformsManager(); }
    int BuiltReward() const { return _manager->LevelConfig().LevelReward; }

    // The player lands on the last platform and kills its enemies: the last enemy's death.
    void ClearLevel() {
        auto& platforms         = Platforms();
        const int last          = static_cast<int>(platforms.Platforms.size()) - 1;
        _manager->CurrentPlatform = last;
        LevelGame::GameEvents::ActivateLevelPartEnemy.Raise(last);
        const LevelGame::EnemyList enemies = *platforms.Enemies[last];
        for (const auto& enemy : enemies) enemy->Kill();
    }
};

} // namespace level_flow_test
