#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace Characters::Enemy { class ITarget; }
namespace Services::NearestEnemyFinder { class INearestTargetFinderService; }

namespace Characters::Player {

// Turns the body towards the last announced target, tilting for targets above or below. The target is
// kept after it dies, so the character goes on facing it until another is announced.
class PlayerRotationToClosestTarget : public engine::Component {
    float                                                      _rotationSpeed = 8.0f; // interpolation rate per second
    engine::Ref<Characters::Enemy::ITarget>                    _target;
    Services::NearestEnemyFinder::INearestTargetFinderService* _nearestTargetFinder = nullptr;

protected:
    void Update() override;
    void OnDestroy() override;

public:
    void SetRotationSpeed(float ratePerSecond) { _rotationSpeed = ratePerSecond; }

    void Construct(Services::NearestEnemyFinder::INearestTargetFinderService* nearestTargetFinderService);

    Characters::Enemy::ITarget* Target() const { return _target.Get(); }

private:
    void OnTargetFound(Characters::Enemy::ITarget* target);
};

} // namespace Characters::Player
