#pragma once
#include <cmath>

#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

// Whether a transform still holds the pose physics last gave it. Loose enough for the rounding of parent
// chains at a few hundred units, tight enough that any move a game makes counts; q and -q are one rotation.
inline bool SamePosition(const Vector3& a, const Vector3& b) { return (a - b).sqrMagnitude() <= 1e-8f; }
inline bool SameRotation(const Quaternion& a, const Quaternion& b) { return std::fabs(Quaternion::Dot(a, b)) >= 1.0f - 1e-7f; }

} // namespace engine
