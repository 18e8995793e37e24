// Copies another transform's place and turn every frame (a piece worn on a ragdoll part).
#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace LevelGame::Enemies {

class RepeatPart : public engine::Component {
public:
    engine::Ref<engine::Entity> part;

private:
    engine::Transform* _tr = nullptr;

protected:
    void Awake() override;
    void Update() override;
};

} // namespace LevelGame::Enemies
