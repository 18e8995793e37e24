#pragma once
#include <cassert>
#include <cstdint>
#include <vector>

#include "engine/math/Vector3.hpp"

namespace engine {

// Agents standing on the ground plane (x and z; height does not count), each a circle, binned in a
// uniform grid so that one finds its neighbours without looking at all the others. Fill it once a
// frame (Clear, Add, Build); agents moved after that (SetPosition) are found where they are now, while
// they keep their cells until the next Build.
class CrowdGrid {
    struct Agent {
        Vector3 Position;
        Vector3 Binned; // where it was at the Build
        float   Radius = 0.0f;
    };

    float                      _cellSize;       // as asked; a wide spread of few agents makes the cells larger
    float                      _cell      = 1.0f; // as built
    float                      _minX      = 0.0f;
    float                      _minZ      = 0.0f;
    int                        _columns   = 0;
    int                        _rows      = 0;
    float                      _maxRadius = 0.0f;
    float                      _drift     = 0.0f; // the furthest any agent moved from its cell since the Build
    std::vector<Agent>         _agents;
    std::vector<std::uint32_t> _cellOf;    // each agent's cell, while building
    std::vector<std::uint32_t> _cellStart; // agents of cell c: _order[_cellStart[c] .. _cellStart[c + 1])
    std::vector<std::uint32_t> _order;     // agents by cell, in the order added within a cell
    bool                       _built = false;

public:
    // Throws std::invalid_argument for a cell size that is not finite and positive.
    explicit CrowdGrid(float cellSize);

    void Clear();
    // The agent's number, counted from 0 since the last Clear. Throws std::invalid_argument for a
    // position that is not finite or a radius that is negative or not finite.
    int  Add(const Vector3& position, float radius);
    // Bins the agents added since the last Clear; queries need it.
    void Build();
    // Throws std::invalid_argument for a position that is not finite. Queries reach further by as much
    // as the agents moved since the Build, so a crowd that moves far between Builds slows them down.
    void SetPosition(int agent, const Vector3& position);

    int            size() const { return static_cast<int>(_agents.size()); }
    const Vector3& position(int agent) const { return _agents[static_cast<std::size_t>(agent)].Position; }
    float          radius(int agent) const { return _agents[static_cast<std::size_t>(agent)].Radius; }

    // Calls visit(agent) for every agent whose circle comes closer than `reach` to `at` on the plane,
    // in a fixed order for the same agents. Asserts that the grid was built.
    template <class Visit>
    void ForEachNear(const Vector3& at, float reach, Visit&& visit) const;

private:
    int ColumnOf(float x) const;
    int RowOf(float z) const;
};

template <class Visit>
void CrowdGrid::ForEachNear(const Vector3& at, float reach, Visit&& visit) const {
    if (_agents.empty() || !(reach >= 0.0f)) return;
    assert(_built && "CrowdGrid::Build must come before a query");
    const float span    = reach + _maxRadius + _drift;
    const int   fromCol = ColumnOf(at.x - span), toCol = ColumnOf(at.x + span);
    const int   fromRow = RowOf(at.z - span), toRow = RowOf(at.z + span);
    for (int row = fromRow; row <= toRow; ++row) {
        for (int col = fromCol; col <= toCol; ++col) {
            const std::size_t cell = static_cast<std::size_t>(row) * static_cast<std::size_t>(_columns) + static_cast<std::size_t>(col);
            for (std::uint32_t i = _cellStart[cell]; i < _cellStart[cell + 1]; ++i) {
                const std::uint32_t agent = _order[i];
                const Agent&        other = _agents[agent];
                const float         dx = other.Position.x - at.x, dz = other.Position.z - at.z;
                const float         limit = reach + other.Radius;
                if (dx * dx + dz * dz < limit * limit) visit(static_cast<int>(agent));
            }
        }
    }
}

} // namespace engine
