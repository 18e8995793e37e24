/*
 * Turns a mesh description into positions, normals and triangle indices. GenerateMesh validates
 * first, then picks a recipe by kind: flat faces for boxes, planes and quads, and profiles
 * revolved around the y axis for the curved kinds. Both routes append to one MeshData through
 * Builder, vertices before the triangles that index them. Winding is settled in Triangle from the
 * vertex normals, so a recipe must get its normals right but need not order its corners.
 */
#include "engine/render/MeshData.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/math/Mathf.hpp"

namespace engine {

namespace {

const char* KindName(MeshKind kind) {
    switch (kind) {
    case MeshKind::Box: return "box";
    case MeshKind::Sphere: return "sphere";
    case MeshKind::Capsule: return "capsule";
    case MeshKind::Cylinder: return "cylinder";
    case MeshKind::Cone: return "cone";
    case MeshKind::Torus: return "torus";
    case MeshKind::Plane: return "plane";
    case MeshKind::Quad: return "quad";
    }
    return "mesh";
}

// Writes into the caller's MeshData, which must outlive it. Positions and Normals grow together in
// Vertex, so one index serves both.
class Builder {
    MeshData& _data;

public:
    explicit Builder(MeshData& data) : _data(data) {}

    std::uint32_t Vertex(const Vector3& position, const Vector3& normal) {
        _data.Positions.push_back(position);
        _data.Normals.push_back(normal);
        return static_cast<std::uint32_t>(_data.Positions.size() - 1);
    }

    // Winds the triangle to face along its vertices' normals; skips triangles without area (poles).
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vector3& pa = _data.Positions[a];
        const Vector3  cross = Vector3::Cross(_data.Positions[b] - pa, _data.Positions[c] - pa);
        // The limit is above zero because rounding leaves the lower pole's radius, radius *
        // sin(pi), only nearly 0. A skipped triangle leaves its vertices in place.
        if (cross.sqrMagnitude() < 1e-14f) return;
        const Vector3 normal = _data.Normals[a] + _data.Normals[b] + _data.Normals[c];
        if (Vector3::Dot(cross, normal) < 0.0f) std::swap(b, c);
        _data.Indices.insert(_data.Indices.end(), {a, b, c});
    }

    // A flat rectangle at `center` spanning +-u and +-v, facing Cross(u, v).
    void Face(const Vector3& center, const Vector3& u, const Vector3& v) {
        const Vector3       n = Vector3::Cross(u, v).normalized();
        const std::uint32_t i0 = Vertex(center - u - v, n);
        const std::uint32_t i1 = Vertex(center + u - v, n);
        const std::uint32_t i2 = Vertex(center + u + v, n);
        const std::uint32_t i3 = Vertex(center - u + v, n);
        Triangle(i0, i1, i2);
        Triangle(i0, i2, i3);
    }

    struct ProfilePoint {
        float Radius, Y, NormalRadial, NormalY;
    };

    // Revolves a profile (radius and height, with its normal in the same half-plane) around the y
    // axis; consecutive profile points are joined by a band of quads.
    void Lathe(const std::vector<ProfilePoint>& profile, int segments) {
        // One column more than segments: the last repeats angle 0 through j % segments, so the
        // seam closes on equal positions. With 24 segments, vertex j of row k is first + 25 * k +
        // j.
        const auto          columns = static_cast<std::uint32_t>(segments + 1);
        const std::uint32_t first = static_cast<std::uint32_t>(_data.Positions.size());
        for (const ProfilePoint& p : profile) {
            for (int j = 0; j <= segments; ++j) {
                const float angle = 2.0f * Mathf::PI * static_cast<float>(j % segments) / static_cast<float>(segments);
                const float c = std::cos(angle), s = std::sin(angle);
                Vertex(Vector3(p.Radius * c, p.Y, p.Radius * s),
                       Vector3(p.NormalRadial * c, p.NormalY, p.NormalRadial * s).normalized());
            }
        }
        // On an upper pole row a and b coincide, so Triangle drops (a, b, d) and keeps (a, d, c).
        // Testing k + 1 keeps an empty profile from wrapping below zero.
        for (std::uint32_t k = 0; k + 1 < profile.size(); ++k) {
            for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
                const std::uint32_t a = first + k * columns + j;
                const std::uint32_t b = a + 1;
                const std::uint32_t c = a + columns;
                const std::uint32_t d = c + 1;
                Triangle(a, b, d);
                Triangle(a, d, c);
            }
        }
    }

    // Both rows of the profile, axis and rim, carry the same vertical normal, so the sign of
    // normalY decides which way the disc faces.
    void Disc(float radius, float y, float normalY, int segments) {
        Lathe({{0.0f, y, 0.0f, normalY}, {radius, y, 0.0f, normalY}}, segments);
    }
};

// Quarter circles of a hemisphere from the pole to the equator (top) or from the equator to the pole.
void AddHemisphere(std::vector<Builder::ProfilePoint>& out, float radius, float centerY, int rings, bool top) {
    for (int i = 0; i <= rings; ++i) {
        const float t     = static_cast<float>(i) / static_cast<float>(rings);
        // The top runs from 0 to pi/2 and the bottom from pi/2 to pi, so top followed by bottom
        // makes one profile going steadily down.
        const float theta = (top ? t : 1.0f + t) * Mathf::PI * 0.5f; // from +y down
        const float s = std::sin(theta), c = std::cos(theta);
        out.push_back({radius * s, centerY + radius * c, s, c});
    }
}

