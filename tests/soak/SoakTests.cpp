// Two hours of game time with the autoplay driver, headless (label soak: run on purpose, not with the
// rest). No error, no memory growth after the first minutes; the p99 frame times of the first and the
// last minute are printed (goal: within 10 % of each other).
#include <gtest/gtest.h>

#include <cstdio>

#include "e2e/SoakRun.hpp"

TEST(Soak, TwoHoursOfAutoplayWithoutErrorsOrMemoryGrowth) {
    const e2e::SoakFigures figures = e2e::Soak(7200.0, 600.0);
    std::fputs(figures.ToText().c_str(), stdout);
    RecordProperty("first_minute_p99_ms", std::to_string(figures.FirstMinuteP99Ms));
    RecordProperty("last_minute_p99_ms", std::to_string(figures.LastMinuteP99Ms));
    EXPECT_TRUE(figures.Failures.empty()) << (figures.Failures.empty() ? "" : figures.Failures.front());
    EXPECT_GE(figures.Runs, 10);
    const std::size_t allowed = figures.ResidentAfterWarmup + figures.ResidentAfterWarmup / 10 + (16u << 20);
    EXPECT_LE(figures.ResidentAtEnd, allowed) << figures.ToText();
}
