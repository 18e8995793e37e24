#pragma once

namespace engine {
class Component;
class Transform;
} // namespace engine

namespace LevelGame::Enemies {

// Where a piece that comes off an enemy goes so that it vanishes with the level: the platforms manager of
// the enemy's own level, else the one the game manager has built; null (the scene's top) without either.
engine::Transform* LoosePiecesParent(const engine::Component& piece);

} // namespace LevelGame::Enemies
