#pragma once
#include <cstdint>

#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

// The one seedable generator of the process. Its own mapping from bits to ranges keeps a seed's
// sequence the same on every standard library.
class Random {
public:
    static void          InitState(std::uint64_t seed);
    static std::uint32_t NextUInt();

    static int   Range(int minInclusive, int maxExclusive); // min when the range is empty
    static float Range(float minInclusive, float maxInclusive);
    static float value(); // [0, 1], both ends included

    static Vector3    insideUnitSphere();
    static Vector2    insideUnitCircle();
    static Vector3    onUnitSphere();
    static Quaternion rotationUniform();
};

} // namespace engine
