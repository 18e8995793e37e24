/*
 * Splits aiming in two: the custom tick picks a target point from the living enemies of the
 * current platform, and Update turns the player smoothly towards it every frame. Init has to run
 * again for each platform, because the list to watch is chosen there. Both halves do nothing until
 * it has set isRotate.
 */
#include "game/levels/Player/RotationToEnemy.hpp"

#include "engine/core/Entity.hpp"
#include "engine/core/Time.hpp"
#include "engine/math/Quaternion.hpp"
#include "game/levels/Enemies/Enemy.hpp"
#include "game/levels/Managers/GameManager.hpp"
#include "game/levels/Managers/PlatformsManager.hpp"

namespace LevelGame::Player {

using engine::Vector3;
using Managers::GameManager;

void RotationToEnemy::Awake() {
    CustomTickBehaviour::Awake();
    _tr = &transform();
}

void RotationToEnemy::DoCustomUpdate() { CheckinPositions(); }

void RotationToEnemy::Init() {
    GameManager*                manager   = GameManager::Instance();
    Managers::PlatformsManager* platforms = manager ? manager->PlatformsManager() : nullptr;
    // This copies the shared pointers, not the lists, so enemies that die later vanish here too.
    _enemy           = platforms ? platforms->Enemies : std::vector<std::shared_ptr<EnemyList>>{};
    _currentPlatform = manager ? manager->CurrentPlatform : 0;
    // An index outside the level leaves no list, which is then treated like a platform without
    // enemies.
    _platformEnemies = _currentPlatform >= 0 && _currentPlatform < static_cast<int>(_enemy.size())
                           ? _enemy[static_cast<std::size_t>(_currentPlatform)]
                           : nullptr;
    isRotate = true;
    CheckinPositions();
}

void RotationToEnemy::CheckinPositions() {
    if (!isRotate) return;
    _platformEnemiesPosition.clear();
    _dangerEnemies.clear();
    _distances.clear();
    const Vector3 self = _tr->position();
    if (_platformEnemies)
        for (const auto& enemy : *_platformEnemies) {
            const Enemies::Enemy* alive = enemy.Get();
            if (!alive) continue;
            const Vector3 p = alive->AimPoint();
            _platformEnemiesPosition.push_back(p);
            const float d = Vector3::Distance(self, p);
            if (d <= _dangerDistance) {
                _dangerEnemies.push_back(p);
                _distances.push_back(d);
            }
        }

    // With exactly two enemies the nearer one is faced at any distance, rather than the empty
    // space between them; a tie goes to the first.
    if (_platformEnemiesPosition.size() == 2) {
        const Vector3& a = _platformEnemiesPosition[0];
        const Vector3& b = _platformEnemiesPosition[1];
        _target          = Vector3::Distance(self, b) < Vector3::Distance(self, a) ? b : a;
        return;
    }
    // Otherwise the nearest enemy within _dangerDistance comes first. Both arrays are filled
    // together, so an index into one fits the other.
    if (!_dangerEnemies.empty()) {
        std::size_t nearest = 0;
        for (std::size_t i = 1; i < _distances.size(); ++i)
            if (_distances[i] < _distances[nearest]) nearest = i;
        _target = _dangerEnemies[nearest];
        return;
    }
    if (_platformEnemiesPosition.empty()) {
        GameManager*                manager   = GameManager::Instance();
        Managers::PlatformsManager* platforms = manager ? manager->PlatformsManager() : nullptr;
        // Without a Graffity the previous target stays.
        if (platforms && platforms->Graffity) _target = platforms->Graffity->transform().position();
        return;
    }
    _meanDirectionArr = {0.0f, 0.0f, 0.0f};
    for (const Vector3& p : _platformEnemiesPosition) {
        _meanDirectionArr[0] += p.x;
        _meanDirectionArr[2] += p.z;
    }
    const float count = static_cast<float>(_platformEnemiesPosition.size());
    // Nobody is close, so the middle of the group is faced: enemies at x 0, 2 and 7 give x 3.
    // Using the player's own height keeps the view level.
    _target           = Vector3(_meanDirectionArr[0] / count, self.y, _meanDirectionArr[2] / count);
}

void RotationToEnemy::Update() {
    if (!isRotate) return;
    const Vector3 direction = _target - _tr->position();
    // Standing on the target leaves no direction to turn to, so the rotation is kept.
    if (direction.sqrMagnitude() < 1e-8f) return;
    _tr->SetRotation(engine::Quaternion::Slerp(_tr->rotation(), engine::Quaternion::LookRotation(direction),
                                               rotationSpeed * engine::Time::deltaTime()));
}

} // namespace LevelGame::Player
