#pragma once
#include <cstddef>
#include <functional>

#include "engine/math/Bounds.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

enum class MeshKind { Box, Sphere, Capsule, Cylinder, Cone, Torus, Plane, Quad };

// A procedural mesh by kind and dimensions: a small value that renderers compare and hash so that
// each distinct mesh is generated and uploaded once. Every mesh is centred on its local origin.
//   Box       Size = full extents (x, y, z)
//   Sphere    Size.x = radius
//   Capsule   Size.x = radius, Size.y = total height along y (at least 2 radii)
//   Cylinder  Size.x = radius, Size.y = height along y
//   Cone      Size.x = base radius, Size.y = height along y (apex up)
//   Torus     Size.x = ring radius, Size.y = tube radius; the ring lies in the xz plane
//   Plane     Size.x = width (x), Size.z = depth (z); faces +y
//   Quad      Size.x = width (x), Size.y = height (y); faces -z (towards a camera looking along +z)
// Segments is the number of divisions around curved surfaces (at least 3; rings get half as many).
struct Mesh {
    MeshKind Kind     = MeshKind::Box;
    Vector3  Size     = Vector3(1, 1, 1);
    int      Segments = 24;

    static Mesh Box(Vector3 size) { return {MeshKind::Box, size, 1}; }
    static Mesh Sphere(float radius, int segments = 24) { return {MeshKind::Sphere, Vector3(radius, 0, 0), segments}; }
    static Mesh Capsule(float radius, float height, int segments = 24) { return {MeshKind::Capsule, Vector3(radius, height, 0), segments}; }
    static Mesh Cylinder(float radius, float height, int segments = 24) { return {MeshKind::Cylinder, Vector3(radius, height, 0), segments}; }
    static Mesh Cone(float radius, float height, int segments = 24) { return {MeshKind::Cone, Vector3(radius, height, 0), segments}; }
    static Mesh Torus(float ringRadius, float tubeRadius, int segments = 24) { return {MeshKind::Torus, Vector3(ringRadius, tubeRadius, 0), segments}; }
    static Mesh Plane(float width, float depth) { return {MeshKind::Plane, Vector3(width, 0, depth), 1}; }
    static Mesh Quad(float width, float height) { return {MeshKind::Quad, Vector3(width, height, 0), 1}; }

    // The box that holds the mesh in its own space.
    Bounds LocalBounds() const;

    friend bool operator==(const Mesh& a, const Mesh& b) {
        return a.Kind == b.Kind && a.Segments == b.Segments && a.Size.x == b.Size.x && a.Size.y == b.Size.y &&
               a.Size.z == b.Size.z;
    }
    friend bool operator!=(const Mesh& a, const Mesh& b) { return !(a == b); }
};

struct MeshHash {
    std::size_t operator()(const Mesh& mesh) const noexcept;
};

} // namespace engine
