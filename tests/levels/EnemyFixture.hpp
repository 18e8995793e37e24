#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/levels/LevelEnemyPrefabs.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Puppet.hpp"
#include "engine/physics/PuppetBuilder.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "game/levels/Player/Player.hpp"
#include "game/levels/Data/GameValues.hpp"
#include "game/levels/Enemies/CommonEnemy.hpp"
#include "game/levels/Enemies/EnemyBodyPart.hpp"
#include "game/levels/Enemies/EnemyMovement.hpp"
#include "levels/GameFlowFixture.hpp"

namespace level_flow_test {

// A bullet as the level's bullets behave: it hits the body part it strikes with its flight direction and
// push, and is spent by its first collision, whatever it struck.
class TestBullet : public engine::Component {
public:
    float   Damage = 2.0f;
    engine::Vector3 Direction;
    int     Hits = 0;

protected:
    void OnCollisionEnter(const engine::Collision& collision) override {
        if (collision.Collider)
            if (auto* part = collision.Collider->GetComponent<LevelGame::Enemies::EnemyBodyPart>()) part->Hit(Damage, Direction, 50.0f);
        ++Hits;
        entity().SetActive(false);
    }
};

// A level game with real enemies: every world plays one cluster of the same test level, whose first
// platform carries `FirstPlatform` (templates at their places) and whose last platform one common enemy far
// ahead. The player character is a bare entity standing on the first platform's first path point.
class EnemyTest : public GameFlowTest {
protected:
    struct Placed {
        std::string     Template;
        engine::Vector3 Position; // from the centre of the first platform's top
    };

    engine::Entity* _player = nullptr;

    static std::string Common() { return std::string(content::levels::LevelEnemiesPrefix) + "CommonDefault"; }

    // Builds the level and the flow; the enemies stand waiting.
    void StartLevel(const std::vector<Placed>& first, engine::Vector3 playerAt = engine::Vector3(0, 0, -4)) {
        std::string enemies;
        for (std::size_t i = 0; i < first.size(); ++i)
            enemies += std::string(i ? "," : "") + "{\"Template\": \"" + first[i].Template + "\", \"Position\": [" +
                       Number(first[i].Position.x) + ", " + Number(first[i].Position.y) + ", " + Number(first[i].Position.z) + "]}";
        const std::string level =
            "{\"LevelReward\": 10, \"SkyBox\": \"Day\", \"Platforms\": ["
            "{\"Position\": [0, 0, 0], \"Size\": [10, 1, 14], \"Path\": [[0, 0, -4], [0, 0, 6]], \"Enemies\": [" + enemies + "]},"
            "{\"Position\": [0, 0, 30], \"Path\": [[0, 0, -3]], \"Enemies\": [{\"Template\": \"" + Common() +
            "\", \"Position\": [0, 0, 3]}]}]}";
        engine::Resources::RegisterText("Tests/EnemyLevel", level);
        // A cluster's fourth level ends on a plaza with a portal to every world.
        std::string gates;
        const char* worlds[] = {"Default", "Future", "Past", "Fantasy"};
        for (int i = 0; i < 4; ++i) {
            const std::string x = std::to_string(-5.1f + 3.4f * static_cast<float>(i));
            gates += std::string(i ? "," : "") + "{\"Mode\": \"" + worlds[i] + "\", \"Position\": [" + x +
                     ", 0, 3.5], \"Path\": [[" + x + ", 0, 1.5], [" + x + ", 0, 6]]}";
        }
        std::string last = level;
        const std::string lastPlatform = "{\"Position\": [0, 0, 30],";
        last.replace(last.find(lastPlatform), lastPlatform.size(), lastPlatform + " \"Size\": [18, 1, 16],");
        last.replace(last.rfind("]}"), 2, "], \"Portals\": [" + gates + "]}");
        engine::Resources::RegisterText("Tests/EnemyLevelLast", last);
        std::string cluster = "{\"LevelConfigs\": [\"Tests/EnemyLevel\", \"Tests/EnemyLevel\", \"Tests/EnemyLevel\", \"Tests/EnemyLevelLast\"]}";
        std::string modes;
        for (const char* world : {"Default", "Future", "Past", "Fantasy"})
            modes += std::string(modes.empty() ? "" : ",") + "{\"Mode\": \"" + world + "\", \"LevelClusters\": [" + cluster + "]}";
        engine::Resources::RegisterText("Tests/Clusters", "{\"LevelsModes\": [" + modes + "]}");
        StartFlow();
        _player = &World().CreateEntity("Player");
        _player->transform().SetPosition(playerAt);
        Manager().Player = _player->AddComponent<LevelGame::Player::Player>();
        LevelGame::Data::GameValues::HedshootCurrency = 0;
    }

