#pragma once
#include <functional>
#include <string>

#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

class Entity;

// A template for an entity tree: a builder that fills a fresh root entity and wires the references
// between its components, plus the root's default local placement.
struct Prefab {
    std::string                  Path;
    std::string                  Name;
    Vector3                      LocalPosition = Vector3(0, 0, 0);
    Quaternion                   LocalRotation = Quaternion::identity;
    Vector3                      LocalScale    = Vector3(1, 1, 1);
    std::function<void(Entity&)> Build;
};

} // namespace engine
