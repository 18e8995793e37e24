/*
 * Translates between the set of legs left, the gait, the float range that stands for it and the
 * motion that shows it. The limits 0.5, 1.5 and 2.5 in LegsRangeOf must match the rounding in the
 * float GaitForLegs, or animator conditions and code would pick different gaits.
 */
#include "engine/anim/LegGait.hpp"

#include <cmath>
#include <limits>

namespace engine {

LegGait GaitForLegs(int legs) {
    if (legs <= 0) return LegGait::CrawlWithoutLegs;
    if (legs >= BothLegs) return LegGait::Walk;
    return legs == LeftLegBit ? LegGait::HopOnLeftLeg : LegGait::HopOnRightLeg;
}

LegGait GaitForLegs(float legs) {
    if (std::isnan(legs)) return LegGait::Walk; // an unset parameter: nothing was lost
    // Both ends are settled before rounding, so huge or infinite values never reach the integer
    // conversion. In between, 1.4 rounds to 1 and hops on the right leg.
    if (legs >= 2.5f) return LegGait::Walk;
    if (legs < 0.5f) return LegGait::CrawlWithoutLegs;
    return GaitForLegs(static_cast<int>(std::lround(legs)));
}

LegsRange LegsRangeOf(LegGait gait) {
    // The largest finite float, not infinity, because Validate refuses a condition whose threshold
    // is not finite.
    constexpr float far = std::numeric_limits<float>::max();
    switch (gait) {
        case LegGait::Walk: return {2.5f, far};
        case LegGait::HopOnLeftLeg: return {1.5f, 2.5f};
        case LegGait::HopOnRightLeg: return {0.5f, 1.5f};
        case LegGait::CrawlWithoutLegs: return {-far, 0.5f};
    }
    return {2.5f, far};
}

PoseMotion MotionOf(LegGait gait) {
    switch (gait) {
        case LegGait::Walk: return PoseMotion::Walk;
        case LegGait::HopOnLeftLeg: return PoseMotion::HopOnLeftLeg;
        case LegGait::HopOnRightLeg: return PoseMotion::HopOnRightLeg;
        case LegGait::CrawlWithoutLegs: return PoseMotion::CrawlWithoutLegs;
    }
    return PoseMotion::Walk;
}

} // namespace engine
