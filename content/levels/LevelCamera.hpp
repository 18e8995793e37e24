// Keeps the runner's follow camera out of each level's platforms and its world's scenery, and holds it
// still once the runner has gone through a portal (the transition puts the body far out of sight).
#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/levels/Configs/LevelConfig.hpp"

namespace engine {
class FollowCamera;
}

namespace content::levels {

class LevelCamera : public engine::Component {
    engine::Ref<engine::FollowCamera> _follow;
    engine::Ref<engine::Entity>       _target;
    float                             _floor = 0.0f; // below this the runner has left the level

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

public:
    void SetTarget(engine::Entity& target) { _target = target; }

private:
    void OnStartLevel(const LevelGame::Configs::LevelConfig& level);
};

} // namespace content::levels
