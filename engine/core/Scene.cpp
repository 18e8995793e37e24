/*
 * Passes entity creation on to the world the scene belongs to.
 */
#include "engine/core/Scene.hpp"

#include "engine/core/World.hpp"

namespace engine {

Entity& Scene::CreateEntity(std::string name) { return _world->CreateEntity(std::move(name)); }

} // namespace engine
