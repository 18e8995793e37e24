/*
 * Works out two things from a mesh description without generating triangles: the box around the
 * shape and a hash over its kind, segments and dimensions. The boxes have to follow the shapes
 * GenerateMesh builds, so a changed shape there needs the same change here.
 */
#include "engine/render/Mesh.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace engine {

Bounds Mesh::LocalBounds() const {
    const float r = Size.x;
    switch (Kind) {
    case MeshKind::Box: return Bounds(Vector3::zero, Size);
    case MeshKind::Sphere: return Bounds(Vector3::zero, Vector3(2 * r, 2 * r, 2 * r));
    // A height below two radii counts as two, as in GenerateMesh: radius 1 with height 1 gives a
    // box 2 high.
    case MeshKind::Capsule: return Bounds(Vector3::zero, Vector3(2 * r, std::max(Size.y, 2 * r), 2 * r));
    case MeshKind::Cylinder:
    case MeshKind::Cone: return Bounds(Vector3::zero, Vector3(2 * r, Size.y, 2 * r));
    case MeshKind::Torus: {
        // Ring radius 1 and tube radius 0.25 give a box 2.5 wide and 0.5 high.
        const float outer = 2 * (Size.x + Size.y);
        return Bounds(Vector3::zero, Vector3(outer, 2 * Size.y, outer));
    }
    case MeshKind::Plane: return Bounds(Vector3::zero, Vector3(Size.x, 0, Size.z));
    case MeshKind::Quad: return Bounds(Vector3::zero, Vector3(Size.x, Size.y, 0));
    }
    return Bounds(Vector3::zero, Size);
}

std::size_t MeshHash::operator()(const Mesh& mesh) const noexcept {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](std::uint64_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    mix(static_cast<std::uint64_t>(mesh.Kind));
    mix(static_cast<std::uint64_t>(mesh.Segments));
    mix(std::bit_cast<std::uint32_t>(mesh.Size.x));
    mix(std::bit_cast<std::uint32_t>(mesh.Size.y));
    mix(std::bit_cast<std::uint32_t>(mesh.Size.z));
    return static_cast<std::size_t>(h);
}

} // namespace engine
