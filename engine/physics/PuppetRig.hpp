#pragma once
#include "engine/anim/HumanoidRig.hpp"

namespace engine {

class Entity;

// The pose bones of a puppet built by PuppetBuilder, under the names the procedural poses drive.
HumanoidRig PuppetRig(Entity& root);

} // namespace engine
