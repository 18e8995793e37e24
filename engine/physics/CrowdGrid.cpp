/*
 * Sorts agents into square cells over the x/z plane, so that those of one cell lie next to each
 * other in a single index array. Agents are added first and Build then lays the grid over their
 * spread; the agents of cell c are the entries of _order from _cellStart[c] up to, but not
 * including, _cellStart[c + 1]. Positions may change after that without a rebuild: the cells keep
 * the old places, and _drift bounds how far an agent has strayed from its own. Adding an agent or
 * clearing marks the grid as not built.
 */
#include "engine/physics/CrowdGrid.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {

namespace {
// However spread out the agents are, the grid keeps about this many cells per agent at most, so that
// building it stays linear in the agents.
constexpr float CellsPerAgent = 4.0f;
// Gives small groups a usable grid: 10 agents would be limited to 40 cells and get 64 instead.
constexpr float MinimumCells  = 64.0f;
} // namespace

CrowdGrid::CrowdGrid(float cellSize) : _cellSize(cellSize) {
    if (!std::isfinite(cellSize) || cellSize <= 0.0f)
        throw std::invalid_argument("CrowdGrid cell size must be finite and positive, got " + std::to_string(cellSize));
}

void CrowdGrid::Clear() {
    _agents.clear();
    _maxRadius = 0.0f;
    _drift     = 0.0f;
    _built     = false;
}

int CrowdGrid::Add(const Vector3& position, float radius) {
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z))
        throw std::invalid_argument("CrowdGrid agents need a finite position");
    if (!std::isfinite(radius) || radius < 0.0f)
        throw std::invalid_argument("CrowdGrid agent radius must be finite and not negative, got " + std::to_string(radius));
    // The first is the live position, the second the one the agent is binned by; they part only
    // when it moves after a build.
    _agents.push_back(Agent{position, position, radius});
    _maxRadius = std::max(_maxRadius, radius);
    _built     = false;
    // The index serves as the agent's handle in SetPosition and holds until Clear.
    return static_cast<int>(_agents.size()) - 1;
}

int CrowdGrid::ColumnOf(float x) const {
    // Clamped while still a float, so a position outside the grid lands in an edge column and the
    // cast stays in range. With _minX -3 and cells of 2, x 2.5 gives 2.75 and so column 2.
    const float column = std::floor((x - _minX) / _cell);
    return static_cast<int>(std::clamp(column, 0.0f, static_cast<float>(_columns - 1)));
}

int CrowdGrid::RowOf(float z) const {
    const float row = std::floor((z - _minZ) / _cell);
    return static_cast<int>(std::clamp(row, 0.0f, static_cast<float>(_rows - 1)));
}

void CrowdGrid::SetPosition(int agent, const Vector3& position) {
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z))
        throw std::invalid_argument("CrowdGrid agents need a finite position");
    // The index isn't checked, so it must be one that Add returned since the last Clear.
    Agent& moved   = _agents[static_cast<std::size_t>(agent)];
    moved.Position = position;
    if (!_built) {
        moved.Binned = position;
        return;
    }
    const float dx = position.x - moved.Binned.x, dz = position.z - moved.Binned.z;
    // Only grows until the next Build, even if the agent walks back, and ignores height as the
    // cells do.
    _drift         = std::max(_drift, std::sqrt(dx * dx + dz * dz));
}

void CrowdGrid::Build() {
    _built = true;
    _drift = 0.0f;
    for (Agent& agent : _agents) agent.Binned = agent.Position;
    // With no agents there is no spread to measure, so the cell arrays are left as they were.
    if (_agents.empty()) return;
    float minX = _agents.front().Position.x, maxX = minX;
    float minZ = _agents.front().Position.z, maxZ = minZ;
    for (const Agent& agent : _agents) {
        minX = std::min(minX, agent.Position.x);
        maxX = std::max(maxX, agent.Position.x);
        minZ = std::min(minZ, agent.Position.z);
        maxZ = std::max(maxZ, agent.Position.z);
    }
    const float width = maxX - minX, depth = maxZ - minZ;
    const float limit = std::max(MinimumCells, CellsPerAgent * static_cast<float>(_agents.size()));
    _cell             = _cellSize;
    // Grown until the cells over the spread are no more than the limit.
    const float wanted = (width / _cell + 1.0f) * (depth / _cell + 1.0f);
    // 100 agents over 400 by 400 with cells of 2 want 201 * 201 = 40401 cells against a limit of
    // 400, so cells grow to about 20.3 and 20 by 20 remain. On a long thin spread the added 1
    // doesn't shrink along, and the loop below finishes the job.
    if (wanted > limit) _cell *= std::sqrt(wanted / limit) * 1.01f;
    while ((std::floor(width / _cell) + 1.0f) * (std::floor(depth / _cell) + 1.0f) > limit) _cell *= 1.25f;
    _minX    = minX;
    _minZ    = minZ;
    // One more than the quotient, so the agent at the far edge has a column: width 10 with cells
    // of 2 gives 6.
    _columns = static_cast<int>(std::floor(width / _cell)) + 1;
    _rows    = static_cast<int>(std::floor(depth / _cell)) + 1;

    // A counting sort: how many in each cell, where each cell starts, then the agents in place.
    const std::size_t cells = static_cast<std::size_t>(_columns) * static_cast<std::size_t>(_rows);
    _cellStart.assign(cells + 1, 0);
    _cellOf.resize(_agents.size());
    for (std::size_t i = 0; i < _agents.size(); ++i) {
        const std::size_t cell = static_cast<std::size_t>(RowOf(_agents[i].Position.z)) * static_cast<std::size_t>(_columns) +
                                 static_cast<std::size_t>(ColumnOf(_agents[i].Position.x));
        _cellOf[i] = static_cast<std::uint32_t>(cell);
        // Counted one slot up, so the running sum turns counts into starts: 2, 0 and 3 agents
        // become 0, 2, 2, 5, and an empty cell starts where the next one does.
        ++_cellStart[cell + 1];
    }
    for (std::size_t c = 0; c < cells; ++c) _cellStart[c + 1] += _cellStart[c];
    _order.resize(_agents.size());
    // Filled from each cell's start upwards; the starts are put back afterwards.
    for (std::size_t i = 0; i < _agents.size(); ++i) _order[_cellStart[_cellOf[i]]++] = static_cast<std::uint32_t>(i);
    // Filling moved each start to its cell's end, here 2, 2, 5, 5; shifting by one from the top
    // down restores 0, 2, 2, 5.
    for (std::size_t c = cells; c > 0; --c) _cellStart[c] = _cellStart[c - 1];
    _cellStart[0] = 0;
}

} // namespace engine
