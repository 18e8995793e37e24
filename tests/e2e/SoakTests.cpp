// Ten minutes of game time with the autoplay driver: no error, no memory growth after the first minutes.
// The two-hour version lives in tests/soak (label soak, outside the normal run).
#include <gtest/gtest.h>

#include <cstdio>

#include "e2e/SoakRun.hpp"

TEST(Soak, TenMinutesOfAutoplayWithoutErrorsOrMemoryGrowth) {
    const e2e::SoakFigures figures = e2e::Soak(600.0, 180.0);
    std::fputs(figures.ToText().c_str(), stdout);
    EXPECT_TRUE(figures.Failures.empty()) << (figures.Failures.empty() ? "" : figures.Failures.front());
    EXPECT_GE(figures.Runs, 1) << "at least one run ended in ten minutes";
    const std::size_t allowed = figures.ResidentAfterWarmup + figures.ResidentAfterWarmup / 10 + (16u << 20);
    EXPECT_LE(figures.ResidentAtEnd, allowed) << figures.ToText();
}
