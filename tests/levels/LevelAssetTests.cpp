#include <gtest/gtest.h>

#include "content/levels/LevelEnemyPrefabs.hpp"
#include "levels/PlatformsFixture.hpp"

namespace level_flow_test {
namespace {

using content::levels::LevelConfigError;
using content::levels::LoadLevelConfigs;
using content::levels::LoadLevelDescription;

std::string Message(const std::function<void()>& load) {
    try {
        load();
    } catch (const LevelConfigError& error) {
        return error.what();
    }
    return "(no error)";
}

constexpr const char* Enemy = R"({"Template": "Prefabs/Levels/CapsuleEnemy", "Position": [0, 0, 3]})";

std::string Level(const std::string& platforms, const std::string& sky = "Day") {
    return R"({"LevelReward": 40, "SkyBox": ")" + sky + R"(", "Platforms": [)" + platforms + "]}";
}
std::string Platform(const std::string& path, const std::string& extra = "") {
    return R"({"Position": [0, 0, 0], "Path": )" + path + extra + R"(, "Enemies": [)" + Enemy + "]}";
}

struct BrokenLevel {
    const char* Case;
    std::string Text;
    const char* Fault;
};

TEST_F(LevelFlowTest, ABrokenLevelDescriptionIsAClearErrorNamingTheAsset) {
    const std::string good = Platform("[[0, 0, -3], [0, 0, 4]]");
    const std::string last = Platform("[[0, 0, -3]]");
    const std::vector<BrokenLevel> cases = {
        {"no platforms", Level(""), "the level has no platforms"},
        {"a platform without a path", Level(good + "," + Platform("[]") + "," + last), "platform 1 has no path"},
        {"a last path of several points", Level(good + "," + good), "the last platform (platform 1)'s path has 2 points"},
        {"a dead end before the last", Level(last + "," + last), "platform 0's path has one point"},
        {"a point of two numbers", Level(Platform("[[0, 0]]")), "platform 0's path point 0 must be three numbers"},
        {"a negative size", Level(Platform("[[0, 0, 0]]", R"(, "Size": [4, -1, 4])")), "platform 0's size must be positive"},
        {"an unknown sky", Level(last, "Dusk"), "\"Dusk\" is no sky"},
        {"an unknown enemy", Level(R"({"Position": [0, 0, 0], "Path": [[0, 0, 0]], "Enemies": [{"Template": "Prefabs/Nobody", "Position": [0, 0, 1]}]})"),
         "platform 0's enemy 0 names the template \"Prefabs/Nobody\""},
        {"a negative reward", R"({"LevelReward": -5, "Platforms": [)" + last + "]}", "the reward may not be negative"},
        {"a member of the wrong type", R"({"LevelReward": "many", "Platforms": [)" + last + "]}", "LevelReward"},
        {"text that is not JSON", "{\"Platforms\": [", "Level configuration error"},
    };
    for (const BrokenLevel& broken : cases) {
        engine::Resources::RegisterText("Tests/Broken", broken.Text);
        const std::string message = Message([] { LoadLevelDescription("Tests/Broken"); });
        EXPECT_NE(message.find("\"Tests/Broken\""), std::string::npos) << broken.Case << ": " << message;
        EXPECT_NE(message.find(broken.Fault), std::string::npos) << broken.Case << ": " << message;
    }
    EXPECT_NE(Message([] { LoadLevelDescription("Tests/Missing"); }).find("\"Tests/Missing\""), std::string::npos);
}

std::string Cluster(int levels) {
    std::string list;
    for (int i = 0; i < levels; ++i) list += std::string(i ? "," : "") + "\"Tests/Level\"";
    return R"({"LevelConfigs": [)" + list + "]}";
}
std::string Mode(const std::string& name, const std::string& clusters) {
    return R"({"Mode": ")" + name + R"(", "LevelClusters": [)" + clusters + "]}";
}
std::string Modes(const std::vector<std::string>& modes) {
    std::string list;
    for (std::size_t i = 0; i < modes.size(); ++i) list += (i ? "," : "") + modes[i];
    return R"({"LevelsModes": [)" + list + "]}";
}

TEST_F(LevelFlowTest, ABrokenClusterListIsAClearErrorNamingTheAsset) {
    engine::Resources::RegisterText("Tests/Level", Level(Platform("[[0, 0, 0]]")));
    const std::string others = Mode("Future", Cluster(4)) + "," + Mode("Past", Cluster(4)) + "," + Mode("Fantasy", Cluster(4));
    const std::vector<BrokenLevel> cases = {
        {"a world without clusters", Modes({Mode("Default", ""), others}), "world Default has no clusters"},
        {"a cluster of three", Modes({Mode("Default", Cluster(4) + "," + Cluster(3)), others}),
         "cluster 1 of world Default has 3 levels; a cluster needs at least 4"},
        {"an unknown world", Modes({Mode("Moon", Cluster(4)), others}), "\"Moon\" is no world"},
        {"a world listed twice", Modes({Mode("Default", Cluster(4)), Mode("Default", Cluster(4)), others}),
         "world Default is listed twice"},
        {"a world left out", Modes({Mode("Default", Cluster(4)), Mode("Future", Cluster(4)), Mode("Past", Cluster(4))}),
         "world Fantasy is not listed"},
    };
    for (const BrokenLevel& broken : cases) {
        engine::Resources::RegisterText("Tests/Clusters", broken.Text);
        const std::string message = Message([] { LoadLevelConfigs("Tests/Clusters"); });
        EXPECT_NE(message.find("\"Tests/Clusters\""), std::string::npos) << broken.Case << ": " << message;
        EXPECT_NE(message.find(broken.Fault), std::string::npos) << broken.Case << ": " << message;
    }
}

TEST_F(LevelFlowTest, ABrokenLevelInTheClusterListNamesTheLevel) {
    engine::Resources::RegisterText("Tests/Level", Level(""));
    engine::Resources::RegisterText("Tests/Clusters", Modes({Mode("Default", Cluster(4)), Mode("Future", Cluster(4)),
                                                             Mode("Past", Cluster(4)), Mode("Fantasy", Cluster(4))}));
    const std::string message = Message([] { LoadLevelConfigs("Tests/Clusters"); });
    EXPECT_NE(message.find("\"Tests/Level\": the level has no platforms"), std::string::npos) << message;
}

TEST_F(LevelFlowTest, EveryShippedLevelLoadsAndBuildsAsItsDescriptionSays) {
    const LevelGame::Configs::LevelConfigs configs = LoadLevelConfigs();
    ASSERT_EQ(configs.LevelsModes.size(), AllLevelModes.size());
    std::vector<std::string> shipped;
    for (const char* world : {"Levels/Default", "Levels/Future"})
        for (const std::string& path : engine::Resources::ListAssets(world)) shipped.push_back(path);
    ASSERT_GE(shipped.size(), 8u);

    for (const std::string& path : shipped) {
        const content::levels::LevelDescription level = LoadLevelDescription(path);
        engine::Entity& root = World().Instantiate(engine::Resources::GetPrefab(path)); // registered by LoadLevelConfigs
        auto* platforms = root.GetComponent<LevelGame::Managers::PlatformsManager>();
        ASSERT_NE(platforms, nullptr) << path;
        ASSERT_EQ(platforms->Platforms.size(), level.Platforms.size()) << path;
        int ordinary = 0;
        for (std::size_t i = 0; i < level.Platforms.size(); ++i) {
            EXPECT_EQ(platforms->Enemies[i]->size(), level.Platforms[i].Enemies.size()) << path << " platform " << i;
            EXPECT_EQ(platforms->pathParts[i]->transform().childCount(), static_cast<int>(level.Platforms[i].Path.size()));
            if (!level.Platforms[i].JumpPlatfotm) ++ordinary;
        }
        EXPECT_EQ(platforms->ActivePlatformsCount, ordinary) << path;
    }
}

TEST_F(LevelFlowTest, EveryClusterLevelCarriesItsRewardAndSky) {
    engine::Resources::RegisterText("Tests/Level", Level(Platform("[[0, 0, 0]]"), "Night"));
    engine::Resources::RegisterText("Tests/Clusters", Modes({Mode("Default", Cluster(5)), Mode("Future", Cluster(4)),
                                                             Mode("Past", Cluster(4)), Mode("Fantasy", Cluster(4))}));
    const auto configs = LoadLevelConfigs("Tests/Clusters");
    const auto& level = configs.LevelsModes[0].LevelClusters[0].LevelConfigs[4];
    EXPECT_EQ(level.LevelTemplate, "Tests/Level");
    EXPECT_EQ(level.LevelReward, 40);
    EXPECT_EQ(level.SkyBox, LevelGame::Configs::SkyBoxes::Night);
    EXPECT_TRUE(engine::Resources::HasPrefab("Tests/Level"));
}

} // namespace
} // namespace level_flow_test
