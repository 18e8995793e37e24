// Marks the graffiti decoration of a level.
#pragma once
#include "engine/core/Component.hpp"

namespace LevelGame::Environment {

class Graffiti : public engine::Component {};

} // namespace LevelGame::Environment
