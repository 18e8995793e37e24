// A portal's visible model: hidden back along its local z until the level's last enemy dies, then slid
// into view; slid back when its portal is chosen.
#pragma once
#include "engine/core/Component.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/tween/Ease.hpp"

namespace LevelGame::Environment {

class PortalsModel : public engine::Component {
public:
    float        duration = 0.6f; // slide time
    engine::Ease mode     = engine::Ease::OutBack;
    float        distansZ = 1.0f; // how far back it hides

private:
    engine::Transform* _tr = nullptr;
    engine::Vector3    _position; // shown local position

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

public:
    const engine::Vector3& ShownPosition() const { return _position; }

    void MoveModel();
    void MoveModels(float endValueZ);
    void OnEnemyDead();
};

} // namespace LevelGame::Environment
