/*
 * Checks that level descriptions and the cluster list are read correctly, or refused with an error
 * that names the asset. Small helpers put JSON together as strings, tests register these as text
 * assets under names beginning with "Tests/", and the loaders then read them by name. The broken
 * cases stand in tables that run through one loop each. The later tests load the shipped assets,
 * build every level in the world and compare the result with its description.
 */
#include <gtest/gtest.h>

#include <set>

#include "content/levels/LevelEnemyPrefabs.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "levels/PlatformsFixture.hpp"

namespace level_flow_test {
namespace {

using content::levels::LevelConfigError;
using content::levels::LoadLevelConfigs;
using content::levels::LoadLevelDescription;

// Runs a load and returns the text of the LevelConfigError it throws. A load that succeeds gives
// "(no error)", which contains none of the expected faults, so the caller's check fails and prints
// it. Other exception types are not caught and fail the test by themselves.
std::string Message(const std::function<void()>& load) {
    try {
        load();
    } catch (const LevelConfigError& error) {
        return error.what();
    }
    return "(no error)";
}

constexpr const char* Enemy = R"({"Template": "Prefabs/Levels/CapsuleEnemy", "Position": [0, 0, 3]})";

// Takes the platforms as a ready comma-separated list; an empty string gives an empty array, the
// "no platforms" case. The reward of 40 is checked again in the last test of the file.
std::string Level(const std::string& platforms, const std::string& sky = "Day") {
    return R"({"LevelReward": 40, "SkyBox": ")" + sky + R"(", "Platforms": [)" + platforms + "]}";
}
// The extra text goes straight in after the path, so it has to begin with its own comma. An empty
// enemy string leaves the Enemies array empty.
std::string Platform(const std::string& path, const std::string& extra = "", const std::string& enemy = Enemy) {
    return R"({"Position": [0, 0, 0], "Path": )" + path + extra + R"(, "Enemies": [)" + enemy + "]}";
}
// A platform at a place, of a size, with a path of its own.
std::string PlatformAt(const std::string& at, const std::string& size, const std::string& path) {
    // An enemy's position counts from its platform: the shared Enemy at z 3 stands on this
    // platform wherever it is placed.
    return R"({"Position": )" + at + R"(, "Size": )" + size + R"(, "Path": )" + path + R"(, "Enemies": [)" + Enemy + "]}";
}
// Cuts off the last character and writes the Portals member in its place. This works only while
// the level text ends exactly in its closing brace, as Level's does.
std::string WithPortals(const std::string& level, const std::string& portals) {
    return level.substr(0, level.size() - 1) + R"(, "Portals": [)" + portals + "]}";
}
// A portal at z 3.5 with a run from z 1.5 to z 6, straight through it on the same x.
std::string Gate(const std::string& world, float x) {
    const std::string at = std::to_string(x);
    return R"({"Mode": ")" + world + R"(", "Position": [)" + at + R"(, 0, 3.5], "Path": [[)" + at + R"(, 0, 1.5], [)" + at +
           ", 0, 6]]}";
}

// One row of a table of faults, for levels and for cluster lists alike. Case only labels a
// failure; Fault need only be a part of the message.
struct BrokenLevel {
    const char* Case;
    std::string Text;
    const char* Fault;
};

TEST_F(LevelFlowTest, ABrokenLevelDescriptionIsAClearErrorNamingTheAsset) {
    const std::string good = Platform("[[0, 0, -3], [0, 0, 3]]");
    // The last platform's path must have exactly one point, while a platform with another after it
    // needs more than one. So good can only stand before the end and last only at the end.
    const std::string last = Platform("[[0, 0, -3]]");
    // Platforms, points, enemies and portals are numbered from zero in the messages. For the
    // tower, a platform's position is the middle of its top: the tower at y 6 and 12 high reaches
    // from -6 to 6 and fills z 6 to 8. The jump from z 3 to z 14 - 3 = 11 must cross it. The gate
    // at x 7 is still over the 18 wide platform, which reaches to 9, yet off the runway.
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
        {"a negative reward", R"({"LevelReward": -5, "Platforms": [)" + last + "]}", "the reward must be positive"},
        {"no reward", R"({"LevelReward": 0, "Platforms": [)" + last + "]}", "the reward must be positive"},
        {"a path off the middle of the top", Level(Platform("[[2.5, 0, 0]]")), "platform 0's path point 0 is not on the middle of its top"},
        {"a path beyond the end", Level(Platform("[[0, 0, 3.8]]")), "platform 0's path point 0 is not on the middle"},
        {"a path point in the air", Level(Platform("[[0, 1, 0]]")), "platform 0's path point 0 is not on the middle"},
        {"an enemy off the edge", Level(Platform("[[0, 0, 0]]", "", R"({"Template": "Prefabs/Levels/CapsuleEnemy", "Position": [3.5, 0, 0]})")),
         "platform 0's enemy 0 does not stand on the platform"},
        {"an enemy in the air", Level(Platform("[[0, 0, 0]]", "", R"({"Template": "Prefabs/Levels/CapsuleEnemy", "Position": [0, 2, 0]})")),
         "platform 0's enemy 0 does not stand on the platform"},
        {"an empty first platform", Level(Platform("[[0, 0, 0]]", "", "")), "the first platform has no enemy"},
        {"a jump through a tower", Level(good + "," + PlatformAt("[0, 0, 14]", "[6, 1, 8]", "[[0, 0, -3], [0, 0, 3]]") + "," +
                                         R"({"Position": [0, 6, 7], "Size": [2, 12, 2], "Path": [[0, 0, 0]], "Enemies": [{"Template": "Prefabs/Levels/CapsuleEnemy", "Position": [0, 0, 0]}]})"),
         "the jump from platform 0 to platform 1 runs through platform 2"},
        {"a jump out of the level's space", Level(good + "," + PlatformAt("[14, 0, 12]", "[6, 1, 8]", "[[0, 0, -3]]")),
         "the jump from platform 0 to platform 1 leaves the level's space"},
        {"portals to one world twice", WithPortals(Level(PlatformAt("[0, 0, 0]", "[18, 1, 16]", "[[0, 0, -3]]")), Gate("Past", -2) + "," + Gate("Past", 2)),
         "two portals lead to the world Past"},
        {"a portal to no world", WithPortals(Level(PlatformAt("[0, 0, 0]", "[18, 1, 16]", "[[0, 0, -3]]")), Gate("Moon", 0)),
         "portal 0 leads to \"Moon\", which is no world"},
        {"a portal off the runway", WithPortals(Level(PlatformAt("[0, 0, 0]", "[18, 1, 16]", "[[0, 0, -3]]")), Gate("Past", 7)),
         "portal 0's run point 0 is off the last platform's runway"},
        {"a member of the wrong type", R"({"LevelReward": "many", "Platforms": [)" + last + "]}", "LevelReward"},
        {"text that is not JSON", "{\"Platforms\": [", "Level configuration error"},
    };
    for (const BrokenLevel& broken : cases) {
        // The cases share one name, so each registered text has to replace the one before it.
        engine::Resources::RegisterText("Tests/Broken", broken.Text);
        const std::string message = Message([] { LoadLevelDescription("Tests/Broken"); });
        EXPECT_NE(message.find("\"Tests/Broken\""), std::string::npos) << broken.Case << ": " << message;
        EXPECT_NE(message.find(broken.Fault), std::string::npos) << broken.Case << ": " << message;
    }
    // An asset that does not exist must end in the same kind of error, with its name in it.
    EXPECT_NE(Message([] { LoadLevelDescription("Tests/Missing"); }).find("\"Tests/Missing\""), std::string::npos);
}

// A cluster of "Tests/Level", with "Tests/End" fourth.
std::string Cluster(int levels) {
    std::string list;
    // Index 3 is the fourth level. Cluster(3) therefore has no level with portals, and Cluster(5)
    // has an ordinary one again after "Tests/End".
    for (int i = 0; i < levels; ++i) list += std::string(i ? "," : "") + (i == 3 ? "\"Tests/End\"" : "\"Tests/Level\"");
    return R"({"LevelConfigs": [)" + list + "]}";
}
// The sky applies to "Tests/Level" only; "Tests/End" keeps the default Day. The four gates lead to
// the four worlds, one each, and stand 3.4 apart across a platform wide enough for them all.
void RegisterClusterLevels(const std::string& sky = "Day") {
    engine::Resources::RegisterText("Tests/Level", Level(Platform("[[0, 0, 0]]"), sky));
    engine::Resources::RegisterText("Tests/End", WithPortals(Level(PlatformAt("[0, 0, 0]", "[18, 1, 16]", "[[0, 0, -3]]")),
                                                             Gate("Default", -5.1f) + "," + Gate("Future", -1.7f) + "," +
                                                                 Gate("Past", 1.7f) + "," + Gate("Fantasy", 5.1f)));
}
std::string Mode(const std::string& name, const std::string& clusters) {
    return R"({"Mode": ")" + name + R"(", "LevelClusters": [)" + clusters + "]}";
}
// Joins the entries with commas. An entry may itself hold several worlds already joined, as the
// list of the other three does below.
std::string Modes(const std::vector<std::string>& modes) {
    std::string list;
    for (std::size_t i = 0; i < modes.size(); ++i) list += (i ? "," : "") + modes[i];
    return R"({"LevelsModes": [)" + list + "]}";
}

TEST_F(LevelFlowTest, ABrokenClusterListIsAClearErrorNamingTheAsset) {
    // The levels in the lists are sound, so the fault reported is the list's own.
    RegisterClusterLevels();
    const std::string others = Mode("Future", Cluster(4)) + "," + Mode("Past", Cluster(4)) + "," + Mode("Fantasy", Cluster(4));
    // The messages count in two ways: clusters from zero, so "cluster 1" is the second, but levels
    // from one, so "level 1" is the first in its list.
    const std::vector<BrokenLevel> cases = {
        {"a world without clusters", Modes({Mode("Default", ""), others}), "world Default has no clusters"},
        {"a cluster of three", Modes({Mode("Default", Cluster(4) + "," + Cluster(3)), others}),
         "cluster 1 of world Default has 3 levels; a cluster needs at least 4"},
        {"an unknown world", Modes({Mode("Moon", Cluster(4)), others}), "\"Moon\" is no world"},
        {"a world listed twice", Modes({Mode("Default", Cluster(4)), Mode("Default", Cluster(4)), others}),
         "world Default is listed twice"},
        {"a world left out", Modes({Mode("Default", Cluster(4)), Mode("Future", Cluster(4)), Mode("Past", Cluster(4))}),
         "world Fantasy is not listed"},
        {"a cluster's end without portals", Modes({Mode("Default", R"({"LevelConfigs": ["Tests/Level", "Tests/Level", "Tests/Level", "Tests/Level"]})"), others}),
         "\"Tests/Level\" ends cluster 0 of world Default and needs one portal to each of the 4 worlds, not 0"},
        {"portals before a cluster's end", Modes({Mode("Default", R"({"LevelConfigs": ["Tests/End", "Tests/Level", "Tests/Level", "Tests/End"]})"), others}),
         "\"Tests/End\" has portals but is level 1 of cluster 0 of world Default"},
    };
    for (const BrokenLevel& broken : cases) {
        engine::Resources::RegisterText("Tests/Clusters", broken.Text);
        const std::string message = Message([] { LoadLevelConfigs("Tests/Clusters"); });
        EXPECT_NE(message.find("\"Tests/Clusters\""), std::string::npos) << broken.Case << ": " << message;
        EXPECT_NE(message.find(broken.Fault), std::string::npos) << broken.Case << ": " << message;
    }
}

TEST_F(LevelFlowTest, ABrokenLevelInTheClusterListNamesTheLevel) {
    // Here the list is sound and the level is not. The error has to name the level, since the
    // list's name alone would not tell which entry to mend.
    engine::Resources::RegisterText("Tests/Level", Level(""));
    engine::Resources::RegisterText("Tests/Clusters", Modes({Mode("Default", Cluster(4)), Mode("Future", Cluster(4)),
                                                             Mode("Past", Cluster(4)), Mode("Fantasy", Cluster(4))}));
    const std::string message = Message([] { LoadLevelConfigs("Tests/Clusters"); });
    EXPECT_NE(message.find("\"Tests/Level\": the level has no platforms"), std::string::npos) << message;
}

TEST_F(LevelFlowTest, EveryShippedLevelLoadsAndBuildsAsItsDescriptionSays) {
    const LevelGame::Configs::LevelConfigs configs = LoadLevelConfigs();
    ASSERT_EQ(configs.LevelsModes.size(), AllLevelModes.size());
    // The paths come from the four world folders and not from the cluster list.
    std::vector<std::string> shipped;
    for (const char* world : {"Levels/Default", "Levels/Future", "Levels/Past", "Levels/Fantasy"})
        for (const std::string& path : engine::Resources::ListAssets(world)) shipped.push_back(path);
    // Four worlds with at least two clusters each and at least four levels in a cluster make 4 * 2
    // * 4 = 32.
    ASSERT_GE(shipped.size(), 32u);

    for (const std::string& path : shipped) {
        const content::levels::LevelDescription level = LoadLevelDescription(path);
        engine::Entity& root = World().Instantiate(engine::Resources::GetPrefab(path)); // registered by LoadLevelConfigs
        auto* platforms = root.GetComponent<LevelGame::Managers::PlatformsManager>();
        ASSERT_NE(platforms, nullptr) << path;
        // A fatal check, because the loop below uses one index for the description and for the
        // built platforms.
        ASSERT_EQ(platforms->Platforms.size(), level.Platforms.size()) << path;
        int ordinary = 0;
        for (std::size_t i = 0; i < level.Platforms.size(); ++i) {
            EXPECT_EQ(platforms->Enemies[i]->size(), level.Platforms[i].Enemies.size()) << path << " platform " << i;
            EXPECT_EQ(platforms->pathParts[i]->PathElements.size(), level.Platforms[i].Path.size());
            // The block collides over its own extents, its top at the platform's top.
            const auto* box = platforms->Platforms[i]->GetComponentInChildren<engine::BoxCollider>();
            ASSERT_NE(box, nullptr) << path << " platform " << i;
            // The collider's size is local, so it is multiplied by the world scale to compare with
            // the described size.
            const engine::Vector3 size = engine::Vector3::Scale(box->size(), box->transform().lossyScale());
            const auto& described = level.Platforms[i].Size;
            EXPECT_EQ(size, engine::Vector3(described[0], described[1], described[2])) << path << " platform " << i;
            // Half the height above the collider's centre is its top. For a block 1 high the
            // centre lies 0.5 below the platform's position, and adding 0.5 must lead back to it
            // exactly.
            const engine::Vector3 top = box->transform().TransformPoint(box->center()) + engine::Vector3(0, size.y / 2, 0);
            EXPECT_EQ(top, platforms->Platforms[i]->transform().position()) << path << " platform " << i;
            // Platforms marked as jump platforms are built like the others but stay out of
            // ActivePlatformsCount.
            if (!level.Platforms[i].JumpPlatfotm) ++ordinary;
        }
        EXPECT_EQ(platforms->ActivePlatformsCount, ordinary) << path;
    }
}

TEST_F(LevelFlowTest, TheShippedClustersGrowLevelByLevelAndTheWorldsUseEverySky) {
    const LevelGame::Configs::LevelConfigs configs = LoadLevelConfigs();
    std::set<LevelGame::Configs::SkyBoxes> skies;
    int levels = 0;
    for (const auto& mode : configs.LevelsModes) {
        ASSERT_GE(mode.LevelClusters.size(), 2u) << LevelModesName(mode.Mode);
        for (std::size_t c = 0; c < mode.LevelClusters.size(); ++c) {
            // Both start from zero in each cluster, so a new cluster may open with a smaller level
            // than the last one closed with. Within a cluster the platform count may stay equal,
            // say 3 after 3, but the enemies must grow: 5 after 5 fails.
            std::size_t platforms = 0, enemies = 0;
            for (const auto& config : mode.LevelClusters[c].LevelConfigs) {
                // Adds the level's path to any failure in this round of the loop.
                SCOPED_TRACE(config.LevelTemplate);
                const auto level = LoadLevelDescription(config.LevelTemplate);
                std::size_t count = 0;
                for (const auto& platform : level.Platforms) count += platform.Enemies.size();
                EXPECT_GE(level.Platforms.size(), platforms) << "no shorter than the level before it";
                EXPECT_GT(count, enemies) << "more enemies than the level before it";
                platforms = level.Platforms.size();
                enemies   = count;
                skies.insert(config.SkyBox);
                ++levels;
            }
        }
    }
    EXPECT_GE(levels, 32);
    // A set keeps each sky once, so equal sizes mean that every sky is used somewhere.
    EXPECT_EQ(skies.size(), LevelGame::Configs::AllSkyBoxes.size());
}

TEST_F(LevelFlowTest, EveryClusterLevelCarriesItsRewardAndSky) {
    RegisterClusterLevels("Night");
    engine::Resources::RegisterText("Tests/Clusters", Modes({Mode("Default", Cluster(5)), Mode("Future", Cluster(4)),
                                                             Mode("Past", Cluster(4)), Mode("Fantasy", Cluster(4))}));
    const auto configs = LoadLevelConfigs("Tests/Clusters");
    // Index 4 is the fifth level, the ordinary one after the portals. Night differs from the
    // helper's default Day, so the value must have come from the level's own text.
    const auto& level = configs.LevelsModes[0].LevelClusters[0].LevelConfigs[4];
    EXPECT_EQ(level.LevelTemplate, "Tests/Level");
    EXPECT_EQ(level.LevelReward, 40);
    EXPECT_EQ(level.SkyBox, LevelGame::Configs::SkyBoxes::Night);
    // Loading the list also registers a prefab under each level's path, which is what the world
    // builds from.
    EXPECT_TRUE(engine::Resources::HasPrefab("Tests/Level"));
}

} // namespace
} // namespace level_flow_test