    // Fires a bullet at the point, from 3 units in front of it unless told where from.
    TestBullet& Fire(const engine::Vector3& at, const std::string& tag = "Bullet", std::optional<engine::Vector3> origin = {}) {
        engine::Entity& bullet = World().CreateEntity("Bullet");
        bullet.SetTag(tag);
        const engine::Vector3 from = origin.value_or(at - engine::Vector3(0, 0, 3));
        bullet.transform().SetPosition(from);
        auto& body = bullet.AddComponent<engine::Rigidbody>();
        body.SetMass(0.05f);
        body.SetUseGravity(false);
        body.SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
        bullet.AddComponent<engine::SphereCollider>(0.04f);
        auto& shot     = bullet.AddComponent<TestBullet>();
        shot.Direction = (at - from).normalized();
        body.SetVelocity(shot.Direction * 40.0f);
        return shot;
    }

    static std::string Number(float v) { return std::to_string(v); }

    // The enemies of the first platform, as built (the list shrinks as they die; this does not).
    std::vector<LevelGame::Enemies::CommonEnemy*> FirstEnemies() {
        std::vector<LevelGame::Enemies::CommonEnemy*> out;
        engine::Entity& platform = Platforms().Platforms.at(0)->entity();
        for (auto* enemy : platform.GetComponentsInChildren<LevelGame::Enemies::CommonEnemy>(true)) out.push_back(enemy);
        return out;
    }
    LevelGame::Enemies::CommonEnemy& FirstEnemy() { return *FirstEnemies().at(0); }

    // The player reaches the first platform: its enemies wake.
    void Activate() { LevelGame::GameEvents::ActivateLevelPartEnemy.Raise(0); }

    static engine::Entity& PartOf(LevelGame::Enemies::Enemy& enemy, engine::HumanPart part) {
        const engine::Puppet* puppet = enemy.Puppet.Get();
        return puppet->part(engine::PuppetBuilder::Index(part)).Body->entity();
    }
    static LevelGame::Enemies::EnemyBodyPart& BodyPart(LevelGame::Enemies::Enemy& enemy, engine::HumanPart part) {
        return *PartOf(enemy, part).GetComponent<LevelGame::Enemies::EnemyBodyPart>();
    }

    // A bullet's hit as the level's bullets deal it, flying along +z towards the enemy, and the shove its
    // body gives the part it strikes.
    static void Shoot(LevelGame::Enemies::Enemy& enemy, engine::HumanPart part, float damage,
                      engine::Vector3 direction = engine::Vector3(0, 0, 1), float push = 50.0f) {
        auto& receiver = BodyPart(enemy, part);
        receiver.Hit(damage, direction, push);
        receiver.PushEnemy(direction, push * 0.1f);
    }

    float DistanceToPlayer(const LevelGame::Enemies::Enemy& enemy) const {
        const engine::Vector3 at = enemy.enemyMovement->EnemyPosition->transform().position();
        engine::Vector3       d  = _player->transform().position() - at;
        d.y                      = 0.0f;
        return d.magnitude();
    }

    // Steps frames until the condition holds or the time runs out; the seconds it took, or -1.
    float Until(const std::function<bool()>& condition, float seconds) {
        float waited = 0.0f;
        while (waited < seconds) {
            if (condition()) return waited;
            World().Frames(1);
            waited += 1.0f / 60.0f;
        }
        return condition() ? waited : -1.0f;
    }
};

} // namespace level_flow_test
