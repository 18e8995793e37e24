#pragma once
#include <algorithm>

namespace Services::Abilities {

// Ability levels run from 0 (none) to MaxLevel within one run.
constexpr int MaxLevel = 5;

constexpr int NextLevel(int level) { return std::clamp(level + 1, 0, MaxLevel); }

} // namespace Services::Abilities
