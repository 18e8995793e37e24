// A boss: a common enemy in every rule; bigger and tougher by its template alone.
#pragma once
#include "game/levels/Enemies/CommonEnemy.hpp"

namespace LevelGame::Enemies {

class Boss : public CommonEnemy {};

} // namespace LevelGame::Enemies
