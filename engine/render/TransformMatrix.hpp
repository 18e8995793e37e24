#pragma once
#include "engine/core/Transform.hpp"
#include "engine/math/Matrix4x4.hpp"

namespace engine {

// The full local-to-world matrix of a transform, composed along its parent chain (so non-uniform
// parent scales shear children as they would on a GPU).
Matrix4x4 LocalToWorldMatrix(const Transform& transform);

} // namespace engine
