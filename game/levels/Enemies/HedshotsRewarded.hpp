// The head-shot reward text over a burst head: shown where the head was, turned away from the player, and
// faded out.
#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/Ease.hpp"

namespace engine {
class Text;
}

namespace LevelGame::Enemies {

class HedshotsRewarded : public engine::Component {
public:
    engine::Ref<engine::Entity> targetPosition;
    float                       hideDuration = 2.0f;
    engine::Ease                fadeMOde     = engine::Ease::Linear;
    engine::Ref<engine::Text>   _text;

private:
    engine::Transform* _tr = nullptr;

protected:
    void Awake() override;

public:
    void RewardedDisplay();
};

} // namespace LevelGame::Enemies
