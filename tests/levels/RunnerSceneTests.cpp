/*
 * Plays levels of the booted game and checks what the runner, the level and the camera did. Boot
 * starts the catalogue's levels entry and finds the game manager; StartGame sets the runner off,
 * and PlayUntil steps frames, killing enemies on the way, until an event has been heard or the
 * time is up. While stepping it fills two records, the frames spent inside a platform and the
 * animator states passed through, which tests read afterwards. A stored record or screen size that
 * a test needs is set before Boot.
 */
#include <gtest/gtest.h>

#include "content/GameCatalog.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/RunnerAnimator.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/FollowCamera.hpp"
#include "engine/render/Screen.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "game/levels/Environment/EnvironmentController.hpp"
#include "game/levels/Environment/Portal.hpp"
#include "game/levels/Player/FollowPath.hpp"
#include "game/levels/Player/Player.hpp"
#include "levels/GameFlowFixture.hpp"

namespace level_flow_test {
namespace {

using LevelGame::GameEvents;
using LevelGame::Data::GameValues;
using LevelGame::Managers::GameManager;
using engine::RunnerAnimator;
using engine::Vector3;

// The level scene as the game boots it, played headless: the test kills each platform's enemies once
// they are awake and, at a cluster's end, shoots a portal.
class RunnerScene : public GameFlowTest {
protected:
    GameManager* _game = nullptr;
    std::vector<std::string> _insidePlatform; // frames where the runner's feet were inside a platform
    std::vector<std::string> _poses;          // the runner's animator states, in the order they came

    void Boot() {
        const content::GameEntry* game = content::GameCatalog::Find("levels");
        ASSERT_NE(game, nullptr);
        game->Boot();
        World().Frames(2);
        _game = GameManager::Instance();
        ASSERT_NE(_game, nullptr);
        ASSERT_NE(_game->Player.Get(), nullptr);
    }

    Vector3 RunnerAt() const { return _game->Player->Position(); }

    // Whether the runner's feet or head are inside a platform's block, below its top.
    bool InsideAPlatform(const Vector3& feet) const {
        for (const auto& platform : _game->PlatformsManager()->Platforms) {
            const auto* box = platform->GetComponentInChildren<engine::BoxCollider>();
            if (!box) return true; // a platform the runner could fall through
            // The block's centre is taken into world space and its half size scaled to match; the
            // point is then compared along the world axes.
            const Vector3 centre = box->transform().TransformPoint(box->center());
            const Vector3 half   = Vector3::Scale(box->size(), box->transform().lossyScale()) / 2.0f;
            for (const Vector3& at : {feet, feet + Vector3(0, 1.8f, 0)}) {
                const Vector3 d = at - centre;
                // The margin of 0.05 keeps touching from counting as inside. On a block 1 high,
                // half.y is 0.5: feet on its top have d.y 0.5, which is not below 0.45.
                if (std::abs(d.x) < half.x - 0.05f && std::abs(d.z) < half.z - 0.05f && std::abs(d.y) < half.y - 0.05f) return true;
            }
        }
        return false;
    }