void Validate(const Mesh& mesh) {
    const Vector3& s = mesh.Size;
    // All three sizes are checked, even one the kind does not use; NaN fails isfinite.
    for (float v : {s.x, s.y, s.z}) {
        if (!std::isfinite(v) || v < 0.0f)
            throw std::invalid_argument(std::string("A ") + KindName(mesh.Kind) +
                                        " mesh needs finite, non-negative sizes, got (" + std::to_string(s.x) + ", " +
                                        std::to_string(s.y) + ", " + std::to_string(s.z) + ")");
    }
    const bool curved = mesh.Kind != MeshKind::Box && mesh.Kind != MeshKind::Plane && mesh.Kind != MeshKind::Quad;
    if (curved && mesh.Segments < 3)
        throw std::invalid_argument(std::string("A ") + KindName(mesh.Kind) + " mesh needs at least 3 segments, got " +
                                    std::to_string(mesh.Segments));
}

} // namespace

MeshData GenerateMesh(const Mesh& mesh) {
    Validate(mesh);
    MeshData data;
    Builder  build(data);
    const int   segments = mesh.Segments;
    // 24 segments give 12 rings, 6 per hemisphere. The floor of 2 leaves a 3-segment sphere with
    // the rows pole, equator, pole.
    const int   rings    = std::max(2, segments / 2);
    const float r        = mesh.Size.x;
    const float h        = mesh.Size.y;

    switch (mesh.Kind) {
    case MeshKind::Box: {
        const Vector3 e = mesh.Size * 0.5f;
        const Vector3 x(e.x, 0, 0), y(0, e.y, 0), z(0, 0, e.z);
        // Each u, v pair is ordered so that its cross product points out of the box: y cross z is
        // +x. Separate vertices per face keep the edges hard.
        build.Face(x, y, z);
        build.Face(-x, z, y);
        build.Face(y, z, x);
        build.Face(-y, x, z);
        build.Face(z, x, y);
        build.Face(-z, y, x);
        break;
    }
    case MeshKind::Sphere: {
        std::vector<Builder::ProfilePoint> profile;
        AddHemisphere(profile, r, 0.0f, rings / 2 > 0 ? rings / 2 : 1, true);
        profile.pop_back(); // the equator is shared
        AddHemisphere(profile, r, 0.0f, rings / 2 > 0 ? rings / 2 : 1, false);
        build.Lathe(profile, segments);
        break;
    }
    case MeshKind::Capsule: {
        // Half the straight side: radius 0.5 and height 2 give 0.5. Both equator rows stay, unlike
        // in the sphere, because the band between them is the side; at 0 they coincide and its
        // triangles are skipped.
        const float half = std::max(0.0f, h * 0.5f - r);
        std::vector<Builder::ProfilePoint> profile;
        AddHemisphere(profile, r, half, std::max(1, rings / 2), true);
        AddHemisphere(profile, r, -half, std::max(1, rings / 2), false);
        build.Lathe(profile, segments);
        break;
    }
    case MeshKind::Cylinder:
        build.Lathe({{r, h * 0.5f, 1.0f, 0.0f}, {r, -h * 0.5f, 1.0f, 0.0f}}, segments);
        // The discs bring their own rim vertices with vertical normals, so the shading does not
        // blend across the edge.
        build.Disc(r, h * 0.5f, 1.0f, segments);
        build.Disc(r, -h * 0.5f, -1.0f, segments);
        break;
    case MeshKind::Cone: {
        // The side's normal leans up by the slope; the apex gets one vertex per segment.
        const float slant = std::sqrt(r * r + h * h);
        // Radius 3 and height 4 give slant 5 and normal (0.8, 0.6), at right angles to the slope
        // (3, -4). The fallback avoids dividing by zero when both sizes are 0.
        const float nr = slant > 0.0f ? h / slant : 1.0f, ny = slant > 0.0f ? r / slant : 0.0f;
        build.Lathe({{0.0f, h * 0.5f, nr, ny}, {r, -h * 0.5f, nr, ny}}, segments);
        build.Disc(r, -h * 0.5f, -1.0f, segments);
        break;
    }
    case MeshKind::Torus: {
        const float tube = mesh.Size.y;
        std::vector<Builder::ProfilePoint> profile;
        const int tubeSegments = std::max(3, segments / 2);
        for (int i = 0; i <= tubeSegments; ++i) {
            // The modulo makes the last profile point equal the first, which closes the tube.
            const float a = 2.0f * Mathf::PI * static_cast<float>(i % tubeSegments) / static_cast<float>(tubeSegments);
            profile.push_back({r + tube * std::cos(a), tube * std::sin(a), std::cos(a), std::sin(a)});
        }
        build.Lathe(profile, segments);
        break;
    }
    case MeshKind::Plane:
        build.Face(Vector3::zero, Vector3(0, 0, mesh.Size.z * 0.5f), Vector3(mesh.Size.x * 0.5f, 0, 0));
        break;
    case MeshKind::Quad:
        build.Face(Vector3::zero, Vector3(0, mesh.Size.y * 0.5f, 0), Vector3(mesh.Size.x * 0.5f, 0, 0));
        break;
    }
    return data;
}

} // namespace engine
