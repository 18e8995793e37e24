// A lamp of the scenery that blinks for ever: on 0.7 s, off 0.4 s (game time).
#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/routines/Routine.hpp"

namespace LevelGame::Environment {

class BlinkingObject : public engine::Component {
public:
    static constexpr float ShownTime  = 0.7f;
    static constexpr float HiddenTime = 0.4f;

    engine::Ref<engine::MeshRenderer> spriteRen;

protected:
    void Start() override;

private:
    engine::Routine Blink();
};

} // namespace LevelGame::Environment
