/*
 * Checks that GenerateMesh turns Mesh descriptions into usable triangle lists, and that Mesh works
 * as a hashed key. The main test runs the table of Cases through index, normal, bounds and winding
 * checks, the index checks first because the later ones subscript by them, and ends by comparing
 * SignedVolume with the exact volume. The other tests cover the sides flat meshes face, refused
 * dimensions, and equality and hashing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <unordered_set>

#include "engine/math/Mathf.hpp"
#include "engine/render/MeshData.hpp"

using namespace engine;

namespace {

// Volume enclosed by the triangles, positive when they face outwards (see MeshData's winding).
double SignedVolume(const MeshData& data) {
    // Each triangle and the origin span a tetrahedron of signed volume a . (b x c) / 6. Over a
    // closed surface the parts outside cancel, so the origin may lie anywhere.
    double volume = 0.0;
    for (std::size_t i = 0; i < data.Indices.size(); i += 3) {
        const Vector3& a = data.Positions[data.Indices[i]];
        const Vector3& b = data.Positions[data.Indices[i + 1]];
        const Vector3& c = data.Positions[data.Indices[i + 2]];
        volume += Vector3::Dot(a, Vector3::Cross(b, c)) / 6.0;
    }
    return volume;
}

const double Pi = Mathf::PI;

struct Case {
    const char* name;
    Mesh        mesh;
    double      volume; // 0 for open surfaces
    // Relative: the allowed error is volume times tolerance, for the box 24 * 1e-4 = 0.0024.
    // Curved kinds get more room because flat facets only approximate them.
    double      tolerance;
};

const Case Cases[] = {
    {"box", Mesh::Box({2, 3, 4}), 24.0, 1e-4},
    {"sphere", Mesh::Sphere(1.5f, 48), 4.0 / 3.0 * Pi * 1.5 * 1.5 * 1.5, 0.03},
    {"capsule", Mesh::Capsule(0.5f, 3.0f, 48), Pi * 0.25 * 2.0 + 4.0 / 3.0 * Pi * 0.125, 0.03},
    {"cylinder", Mesh::Cylinder(1.0f, 2.0f, 64), Pi * 2.0, 0.01},
    {"cone", Mesh::Cone(1.0f, 3.0f, 64), Pi * 1.0, 0.01},
    {"torus", Mesh::Torus(2.0f, 0.5f, 64), 2.0 * Pi * Pi * 2.0 * 0.25, 0.02},
    {"plane", Mesh::Plane(10, 6), 0.0, 0.0},
    {"quad", Mesh::Quad(2, 1), 0.0, 0.0},
};

} // namespace

TEST(MeshGenerator, EveryKindIsWellFormedFacesOutwardsAndFitsItsBounds) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        const MeshData data = GenerateMesh(c.mesh);
        ASSERT_FALSE(data.Indices.empty());
        ASSERT_EQ(data.Indices.size() % 3, 0u);
        ASSERT_EQ(data.Positions.size(), data.Normals.size());
        for (std::uint32_t index : data.Indices) ASSERT_LT(index, data.Positions.size());
        for (const Vector3& n : data.Normals) ASSERT_NEAR(n.magnitude(), 1.0f, 1e-4f);

        Bounds box = c.mesh.LocalBounds();
        box.Expand(1e-4f);
        for (const Vector3& p : data.Positions) ASSERT_TRUE(box.Contains(p)) << p.x << ", " << p.y << ", " << p.z;

        // Each triangle turns the way its vertex normals point.
        for (std::size_t i = 0; i < data.Indices.size(); i += 3) {
            const std::uint32_t a = data.Indices[i], b = data.Indices[i + 1], d = data.Indices[i + 2];
            // Its length is twice the triangle's area, so a collapsed triangle gives zero and
            // fails the strict comparison too.
            const Vector3 face = Vector3::Cross(data.Positions[b] - data.Positions[a], data.Positions[d] - data.Positions[a]);
            ASSERT_GT(Vector3::Dot(face, data.Normals[a] + data.Normals[b] + data.Normals[d]), 0.0f) << "triangle " << i / 3;
        }
        if (c.volume > 0.0) {
            EXPECT_NEAR(SignedVolume(data), c.volume, c.volume * c.tolerance);
        }
    }
}

TEST(MeshGenerator, FlatMeshesFaceTheirDocumentedSides) {
    const MeshData plane = GenerateMesh(Mesh::Plane(4, 4));
    for (const Vector3& n : plane.Normals) EXPECT_EQ(n, Vector3::up);
    const MeshData quad = GenerateMesh(Mesh::Quad(4, 4));
    for (const Vector3& n : quad.Normals) EXPECT_EQ(n, Vector3::back);
}

TEST(MeshGenerator, RejectsBadDimensions) {
    EXPECT_THROW(GenerateMesh(Mesh::Box({1, -1, 1})), std::invalid_argument);
    // NaN fails every ordered comparison, so a plain test for zero or less would let it through.
    EXPECT_THROW(GenerateMesh(Mesh::Sphere(NAN)), std::invalid_argument);
    EXPECT_THROW(GenerateMesh(Mesh::Cylinder(1, 1, 2)), std::invalid_argument);
    EXPECT_NO_THROW(GenerateMesh(Mesh::Box({1, 1, 1})));
}

TEST(MeshIdentity, EqualMeshesHashAlikeAndDifferentOnesDiffer) {
    std::unordered_set<Mesh, MeshHash> set;
    set.insert(Mesh::Sphere(1.0f));
    set.insert(Mesh::Sphere(1.0f));
    set.insert(Mesh::Sphere(1.0f, 12));
    set.insert(Mesh::Cylinder(1.0f, 0.0f));
    set.insert(Mesh::Box({1, 1, 1}));
    // Five inserts with one repeat leave four entries: a different second argument is enough to
    // make another sphere.
    EXPECT_EQ(set.size(), 4u);
    EXPECT_NE(Mesh::Sphere(1.0f), Mesh::Cone(1.0f, 0.0f));
}
