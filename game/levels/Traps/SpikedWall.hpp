// A spiked wall that slides out along its back axis when set off; it kills only while it moves, then
// stays where it stopped as a plain wall.
#pragma once
#include "engine/math/Vector3.hpp"
#include "engine/tween/Ease.hpp"
#include "game/levels/Traps/EasedBodyMove.hpp"
#include "game/levels/Traps/Trap.hpp"

namespace engine {
class Rigidbody;
}

namespace LevelGame::Traps {

class SpikedWall : public Trap {
public:
    static constexpr float MoveDuration = 0.5f;

    engine::Ease ease  = engine::Ease::Linear;
    float        range = 2.6f;

private:
    engine::Vector3                _startPosition;
    engine::Vector3                _endPosition;
    engine::Ref<engine::Rigidbody> _rb;
    EasedBodyMove                  _move;

protected:
    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

public:
    void ActivateTrap() override;
    const engine::Vector3& EndPosition() const { return _endPosition; }
};

} // namespace LevelGame::Traps
