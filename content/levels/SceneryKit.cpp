#include "content/levels/SceneryKit.hpp"

#include "engine/core/Entity.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/render/MeshRenderer.hpp"

namespace content::levels::kit {

const std::shared_ptr<engine::Material>& Paints::Matte(Color color) { return Clear(color, 1.0f, 0.0f); }

const std::shared_ptr<engine::Material>& Paints::Glowing(Color color, float glow) { return Clear(color, 1.0f, glow); }

const std::shared_ptr<engine::Material>& Paints::Clear(Color color, float alpha, float glow) {
    const auto key = std::make_tuple(color.r, color.g, color.b, alpha, glow, 0.0f, 0.0f);
    auto       it  = _made.find(key);
    if (it != _made.end()) return it->second;
    Color c = color;
    c.a     = alpha;
    auto material = engine::Material::Create(c);
    if (glow > 0.0f) material->SetEmission(Color(color.r * glow, color.g * glow, color.b * glow));
    // A see-through glow is light itself: the sun does not shade it.
    if (alpha < 1.0f && glow > 0.0f) material->SetUnlit(true);
    return _made.emplace(key, std::move(material)).first->second;
}

float Dice::Range(float from, float to) {
    // xorshift32: the same numbers on every platform, unlike the standard distributions.
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    const float unit = static_cast<float>(_state >> 8) / static_cast<float>(1u << 24);
    return from + (to - from) * unit;
}

int Dice::Int(int from, int to) {
    const int span = to - from + 1;
    return from + engine::Mathf::Min(span - 1, static_cast<int>(Range(0.0f, static_cast<float>(span))));
}

Entity& Group(Entity& parent, const std::string& name, Vector3 position, Vector3 euler) {
    Entity& group = parent.world().CreateEntity(name, &parent.transform());
    group.transform().SetLocalPosition(position);
    group.transform().SetLocalEulerAngles(euler);
    return group;
}

namespace {

// The renderer draws each distinct mesh as one instanced batch: pieces of every size share a unit mesh
// scaled by their transform, so a variant of a thousand boxes costs a handful of draws. Capsules and
// tori keep their proportions in the mesh, as a scale would distort their rounds.
Mesh Unit(const Mesh& mesh, Vector3& scale) {
    const Vector3 s = mesh.Size;
    switch (mesh.Kind) {
        case engine::MeshKind::Box: scale = Vector3(scale.x * s.x, scale.y * s.y, scale.z * s.z); return Mesh::Box(Vector3(1, 1, 1));
        case engine::MeshKind::Sphere: scale = scale * s.x; return Mesh::Sphere(1.0f, mesh.Segments);
        case engine::MeshKind::Cylinder:
            scale = Vector3(scale.x * s.x, scale.y * s.y, scale.z * s.x);
            return Mesh::Cylinder(1.0f, 1.0f, mesh.Segments);
        case engine::MeshKind::Cone:
            scale = Vector3(scale.x * s.x, scale.y * s.y, scale.z * s.x);
            return Mesh::Cone(1.0f, 1.0f, mesh.Segments);
        case engine::MeshKind::Plane: scale = Vector3(scale.x * s.x, scale.y, scale.z * s.z); return Mesh::Plane(1.0f, 1.0f);
        default: return mesh;
    }
}

} // namespace

engine::MeshRenderer& Piece(Entity& parent, const std::string& name, Mesh mesh, const std::shared_ptr<engine::Material>& material,
                            Vector3 position, Vector3 euler, Vector3 scale) {
    Entity&    piece = Group(parent, name, position, euler);
    const Mesh unit  = Unit(mesh, scale);
    piece.transform().SetLocalScale(scale);
    return piece.AddComponent<engine::MeshRenderer>(unit, material);
}

engine::MeshRenderer& Block(Entity& parent, const std::string& name, Vector3 size, const std::shared_ptr<engine::Material>& material,
                            Vector3 position, Vector3 euler) {
    engine::MeshRenderer& block = Piece(parent, name, Mesh::Box(size), material, position, euler);
    block.entity().SetTag(SolidTag);
    return block;
}

Color Mix(Color a, Color b, float t) {
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}

Color Dusky(Color color, float dusk) {
    const Color night(color.r * 0.38f, color.g * 0.42f, color.b * 0.62f, color.a);
    return Mix(color, night, engine::Mathf::Clamp01(dusk));
}

std::vector<engine::Bounds> SolidBounds(const Entity& root) {
    std::vector<engine::Bounds> boxes;
    for (const engine::MeshRenderer* renderer : root.GetComponentsInChildren<engine::MeshRenderer>())
        if (renderer->entity().CompareTag(SolidTag)) boxes.push_back(renderer->bounds());
    return boxes;
}

} // namespace content::levels::kit
