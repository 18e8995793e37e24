#pragma once
#include <string>
#include <vector>

#include "content/levels/LevelBuilder.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Resources.hpp"
#include "game/levels/Enemies/Enemy.hpp"
#include "game/levels/Managers/PlatformsManager.hpp"
#include "levels/LevelFlowFixture.hpp"

namespace level_flow_test {

// An enemy that counts what the platforms manager asks of it.
class CountingEnemy : public LevelGame::Enemies::Enemy {
public:
    int Activations   = 0;
    int Deactivations = 0;
    void Activate() override {
        Enemy::Activate();
        ++Activations;
    }
    void Deactivate() override {
        Enemy::Deactivate();
        ++Deactivations;
    }
};

inline constexpr const char* CountingEnemyPath = "Tests/CountingEnemy";

inline void RegisterCountingEnemy() {
    engine::Prefab prefab;
    prefab.Path  = CountingEnemyPath;
    prefab.Build = [](engine::Entity& root) { root.AddComponent<CountingEnemy>(); };
    engine::Resources::RegisterPrefab(std::move(prefab));
}

// A level description whose platform i stands i * 12 ahead and carries enemies[i] counting enemies;
// platforms listed in `jumps` are jump platforms. With `portals` the last platform is a wide plaza with a
// portal to every world, as a cluster's fourth level ends.
inline std::string LevelText(const std::vector<int>& enemies, const std::vector<int>& jumps = {}, bool portals = false) {
    std::string platforms;
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        const bool last = i + 1 == enemies.size();
        const bool jump = std::find(jumps.begin(), jumps.end(), static_cast<int>(i)) != jumps.end();
        std::string list;
        for (int e = 0; e < enemies[i]; ++e)
            list += std::string(e ? "," : "") + "{\"Template\": \"" + CountingEnemyPath + "\", \"Position\": [" +
                    std::to_string(e) + ", 0, 3]}";
        const bool plaza = last && portals;
        platforms += std::string(i ? "," : "") + "{\"Position\": [0, 0, " + std::to_string(i * 12 + (plaza ? 4 : 0)) + "]," +
                     (plaza ? "\"Size\": [18, 1, 16]," : "\"Size\": [6, 1, 10],") + (jump ? "\"JumpPlatfotm\": true," : "") +
                     (last ? "\"Path\": [[0, 0, -3]]," : "\"Path\": [[0, 0, -3], [0, 0, 4]],") + "\"Enemies\": [" +
                     list + "]}";
    }
    std::string gates;
    if (portals) {
        const char* worlds[] = {"Default", "Future", "Past", "Fantasy"};
        for (int i = 0; i < 4; ++i) {
            const std::string x = std::to_string(-5.1f + 3.4f * static_cast<float>(i));
            gates += std::string(i ? "," : "") + "{\"Mode\": \"" + worlds[i] + "\", \"Position\": [" + x +
                     ", 0, 3.5], \"Path\": [[" + x + ", 0, 1.5], [" + x + ", 0, 6]]}";
        }
    }
    return "{\"LevelReward\": 10, \"SkyBox\": \"Day\", \"Platforms\": [" + platforms + "], \"Portals\": [" + gates + "]}";
}

class PlatformsTest : public LevelFlowTest {
protected:
    void SetUp() override {
        LevelFlowTest::SetUp();
        RegisterCountingEnemy();
    }

    // Builds the level as the spawner would: a copy of its template.
    LevelGame::Managers::PlatformsManager& Build(const std::string& text) {
        engine::Resources::RegisterText("Tests/Level", text);
        const content::levels::LevelDescription level = content::levels::LoadLevelDescription("Tests/Level");
        engine::Prefab prefab;
        prefab.Path  = "Tests/Level";
        prefab.Build = [level](engine::Entity& root) { content::levels::BuildLevel(root, level); };
        engine::Entity& root = World().Instantiate(prefab);
        return *root.GetComponent<LevelGame::Managers::PlatformsManager>();
    }

    // The counting enemies left on a platform, in list order.
    static std::vector<CountingEnemy*> EnemiesOf(LevelGame::Managers::PlatformsManager& platforms, int platform) {
        std::vector<CountingEnemy*> out;
        for (const auto& enemy : *platforms.Enemies.at(platform)) out.push_back(dynamic_cast<CountingEnemy*>(enemy.Get()));
        return out;
    }
};

} // namespace level_flow_test
