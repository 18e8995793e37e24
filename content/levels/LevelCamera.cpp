/*
 * Readies the follow camera at each level start and lets go of a runner who has fallen. The start
 * event collects the obstacle boxes of the level and its active scenery and sets a height below
 * the lowest platform. Each frame then compares the target with that height and switches the
 * following off once it is lower; the next level start switches it on again.
 */
#include "content/levels/LevelCamera.hpp"

#include <algorithm>

#include "content/levels/Scenery.hpp"
#include "engine/core/Entity.hpp"
#include "engine/render/FollowCamera.hpp"
#include "game/levels/Environment/EnvironmentController.hpp"
#include "game/levels/GameEvents.hpp"
#include "game/levels/Managers/GameManager.hpp"
#include "game/levels/Managers/PlatformsManager.hpp"

namespace content::levels {

namespace {

// How far below the level's lowest platform the runner must be to count as gone.
constexpr float GoneDepth = 15.0f;

} // namespace

void LevelCamera::Awake() { _follow = GetComponent<engine::FollowCamera>(); }

void LevelCamera::OnEnable() { LevelGame::GameEvents::StartLevel.Subscribe(this, &LevelCamera::OnStartLevel); }

void LevelCamera::OnDisable() { LevelGame::GameEvents::StartLevel.Unsubscribe(this, &LevelCamera::OnStartLevel); }

void LevelCamera::OnStartLevel(const LevelGame::Configs::LevelConfig&) {
    engine::FollowCamera* follow = _follow.Get();
    auto* manager = LevelGame::Managers::GameManager::Instance();
    if (!follow || !manager || !manager->LevelObject()) return;
    std::vector<engine::Bounds> obstacles = SceneryObstacles(*manager->LevelObject());
    // Inactive scenery is passed over, so the camera does not avoid things that are not shown.
    if (auto* environment = manager->environmentController.Get())
        for (const auto& scenery : environment->environmentTemplates)
            if (scenery && scenery->activeSelf())
                for (const engine::Bounds& box : SceneryObstacles(*scenery)) obstacles.push_back(box);
    // Starting from zero caps the result: platforms at 2 and -4 give -19, while a level wholly
    // above zero gives -15.
    _floor = 0.0f;
    if (auto* platforms = manager->PlatformsManager())
        for (const auto& platform : platforms->Platforms)
            if (platform) _floor = std::min(_floor, platform->transform().position().y);
    _floor -= GoneDepth;
    follow->SetObstacles(std::move(obstacles));
    follow->SetEnabled(true);
    // Comes last, so that the jump to the new view already takes the new obstacles into account.
    follow->Snap();
}

void LevelCamera::Update() {
    engine::FollowCamera* follow = _follow.Get();
    engine::Entity*       target = _target.Get();
    if (follow && target && follow->enabled() && target->transform().position().y < _floor) follow->SetEnabled(false);
}

} // namespace content::levels
