#pragma once
#include <cstdint>

namespace Characters::Enemy {

// The limbs that can be torn off.
enum class BodyPart : std::int32_t { LeftHand = 0, RightHand = 1, LeftLeg = 2, RightLeg = 3 };

} // namespace Characters::Enemy
