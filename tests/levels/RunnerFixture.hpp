#pragma once
#include <string>
#include <vector>

#include "engine/core/Entity.hpp"
#include "engine/core/World.hpp"
#include "game/levels/MovementPath.hpp"
#include "game/levels/Player/FollowPath.hpp"
#include "game/levels/Player/Player.hpp"
#include "game/levels/Player/RotationToEnemy.hpp"
#include "game/levels/Player/StateMachine.hpp"
#include "game/levels/Player/WorldTransition.hpp"
#include "levels/GameFlowFixture.hpp"

namespace level_flow_test {

// The flow with a player character on it, running the test levels at a known pace.
class RunnerTest : public GameFlowTest {
protected:
    LevelGame::Player::Player*     _player = nullptr;
    LevelGame::Player::FollowPath* _follow = nullptr;

    static constexpr float RunSpeed = 10.0f;

    // The manager and the player are built together, so the player hears the first StartLevel.
    LevelGame::Managers::GameManager& StartRun(bool socialSdk = true) {
        World().BeginBuild();
        if (socialSdk) World().CreateEntity("SocialSdk").AddComponent<LevelGame::Utility::SocialSdkInitialize>();
        engine::Entity& body = World().CreateEntity("Player");
        body.AddComponent<LevelGame::Player::StateMachine>();
        _follow        = &body.AddComponent<LevelGame::Player::FollowPath>();
        _follow->speed = RunSpeed;
        body.AddComponent<LevelGame::Player::RotationToEnemy>();
        body.AddComponent<LevelGame::Player::WorldTransition>().point = engine::Vector3(0, -50, 0);
        _player = &body.AddComponent<LevelGame::Player::Player>();
        engine::Entity& entity = World().CreateEntity("GameManager");
        entity.AddComponent<LevelGame::LevelSpawner>().SetLevelConfigs(content::levels::LoadLevelConfigs("Tests/Clusters"));
        _manager         = &entity.AddComponent<LevelGame::Managers::GameManager>();
        _manager->Player = *_player;
        World().EndBuild();
        World().Frames(1);
        return *_manager;
    }

    // Plays the level registered under `text` as the first level of every world.
    LevelGame::Managers::GameManager& StartRunOn(const std::string& text) {
        for (const char* world : {"Default", "Future"}) engine::Resources::RegisterText(LevelPath(world, 0, 0), text);
        return StartRun();
    }

    // A fresh world for the next case of a table; the stored record starts afresh too.
    void NewWorld() {
        _world.reset();
        _world = std::make_unique<engine::World>();
        Store("");
    }

    LevelGame::Player::FollowPath& Follow() { return *_follow; }
    LevelGame::Player::StateMachine& Machine() { return *_player->GetComponent<LevelGame::Player::StateMachine>(); }
    engine::Vector3 PlayerAt() const { return _player->Position(); }

    void KillPlatform(int platform) {
        const LevelGame::EnemyList enemies = *Platforms().Enemies.at(platform);
        for (const auto& enemy : enemies) enemy->Kill();
    }

    // Steps frames until `done` holds, at most `seconds`; returns the seconds it took (or -1).
    template <class Pred>
    float StepUntil(Pred done, float seconds = 30.0f) {
        float elapsed = 0.0f;
        while (elapsed < seconds) {
            if (done()) return elapsed;
            World().Frames(1);
            elapsed += 1.0f / 60.0f;
        }
        return done() ? elapsed : -1.0f;
    }
};

} // namespace level_flow_test
