#pragma once
#include <cstdint>

namespace Characters::Enemy {

// The gait the animation controller plays, written into its "WalkingId" float.
enum class WalkingType : std::int32_t { Default = 0, JumpLeft = 1, JumpRight = 2, Crawl = 3 };

} // namespace Characters::Enemy
