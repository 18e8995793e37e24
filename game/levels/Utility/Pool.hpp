#pragma once
#include <string>

#include "engine/core/Prefab.hpp"

namespace LevelGame {

// One pool of the Pooler: Size copies of Template, handed out under Tag.
struct Pool {
    std::string    Tag;
    engine::Prefab Template;
    int            Size = 0;
};

} // namespace LevelGame
