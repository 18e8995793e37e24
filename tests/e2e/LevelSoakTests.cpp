// Ten minutes of game time of the level game with its autoplay driver: no error line, no memory growth
// from level to level. The two-hour version lives in tests/soak (label soak, outside the normal run).
#include <gtest/gtest.h>

#include <cstdio>

#include "e2e/LevelSoakRun.hpp"

TEST(LevelSoak, TenMinutesOfLevelsWithoutErrorsOrMemoryGrowth) {
    const e2e::LevelSoakFigures figures = e2e::LevelSoak(600.0, 180.0);
    std::fputs(figures.ToText().c_str(), stdout);
    e2e::ExpectSteadyLevelSoak(figures, 5);
}
