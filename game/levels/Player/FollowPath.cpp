/*
 * A small machine driven by Update: Stop waits for the platform's list to empty, Move walks the
 * path's points, and Jump follows the curve and returns to Stop on landing. The part index moves
 * on when a jump begins, while the manager's CurrentPlatform follows on landing, so the two differ
 * in the air. Landing also enters the play state and wakes the next enemies; leaving enters the
 * move state.
 */
#include "game/levels/Player/FollowPath.hpp"

#include <memory>

#include "engine/core/Entity.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/math/Quaternion.hpp"
#include "game/levels/Bezier.hpp"
#include "game/levels/GameEvents.hpp"
#include "game/levels/Managers/GameManager.hpp"
#include "game/levels/Managers/PlatformsManager.hpp"
#include "game/levels/MovementPath.hpp"
#include "game/levels/Player/JumpCurve.hpp"
#include "game/levels/Player/StateMachine.hpp"
#include "game/levels/Player/States/MoveState.hpp"
#include "game/levels/Player/States/PlayState.hpp"
#include "game/levels/Player/WorldTransition.hpp"

namespace LevelGame::Player {

using engine::Quaternion;
using engine::Vector3;
using Managers::GameManager;

namespace {

Managers::PlatformsManager* Platforms() {
    GameManager* manager = GameManager::Instance();
    return manager ? manager->PlatformsManager() : nullptr;
}

} // namespace

void FollowPath::Awake() {
    _tr              = &transform();
    _worldTransition = GetComponent<WorldTransition>();
    _state           = GetComponent<StateMachine>();
    _weaponController.Find(entity());
}

void FollowPath::OnEnable() {
    GameEvents::StartLevel.Subscribe(this, &FollowPath::Prepare);
    GameEvents::Win.Subscribe(this, &FollowPath::OnWin);
}

void FollowPath::OnDisable() {
    GameEvents::StartLevel.Unsubscribe(this, &FollowPath::Prepare);
    GameEvents::Win.Unsubscribe(this, &FollowPath::OnWin);
}

void FollowPath::OnWin() { State = MovementState::Stop; }

// Takes the new level's paths and resets both platform counters together, then puts the player on
// the first path's current point. Without a path the player stays put in Stop.
void FollowPath::Prepare(const Configs::LevelConfig&) {
    _pathParts.clear();
    Managers::PlatformsManager* platforms = Platforms();
    if (platforms) _pathParts = platforms->pathParts;
    _part = 0;
    if (GameManager* manager = GameManager::Instance()) manager->CurrentPlatform = 0;
    State        = MovementState::Stop;
    _currentPath = _pathParts.empty() ? nullptr : _pathParts.front();
    if (!_currentPath) {
        engine::Log::Warning("The level has no path to run");
        return;
    }
    if (engine::Transform* start = _currentPath->GetCurrentPathPoint())
        _tr->SetPositionAndRotation(start->position(), start->rotation());
}

// False when there is no manager or list to ask, which holds the runner in place; a platform built
// without enemies counts as cleared at once.
bool FollowPath::PlatformCleared() const {
    Managers::PlatformsManager* platforms = Platforms();
    if (!platforms || _part < 0 || _part >= static_cast<int>(platforms->Enemies.size())) return false;
    return platforms->Enemies[static_cast<std::size_t>(_part)]->empty();
}

bool FollowPath::OnJumpPlatform() const {
    Managers::PlatformsManager* platforms = Platforms();
    if (!platforms || _part >= static_cast<int>(platforms->Platforms.size())) return false;
    const Platform* platform = platforms->Platforms[static_cast<std::size_t>(_part)].Get();
    return platform && platform->JumpPlatfotm;
}

// State is set after the state change, so the run starts even on an entity without a state
// machine.
void FollowPath::LeavePlatform() {
    if (StateMachine* machine = _state.Get()) machine->ChangeState(std::make_unique<States::MoveState>());
    State = MovementState::Move;
}

void FollowPath::Update() {
    const float deltaTime = engine::Time::deltaTime();
    MovementPath* path    = _currentPath.Get();
    // The next-point test keeps the runner waiting at the end of a path until more points are
    // appended.
    if (State == MovementState::Stop && path && path->GetNextPathPoint() && PlatformCleared()) {
        GameManager* manager = GameManager::Instance();
        // A failed level may still lose its last enemy; the runner must not set off then.
        if (manager && manager->LevelFail()) return;
        if (OnJumpPlatform()) {
            engine::Log::Info("Change state -> move");
            LeavePlatform();
            return;
        }
        // The pause is only counted down once the platform is cleared. At 0.25 s a frame, two
        // frames use up the 0.5 s and the third one leaves. The first platform is normally left
        // without a pause, as the timer starts at zero.
        if (_timer > 0.0f) {
            _timer -= deltaTime;
        } else {
            LeavePlatform();
            _timer = 0.0f;
        }
    }
    // A jump under way lands even when the move state was left meanwhile (a fail in the air).
    if (!IsMove && State != MovementState::Jump) return;
    path = _currentPath.Get();
    if (State == MovementState::Move && path) {
        if (engine::Transform* next = path->GetNextPathPoint()) Run(*next, deltaTime);
        return;
    }
    if (State == MovementState::Jump) Jump(deltaTime);
}

// Moves at constant speed without overshooting, and takes a point as reached within _minDistance,
// 0.1 units. The target is copied first because reaching it advances the path, while the turn
// below still needs the old point.
void FollowPath::Run(engine::Transform& next, float deltaTime) {
    const Vector3 target = next.position();
    _tr->SetPosition(Vector3::MoveTowards(_tr->position(), target, speed * deltaTime));
    if (Vector3::Distance(_tr->position(), target) <= _minDistance) {
        MovementPath& path = *_currentPath;
        path.NextPoint();
        if (path.isLast) {
            if (_part == static_cast<int>(_pathParts.size()) - 1) {
                if (WorldTransition* transition = _worldTransition.Get()) transition->Transition();
                _tr->SetRotation(Quaternion::Euler(0.0f, 0.0f, 0.0f));
            } else {
                // The index and the path must change before JumpPrepare, which looks up the
                // landing point by the new index.
                ++_part;
                _currentPath = _pathParts[static_cast<std::size_t>(_part)];
                JumpPrepare();
            }
        }
    }
    TurnTowards(target - _tr->position(), deltaTime);
}

// Progress runs from 0 to 1, so at a jumpSpeed of 1.5 a jump takes about two thirds of a second.
void FollowPath::Jump(float deltaTime) {
    _bezieParametr += deltaTime * jumpSpeed;
    _tr->SetPosition(Bezier::GetPoint(_jumpParts[0], _jumpParts[1], _jumpParts[2], _jumpParts[3], _bezieParametr));
    TurnTowards(_tr->position() - _jumpDirection, deltaTime);
    if (_bezieParametr < 1.0f) return;
    State          = MovementState::Stop;
    _bezieParametr = 0.0f;
    _timer         = _duration;
    // Must come before the activation event: the platforms manager wakes the platform named by
    // this counter, not the one passed along. Without it the platform just left would be activated
    // again.
    if (GameManager* manager = GameManager::Instance()) ++manager->CurrentPlatform;
    if (StateMachine* machine = _state.Get()) machine->ChangeState(std::make_unique<States::PlayState>());
    _weaponController.StopAnimation(entity());
    GameEvents::ActivateLevelPartEnemy.Raise(_part);
}

void FollowPath::JumpPrepare() {
    _jumpParts.clear();
    State = MovementState::Jump;
    const Vector3      c       = _tr->position();
    // The next path has not been run yet, so its current point is where the player lands. If that
    // entity is gone, the jump goes up and comes down on the spot.
    engine::Transform* landing = _pathParts[static_cast<std::size_t>(_part)]->GetCurrentPathPoint();
    const Vector3      t       = landing ? landing->position() : c;
    _jumpDirection             = c - t;
    _jumpParts                 = JumpControlPoints(c, t);
    _jumpDirection.y = c.y;
    _weaponController.StopAnimation(entity());
}

// The event carries the platform being left, since the index only advances at the jump.
void FollowPath::Moving() {
    GameEvents::GoToNextLevelPart.Raise(_part);
    State = MovementState::Move;
    _weaponController.MoveAnimation(entity());
}

void FollowPath::TurnTowards(const Vector3& direction, float deltaTime) {
    // A direction of almost zero length gives no heading to look along.
    if (direction.sqrMagnitude() < 1e-8f) return;
    const Quaternion target = Quaternion::LookRotation(direction);
    // Turns by a share of the remaining angle: at speed 1 and 0.02 s a frame, 2 percent each time,
    // so the turn slows as it closes in.
    _tr->SetRotation(Quaternion::Slerp(_tr->rotation(), target, rotationSpeed * deltaTime));
}

} // namespace LevelGame::Player
