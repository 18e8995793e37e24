// Two hours of game time of the level game with its autoplay driver, headless (label soak: run on
// purpose, not with the rest): no error line, no memory growth from level to level over a hundred levels
// and more, through the portals into every world; the first and the last minute's p99 frame are printed.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "e2e/LevelSoakRun.hpp"

TEST(LevelSoak, TwoHoursOfLevelsWithoutErrorsOrMemoryGrowth) {
    const e2e::LevelSoakFigures figures = e2e::LevelSoak(7200.0, 600.0);
    std::fputs(figures.ToText().c_str(), stdout);
    RecordProperty("first_minute_p99_ms", std::to_string(figures.FirstMinuteP99Ms));
    RecordProperty("last_minute_p99_ms", std::to_string(figures.LastMinuteP99Ms));
    e2e::ExpectSteadyLevelSoak(figures, 60);
    EXPECT_GE(figures.WorldsPlayed.size(), 2u) << figures.ToText();
}
