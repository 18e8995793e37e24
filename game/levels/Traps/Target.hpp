// A shooting target: the first shot slides out its spiked wall and sinks the target into the floor.
#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace LevelGame::Traps {

class SpikedWall;

class Target : public engine::Component {
public:
    static constexpr float SinkDepth    = 2.0f;
    static constexpr float SinkDuration = 1.0f;

    engine::Ref<SpikedWall> _spikedWall;

private:
    bool _activate = false;

protected:
    void OnCollisionEnter(const engine::Collision& collision) override;

public:
    void ActivateTrap();
    bool IsActivated() const { return _activate; }
};

} // namespace LevelGame::Traps
