#pragma once

namespace content::arena {

// Resource paths of the enemy side's templates.
constexpr const char* RunnerEnemyPath     = "Prefabs/Enemies/Runner";
constexpr const char* WalkerEnemyPath     = "Prefabs/Enemies/Walker";
constexpr const char* BruteEnemyPath      = "Prefabs/Enemies/Brute";
constexpr const char* ExperiencePiecePath = "Prefabs/ExperiencePiece";

} // namespace content::arena
