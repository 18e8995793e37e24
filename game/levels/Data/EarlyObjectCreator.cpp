/*
 * Creates the entity whose GameValues component loads the player record when it awakes.
 */
#include "game/levels/Data/EarlyObjectCreator.hpp"

#include "engine/core/World.hpp"
#include "game/levels/Data/GameValues.hpp"

namespace LevelGame::Data {

void EarlyObjectCreator::CreatePlayerProfile() {
    engine::World::Current().CreateEntity("Player Profile").AddComponent<GameValues>();
}

} // namespace LevelGame::Data
