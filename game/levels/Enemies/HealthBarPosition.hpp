// Holds an enemy's health bar over a point of its body, turned away from the player, while it runs; fades
// the bar's images out when told to hide.
#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {
class Image;
}

namespace LevelGame::Enemies {

class HealthBarPosition : public engine::Component {
public:
    engine::Ref<engine::Entity>             targetPosition;
    std::vector<engine::Ref<engine::Image>> imageList;
    float                                   hideDuration    = 0.75f;
    float                                   positionOffsetY = 1.0f;

private:
    engine::Ref<engine::Entity> _player;
    engine::Transform*          _tr  = nullptr;
    engine::Entity*             _go  = nullptr;
    bool                        _run = false;
    engine::Vector3             _direction;

protected:
    void Update() override;

public:
    bool IsRunning() const { return _run; }

    void SetPlayer(engine::Entity* player);
    void Run(bool state) { _run = state; }
    void HideWithAnimation();
};

} // namespace LevelGame::Enemies
