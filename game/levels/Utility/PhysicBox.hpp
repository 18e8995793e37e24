#pragma once
#include "engine/core/Component.hpp"

namespace LevelGame {

// Marks an entity as a physics box; nothing reads it yet.
class PhysicBox : public engine::Component {};

} // namespace LevelGame
