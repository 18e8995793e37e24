#pragma once
#include <cstdint>

namespace LevelGame::Enemies {

// The limbs a level enemy can lose.
enum class BodyParts : std::int32_t { RightHand = 0, LeftHand = 1, RightLeg = 2, LeftLeg = 3 };

} // namespace LevelGame::Enemies
