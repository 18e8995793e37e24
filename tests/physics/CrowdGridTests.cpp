// The crowd grid: which agents stand near a point, however the crowd is spread.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <stdexcept>
#include <vector>

#include "engine/physics/CrowdGrid.hpp"

namespace {

using engine::CrowdGrid;
using engine::Vector3;

std::vector<int> BruteNear(const std::vector<Vector3>& at, const std::vector<float>& radii, const Vector3& point, float reach) {
    std::vector<int> near;
    for (std::size_t i = 0; i < at.size(); ++i) {
        const float dx = at[i].x - point.x, dz = at[i].z - point.z, limit = reach + radii[i];
        if (dx * dx + dz * dz < limit * limit) near.push_back(static_cast<int>(i));
    }
    return near;
}

struct Spread {
    const char* Name;
    float       CellSize;
    float       HalfWidth; // of the square the agents stand in
    int         Agents;
};

// Dense packs, a crowd thinner than its cells, and a few agents over a wide square, where the cells
// grow; then again after some agents moved without a new Build.
TEST(CrowdGridTest, FindsExactlyTheAgentsWithinReachOfAPoint) {
    const Spread spreads[] = {{"dense", 1.0f, 6.0f, 400}, {"coarse cells", 5.0f, 30.0f, 300}, {"sparse", 0.5f, 500.0f, 20}};
    for (const Spread& spread : spreads) {
        SCOPED_TRACE(spread.Name);
        // Seeded anew for each spread, so one spread's draws do not depend on how many the spreads
        // before it took.
        std::mt19937                          random(7);
        std::uniform_real_distribution<float> coordinate(-spread.HalfWidth, spread.HalfWidth), size(0.2f, 0.8f);
        CrowdGrid                             grid(spread.CellSize);
        std::vector<Vector3>                  at;
        std::vector<float>                    radii;
        for (int i = 0; i < spread.Agents; ++i) {
            at.emplace_back(coordinate(random), coordinate(random) * 0.1f, coordinate(random));
            radii.push_back(size(random));
            // Add numbers the agents from 0 in the order they come, which keeps the grid's numbers
            // equal to the indices into at and radii.
            EXPECT_EQ(grid.Add(at.back(), radii.back()), i);
        }
        grid.Build();
        std::uniform_real_distribution<float> shift(-1.5f, 1.5f);
        // The agents move at the end of a pass, so the first pass probes the grid as built and the
        // second probes it after the moves.
        for (const char* phase : {"as built", "a third moved since"}) {
            SCOPED_TRACE(phase);
            for (int probe = 0; probe < 200; ++probe) {
                // Some probes beyond the crowd's edge, where the grid's cells end.
                const Vector3 point(coordinate(random) * 1.2f, 0.0f, coordinate(random) * 1.2f);
                const float   reach = size(random) * 3.0f;
                std::vector<int> found;
                grid.ForEachNear(point, reach, [&](int agent) { found.push_back(agent); });
                // The order of visiting is not under test. Sorting keeps duplicates, so an agent
                // visited twice still fails the comparison.
                std::sort(found.begin(), found.end());
                EXPECT_EQ(found, BruteNear(at, radii, point, reach));
            }
            for (int i = 0; i < spread.Agents; i += 3) {
                // The test's own copy moves along with the grid's. A shift of up to 1.5 on an axis
                // exceeds the dense spread's cell size of 1, so agents can leave the cell they
                // were built into.
                at[static_cast<std::size_t>(i)] += Vector3(shift(random), 0.0f, shift(random));
                grid.SetPosition(i, at[static_cast<std::size_t>(i)]);
            }
        }
    }
}

TEST(CrowdGridTest, AgentsOnOnePointAndAClearedGrid) {
    CrowdGrid grid(1.0f);
    for (int i = 0; i < 5; ++i) grid.Add(Vector3(2.0f, 0.0f, 2.0f), 0.5f);
    grid.Build();
    int seen = 0;
    grid.ForEachNear(Vector3(2.0f, 5.0f, 2.0f), 0.0f, [&](int) { ++seen; }); // height does not count
    EXPECT_EQ(seen, 5);

    grid.Clear();
    grid.Build();
    EXPECT_EQ(grid.size(), 0);
    grid.ForEachNear(Vector3(2.0f, 0.0f, 2.0f), 10.0f, [&](int) { ++seen; });
    // The count is carried over from above: still 5 means the emptied grid called nothing back.
    EXPECT_EQ(seen, 5);
    EXPECT_EQ(grid.Add(Vector3(-1.0f, 0.0f, 0.0f), 0.3f), 0);
    EXPECT_EQ(grid.position(0), Vector3(-1.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(grid.radius(0), 0.3f);
}

TEST(CrowdGridTest, RejectsBadSizesAndPositions) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // NaN needs a case of its own because it compares false with everything, so a plain test for
    // cell <= 0 would let it through.
    for (float cell : {0.0f, -1.0f, nan, inf}) EXPECT_THROW(CrowdGrid{cell}, std::invalid_argument) << cell;
    CrowdGrid grid(1.0f);
    EXPECT_THROW(grid.Add(Vector3(nan, 0, 0), 0.5f), std::invalid_argument);
    EXPECT_THROW(grid.Add(Vector3(0, 0, inf), 0.5f), std::invalid_argument);
    EXPECT_THROW(grid.Add(Vector3::zero, -0.1f), std::invalid_argument);
    EXPECT_THROW(grid.Add(Vector3::zero, nan), std::invalid_argument);
    // A rejected Add must leave no agent behind.
    EXPECT_EQ(grid.size(), 0);
    grid.Add(Vector3::zero, 0.5f);
    EXPECT_THROW(grid.SetPosition(0, Vector3(0, nan, 0)), std::invalid_argument);
}

} // namespace
