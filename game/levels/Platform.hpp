// One platform of a level: whether the player jumps straight off it, and the enemies standing on it.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace LevelGame {

namespace Enemies {
class Enemy;
}

// Shared by the platform and its platforms manager: the one list shrinks as its enemies die.
using EnemyList = std::vector<engine::Ref<Enemies::Enemy>>;

class Platform : public engine::Component {
public:
    bool                       JumpPlatfotm = false; // left at once when cleared, and not a progress step
    std::shared_ptr<EnemyList> Enemies      = std::make_shared<EnemyList>();
};

} // namespace LevelGame
