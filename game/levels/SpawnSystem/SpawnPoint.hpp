#pragma once
#include "engine/core/Component.hpp"

namespace LevelGame::SpawnSystem {

// A place something may be spawned at, and whether it is taken.
class SpawnPoint : public engine::Component {
    bool               _isUsed = false;
    engine::Transform* _tr     = nullptr;

protected:
    void Awake() override { _tr = &transform(); }

public:
    bool               IsUsed() const { return _isUsed; }
    void               SetIsUsed(bool used) { _isUsed = used; }
    engine::Transform* TR() const { return _tr; }
};

} // namespace LevelGame::SpawnSystem
