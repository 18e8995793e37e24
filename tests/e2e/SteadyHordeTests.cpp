// A horde kept at its size while the kills pile up: whatever the dead leave behind (hidden bodies, loose
// limbs, spent group roots, pieces on the floor) has to go again, or every kill would make the game a
// little heavier. The frame times are printed for the record; the entity count is what is checked.
#include "content/AssetsDir.hpp"
#include <gtest/gtest.h>

#include <cstdio>

#include "app/ScratchStore.hpp"
#include "app/StressScene.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Resources.hpp"

TEST(SteadyHorde, WhatTheDeadLeaveBehindStaysBoundedAsKillsPileUp) {
    app::ScratchStore store;
    engine::Resources::SetAssetRoot(CONTENT_ASSETS_DIR);
    engine::Random::InitState(7);
    engine::Log::ClearCaptured();
    app::stress::StressScene        scene(30);
    const app::stress::ChurnFigures figures = scene.MeasureChurn(1, 4);
    std::fputs(figures.ToText().c_str(), stdout);

    ASSERT_EQ(figures.Minutes.size(), 4u);
    const app::stress::ChurnMinute& first = figures.Minutes.front();
    const app::stress::ChurnMinute& last  = figures.Minutes.back();
    // Far more kills than the horde is big, so that anything left per kill would show.
    EXPECT_GE(last.KillsSoFar - (first.KillsSoFar - first.Kills), 100);
    // What lies about follows the kill rate, which the abilities raise a little: not the kills so far.
    EXPECT_LE(last.Entities, first.Entities + first.Entities / 4) << figures.ToText();
    for (const engine::LogEntry& entry : engine::Log::Entries())
        EXPECT_NE(entry.Level, engine::LogLevel::Error) << entry.Text;
}
