#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Vector3.hpp"
#include "engine/render/Mesh.hpp"

namespace engine {

// Triangles of a procedural mesh on the CPU, ready to upload. One normal per position (flat where
// faces meet at an edge, smooth across curved surfaces).
// Winding: for each triangle (a, b, c), Cross(b - a, c - a) points along the outward normal, so a
// face seen from outside runs clockwise on screen. Our view space goes to GL clip space without a
// flip, so the GL renderer culls with glFrontFace(GL_CW).
struct MeshData {
    std::vector<Vector3>       Positions;
    std::vector<Vector3>       Normals;
    std::vector<std::uint32_t> Indices; // three per triangle

    std::size_t TriangleCount() const { return Indices.size() / 3; }
};

// Throws std::invalid_argument for negative or non-finite sizes and for fewer than 3 segments on a
// curved kind.
MeshData GenerateMesh(const Mesh& mesh);

} // namespace engine
