#pragma once

namespace LevelGame {

enum class VFXType : int { Hit = 0, Walls = 1 };

} // namespace LevelGame
