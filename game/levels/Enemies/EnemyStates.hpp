#pragma once
#include <cstdint>

namespace LevelGame::Enemies {

// The number of a level enemy's current state, as its state machine publishes it.
enum class EnemyStates : std::int32_t { Wait = 0, Walk = 1, Ragdoll = 2, GetUp = 3, HeadShot = 4, Dead = 5 };

} // namespace LevelGame::Enemies
