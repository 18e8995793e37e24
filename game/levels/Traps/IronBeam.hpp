// The falling iron beam: it kills the enemy whose body it touches, whatever its speed but for a sliver
// just below the drag figure.
#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Rigidbody;
}

namespace LevelGame::Traps {

class IronBeam : public engine::Component {
    engine::Ref<engine::Rigidbody> _rb;
    int                            _dragCount = 3;

protected:
    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

public:
    static bool Kills(float speed, int dragCount);
};

} // namespace LevelGame::Traps
