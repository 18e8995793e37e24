#pragma once
#include "engine/anim/ProceduralPose.hpp"

namespace engine {

// How a humanoid moves on the legs it has left. Legs are counted as a two-bit set of the legs still
// attached, 1 the right and 2 the left: 3 walks, 2 (the left alone) hops on the left leg, 1 (the right
// alone) hops on the right, 0 crawls without legs.
enum class LegGait { Walk, HopOnLeftLeg, HopOnRightLeg, CrawlWithoutLegs };

inline constexpr int RightLegBit = 1;
inline constexpr int LeftLegBit  = 2;
inline constexpr int BothLegs    = RightLegBit | LeftLegBit;

// A set outside 0..3 (a leg counted off twice) keeps what it can still mean: below 0 no legs, above 3 both.
LegGait GaitForLegs(int legs);
// The same from an animator's float parameter, rounded to the nearest set.
LegGait GaitForLegs(float legs);
// The float values that mean a gait, as animator conditions test them: above From and below To.
struct LegsRange {
    float From;
    float To;
};
LegsRange LegsRangeOf(LegGait gait);
PoseMotion MotionOf(LegGait gait);

} // namespace engine