    // Plays until `done`, killing the awake enemies of the platform the runner stands on.
    template <class Pred>
    bool PlayUntil(Pred done, float seconds) {
        // Time is counted in frames of a sixtieth of a second, so a limit of 20 seconds allows
        // about 1200 steps. The condition is asked before a step, so one that already holds costs
        // no frame.
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) {
            if (done()) return true;
            auto& platforms = *_game->PlatformsManager();
            const int here  = _game->CurrentPlatform;
            // The index is checked against the lists first, so a platform without one just lets
            // time pass.
            if (here < static_cast<int>(platforms.Enemies.size())) {
                // The loop walks its own copy of the list, so a Kill that changes the platform's
                // list cannot upset the iteration.
                const LevelGame::EnemyList enemies = *platforms.Enemies[static_cast<std::size_t>(here)];
                for (const auto& enemy : enemies)
                    if (enemy && enemy->IsActive()) enemy->Kill();
            }
            World().Frames(1);
            if (InsideAPlatform(RunnerAt())) _insidePlatform.push_back(std::to_string(t));
            // A state is added when it differs from the last one noted: Idle, Run, Run, Jump is
            // kept as Idle, Run, Jump.
            if (auto* animator = _game->Player->GetComponent<engine::Animator>())
                for (std::string_view pose : {RunnerAnimator::IdleState, RunnerAnimator::RunState, RunnerAnimator::JumpState,
                                              RunnerAnimator::WinState, RunnerAnimator::FailState})
                    if (animator->IsInState(0, pose) && (_poses.empty() || _poses.back() != pose)) _poses.emplace_back(pose);
        }
        // The last step may have brought the condition about, so it is asked once more before
        // giving up.
        return done();
    }
};

TEST_F(RunnerScene, AWholeLevelRunsFromTheTapToTheWin) {
    Boot();
    const int platforms = static_cast<int>(_game->PlatformsManager()->Platforms.size());
    ASSERT_GE(platforms, 3);
    const Vector3 start = RunnerAt();
    EXPECT_EQ(start, _game->PlatformsManager()->pathParts[0]->GetCurrentPathPoint()->position());
    EXPECT_TRUE(_game->Player->GetComponent<engine::Animator>()->IsInState(0, RunnerAnimator::IdleState));
    // Listening starts after Boot, so the counts below cover the run and nothing the boot itself
    // raised.
    EventLog events;
    _game->StartGame();
    ASSERT_TRUE(PlayUntil([&] { return events.Count("Win") > 0; }, 120.0f));
    EXPECT_EQ(events.Count("Win"), 1);
    EXPECT_EQ(_game->CurrentPlatform, platforms - 1);
    std::vector<std::string> reached;
    // With three platforms the list holds the activations 0, 1 and 2: one for each platform, in
    // order, with none skipped or repeated.
    for (int i = 0; i < platforms; ++i) reached.push_back("ActivateLevelPartEnemy(" + std::to_string(i) + ")");
    EXPECT_EQ(events.Only("ActivateLevelPartEnemy"), reached);
    // One report fewer than there are active platforms: three platforms give two.
    EXPECT_EQ(static_cast<int>(events.Only("ChangeProgress").size()), _game->PlatformsManager()->ActivePlatformsCount - 1);
    // It stands where the last path starts, on the last platform's top.
    EXPECT_EQ(RunnerAt(), _game->PlatformsManager()->pathParts.back()->GetCurrentPathPoint()->position());
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(_insidePlatform.empty()) << "the runner went through a platform at " << _insidePlatform.front() << " s";
    // Stands, runs, jumps, lands and cheers at the end.
    ASSERT_GE(_poses.size(), 3u);
    EXPECT_NE(std::find(_poses.begin(), _poses.end(), "Run"), _poses.end());
    EXPECT_NE(std::find(_poses.begin(), _poses.end(), "Jump"), _poses.end());
    // The win has just been raised; a few frames let the animator reach its cheering state.
    World().Frames(3);
    EXPECT_TRUE(_game->Player->GetComponent<engine::Animator>()->IsInState(0, RunnerAnimator::WinState));
}

TEST_F(RunnerScene, AFailCollapsesTheRunnerAndTheNextLevelStandsItUpAgain) {
    Boot();
    _game->StartGame();
    World().Frames(2);
    GameEvents::Fail.Raise();
    World().Seconds(1.2f);
    auto* animator = _game->Player->GetComponent<engine::Animator>();
    EXPECT_TRUE(animator->IsInState(0, RunnerAnimator::FailState));
    // The animator found before the refresh is asked again after it, so the runner itself must
    // outlive the change of level.
    GameEvents::RefreshLevel.Raise();
    World().Frames(3);
    EXPECT_TRUE(animator->IsInState(0, RunnerAnimator::IdleState));
    EXPECT_EQ(RunnerAt(), _game->PlatformsManager()->pathParts[0]->GetCurrentPathPoint()->position());
}

// On a phone held upright the view is narrow: the risen gates are drawn in so that each shows whole, its
// middle where a touch reaches it, and each still leads to its own world.
TEST_F(RunnerScene, OnAnUprightPhoneEveryGateOfAFourthLevelShowsWhole) {
    engine::Screen::SetSize(720, 1280);
    // Levels are counted from 0, so currentLevel 3 is the fourth, which ends in portals.
    Store(R"({"currentLevel":3,"currentLevelMode":"Default"})");
    Boot();
    EventLog events;
    _game->StartGame();
    ASSERT_TRUE(PlayUntil([&] { return events.Count("ActivatePortals") > 0; }, 120.0f));
    const auto* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const auto portals = _game->LevelObject()->GetComponentsInChildren<LevelGame::Environment::Portal>();
    ASSERT_EQ(portals.size(), AllLevelModes.size());
    std::vector<LevelModes> leads;
    for (const auto* portal : portals) {
        leads.push_back(portal->mod);
        const engine::Bounds box = portal->GetComponent<engine::BoxCollider>()->bounds();
        // The eight corners of the collider's box are projected one by one; a viewport coordinate
        // from 0 to 1 is on screen.
        for (float x : {box.min().x, box.max().x})
            for (float y : {box.min().y, box.max().y})
                for (float z : {box.min().z, box.max().z}) {
                    const Vector3 seen = camera->WorldToViewportPoint(Vector3(x, y, z));
                    EXPECT_TRUE(seen.x >= 0.0f && seen.x <= 1.0f && seen.y >= 0.0f && seen.y <= 1.0f)
                        << LevelModesName(portal->mod) << " at " << seen.x << ", " << seen.y;
                }
    }
    EXPECT_EQ(leads, std::vector<LevelModes>(AllLevelModes.begin(), AllLevelModes.end()));
    // The screen size is not part of the test's world, so the default is put back for the tests
    // that follow.
    engine::Screen::SetSize(engine::Screen::DefaultWidth, engine::Screen::DefaultHeight);
}

TEST_F(RunnerScene, AFourthLevelsPortalTakesThePlayerIntoAnotherWorld) {
    Store(R"({"currentLevel":3,"currentLevelMode":"Default"})");
    Boot();
    EXPECT_EQ(_game->LevelConfig().LevelTemplate, "Levels/Default/Level_04");
    EventLog events;
    _game->StartGame();
    ASSERT_TRUE(PlayUntil([&] { return events.Count("ActivatePortals") > 0; }, 120.0f));
    LevelGame::Environment::Portal* past = nullptr;
    for (auto* portal : _game->LevelObject()->GetComponentsInChildren<LevelGame::Environment::Portal>())
        if (portal->mod == LevelModes::Past) past = portal;
    ASSERT_NE(past, nullptr);
    // A bullet flies into the Past's gate.
    engine::Entity& bullet = World().CreateEntity("Bullet");
    bullet.SetTag("Bullet");
    // The bullet starts 1.5 in front of the gate and flies at 10 along z, so it arrives within
    // about 0.15 seconds. Without gravity it keeps its height of 2 above the gate's origin.
    bullet.transform().SetPosition(past->transform().position() + Vector3(0, 2, -1.5f));
    bullet.AddComponent<engine::SphereCollider>(0.1f);
    auto& body = bullet.AddComponent<engine::Rigidbody>();
    body.SetUseGravity(false);
    body.SetVelocity(Vector3(0, 0, 10));
    ASSERT_TRUE(PlayUntil([&] { return events.Count("Win") > 0; }, 20.0f));
    EXPECT_EQ(LogCount("mode = Past"), 1);
    EXPECT_EQ(GameValues::GetCurrentMode(), LevelModes::Past);
    // The win counts for the world the level was played in, Default, even though the current mode
    // has already changed to Past.
    EXPECT_EQ(GameValues::GetModeProgress(LevelModes::Default), 1);
    EXPECT_EQ(events.Count("Win"), 1);
    EXPECT_TRUE(_insidePlatform.empty()) << "the runner went through a platform at " << _insidePlatform.front() << " s";
    const auto cameras = World().FindObjectsOfType<engine::FollowCamera>(true);
    ASSERT_EQ(cameras.size(), 1u);
    engine::FollowCamera* camera = cameras.front();
    EXPECT_FALSE(camera->enabled()) << "the camera stays at the portal while the runner is away";

    // The next level is built in the Past, under its scenery (the game screen has counted the win).
    EXPECT_EQ(GameValues::GetCurrentLevel(), 4);
    GameEvents::RefreshLevel.Raise();
    World().Frames(1);
    // The Past begins at its own first level, although the overall level count stands at 4.
    EXPECT_EQ(_game->LevelConfig().LevelTemplate, "Levels/Past/Level_01");
    auto* environment = _game->environmentController.Get();
    ASSERT_NE(environment, nullptr);
    // The templates are indexed by the mode's value, so the Past's must be active and the others
    // off.
    for (std::size_t i = 0; i < environment->environmentTemplates.size(); ++i)
        EXPECT_EQ(environment->environmentTemplates[i]->activeSelf(), i == static_cast<std::size_t>(LevelModes::Past));
    EXPECT_EQ(RunnerAt(), _game->PlatformsManager()->pathParts[0]->GetCurrentPathPoint()->position());
    // This is the camera found before the refresh, so it must have been switched on again and
    // brought back, not replaced by a new one.
    EXPECT_TRUE(camera->enabled());
    EXPECT_LT(Vector3::Distance(camera->transform().position(), RunnerAt()), 10.0f) << "back behind the runner";
}

} // namespace
} // namespace level_flow_test
