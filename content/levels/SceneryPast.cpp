// The old town: timbered houses with steep roofs, stone towers flying banners, a castle on the hill
// ahead, green hills with windmills, warm light in the windows at dusk.
#include <cmath>
#include <vector>

#include "content/levels/Scenery.hpp"
#include "content/levels/SceneryDecorations.hpp"
#include "content/levels/SceneryWorlds.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/World.hpp"

namespace content::levels {

namespace {

using kit::Color;
using kit::Dice;
using kit::Entity;
using kit::Mesh;
using kit::Vector3;

constexpr float Ground = -16.0f;

struct Town {
    Entity&            Root;
    const SceneryMood& Mood;
    Dice&              Roll;

    const std::shared_ptr<engine::Material>& Paint(Color c) const { return Mood.Paints.Matte(Mood.Surface(c)); }
};

const std::vector<Color>& Plasters() {
    static const std::vector<Color> colors = {Color(0.95f, 0.9f, 0.78f), Color(0.92f, 0.78f, 0.55f), Color(0.9f, 0.72f, 0.66f),
                                              Color(0.82f, 0.86f, 0.74f), Color(0.96f, 0.94f, 0.9f)};
    return colors;
}
const std::vector<Color>& Roofs() {
    static const std::vector<Color> colors = {Color(0.66f, 0.24f, 0.14f), Color(0.5f, 0.2f, 0.12f), Color(0.3f, 0.32f, 0.42f),
                                              Color(0.6f, 0.34f, 0.18f)};
    return colors;
}

const std::shared_ptr<engine::Material>& WindowPaint(const Town& t) {
    if (t.Mood.Lit && t.Roll.Chance(0.7f)) return t.Mood.Paints.Glowing(Color(1.0f, 0.7f, 0.3f), 1.3f);
    return t.Paint(Color(0.22f, 0.2f, 0.2f));
}

// A timbered house: plaster walls, dark beams, small windows towards the corridor, a pyramid roof.
void House(const Town& t, float x, float z, float width, float depth, float top, float side) {
    const float height = top - Ground;
    Entity&     house  = kit::Group(t.Root, "House", Vector3(x, Ground + height * 0.5f, z));
    kit::Block(house, "Walls", Vector3(width, height, depth), t.Paint(t.Roll.Pick(Plasters())), Vector3::zero);
    const auto& beam = t.Paint(Color(0.32f, 0.2f, 0.12f));
    const float face = -side * (width * 0.5f + 0.05f);
    for (float y = height * 0.5f - 0.2f; y > height * 0.5f - 10.0f && y > -height * 0.5f; y -= 3.0f) {
        kit::Piece(house, "Beam", Mesh::Box(Vector3(0.12f, 0.22f, depth)), beam, Vector3(face, y, 0));
        for (float dz : {-depth * 0.25f, depth * 0.25f})
            kit::Piece(house, "Window", Mesh::Box(Vector3(0.12f, 1.0f, 0.8f)), WindowPaint(t), Vector3(face, y - 1.5f, dz));
    }
    for (float dz : {-1.0f, 1.0f})
        kit::Piece(house, "Post", Mesh::Box(Vector3(0.14f, std::fmin(height, 12.0f), 0.2f)), beam,
                   Vector3(face, height * 0.5f - std::fmin(height, 12.0f) * 0.5f, dz * (depth * 0.5f - 0.1f)));
    const float radius = std::fmax(width, depth) * 0.78f;
    kit::Piece(house, "Roof", Mesh::Cone(radius, t.Roll.Range(3.5f, 6.0f), 4), t.Paint(t.Roll.Pick(Roofs())),
               Vector3(0, height * 0.5f + 2.2f, 0), Vector3(0, 45, 0), Vector3(width / (radius * 1.35f), 1, depth / (radius * 1.35f)));
    if (t.Roll.Chance(0.35f))
        kit::Piece(house, "Chimney", Mesh::Box(Vector3(0.7f, 2.4f, 0.7f)), t.Paint(Color(0.55f, 0.4f, 0.34f)),
                   Vector3(width * 0.2f, height * 0.5f + 2.0f, depth * 0.2f));
}

// A round stone tower with a cone roof and a long banner down its face.
void Tower(const Town& t, float x, float z, float radius, float top, float side) {
    const float height = top - Ground;
    Entity&     tower  = kit::Group(t.Root, "Tower", Vector3(x, Ground + height * 0.5f, z));
    kit::Piece(tower, "Stone", Mesh::Cylinder(radius, height, 16), t.Paint(Color(0.74f, 0.68f, 0.58f)), Vector3::zero)
        .entity()
        .SetTag(kit::SolidTag);
    kit::Piece(tower, "Ring", Mesh::Cylinder(radius + 0.3f, 0.8f, 16), t.Paint(Color(0.6f, 0.55f, 0.47f)), Vector3(0, height * 0.5f - 0.4f, 0));
    kit::Piece(tower, "Roof", Mesh::Cone(radius + 0.9f, radius * 2.2f, 16), t.Paint(t.Roll.Pick(Roofs())), Vector3(0, height * 0.5f + radius * 1.1f, 0));
    kit::Piece(tower, "Flag", Mesh::Box(Vector3(0.05f, 0.8f, 1.4f)), t.Mood.Paints.Matte(t.Mood.Surface(Color(0.9f, 0.75f, 0.15f))),
               Vector3(0, height * 0.5f + radius * 2.3f, 0.7f));
    const Color banner = t.Roll.Chance(0.5f) ? Color(0.82f, 0.12f, 0.12f) : Color(0.15f, 0.3f, 0.75f);
    kit::Piece(tower, "Banner", Mesh::Box(Vector3(0.06f, 5.0f, 1.6f)), t.Paint(banner), Vector3(-side * (radius + 0.05f), height * 0.5f - 3.5f, 0));
    kit::Piece(tower, "Trim", Mesh::Box(Vector3(0.07f, 0.4f, 1.6f)), t.Paint(Color(0.95f, 0.8f, 0.2f)), Vector3(-side * (radius + 0.08f), height * 0.5f - 1.2f, 0));
    if (t.Mood.Lit)
        kit::Piece(tower, "Arrowslit", Mesh::Box(Vector3(0.1f, 1.2f, 0.35f)), t.Mood.Paints.Glowing(Color(1.0f, 0.65f, 0.25f), 1.4f),
                   Vector3(-side * (radius + 0.02f), height * 0.5f - 7.0f, 0));
}

void Street(const Town& t, float side) {
    for (float z = SceneryStart; z < SceneryEnd;) {
        if (t.Roll.Chance(0.2f)) {
            const float r = t.Roll.Range(2.8f, 3.8f);
            Tower(t, side * (SceneryCorridor + 1.5f + r), z + r, r, t.Roll.Range(6.0f, 16.0f), side);
            z += r * 2.0f + t.Roll.Range(1.0f, 3.0f);
            continue;
        }
        const float depth = t.Roll.Range(6.0f, 9.0f);
        const float width = t.Roll.Range(6.0f, 10.0f);
        House(t, side * (SceneryCorridor + 1.0f + width * 0.5f), z + depth * 0.5f, width, depth, t.Roll.Range(-7.0f, 1.0f), side);
        if (t.Roll.Chance(0.6f))
            House(t, side * (SceneryCorridor + 13.0f + width * 0.5f), z + depth * 0.5f, width, depth, t.Roll.Range(-4.0f, 4.0f), side);
        z += depth + t.Roll.Range(0.5f, 2.0f);
    }
}

void Hills(const Town& t) {
    kit::Piece(t.Root, "Meadow", Mesh::Plane(900.0f, 900.0f), t.Paint(Color(0.42f, 0.62f, 0.3f)), Vector3(0, Ground, 120));
    kit::Piece(t.Root, "Road", Mesh::Box(Vector3(10.0f, 0.1f, 600.0f)), t.Paint(Color(0.62f, 0.5f, 0.36f)), Vector3(0, Ground + 0.05f, 120));
    const std::vector<Color> greens = {Color(0.36f, 0.58f, 0.28f), Color(0.45f, 0.64f, 0.3f), Color(0.3f, 0.5f, 0.26f)};
    for (int i = 0; i < 18; ++i) {
        const float side = i % 2 ? 1.0f : -1.0f;
        const float x = side * t.Roll.Range(70.0f, 170.0f), z = t.Roll.Range(-20.0f, 380.0f), r = t.Roll.Range(25.0f, 50.0f);
        kit::Piece(t.Root, "Hill", Mesh::Sphere(1.0f, 20), t.Paint(t.Roll.Pick(greens)), Vector3(x, Ground, z), Vector3::zero,
                   Vector3(r * 1.4f, r * 0.45f, r));
        if (i % 3 == 0) {
            Decoration mill = BuildDecoration(t.Root.world(), LevelModes::Past, DecorationKind::Spinner, &t.Root.transform(), t.Mood.Sky);
            mill.Root->transform().SetLocalPosition(Vector3(x - side * r * 0.3f, Ground + r * 0.4f, z - r * 0.3f));
            mill.Root->transform().SetLocalScale(Vector3(2.0f, 2.0f, 2.0f));
        }
    }
    const auto& leaves = t.Paint(Color(0.22f, 0.45f, 0.22f));
    const auto& bark   = t.Paint(Color(0.38f, 0.26f, 0.16f));
    for (int i = 0; i < 40; ++i) {
        const float side = i % 2 ? 1.0f : -1.0f;
        Entity& tree = kit::Group(t.Root, "Tree", Vector3(side * t.Roll.Range(38.0f, 70.0f), Ground, t.Roll.Range(-30.0f, 300.0f)));
        const float s = t.Roll.Range(1.5f, 2.6f);
        kit::Piece(tree, "Trunk", Mesh::Cylinder(0.3f * s, 2.0f * s, 6), bark, Vector3(0, s, 0));
        kit::Piece(tree, "Crown", Mesh::Cone(1.6f * s, 4.5f * s, 8), leaves, Vector3(0, 4.0f * s, 0));
    }
}

// Curtain walls and round towers on the hill where the run is heading.
void Castle(const Town& t) {
    const float z = SceneryEnd + 70.0f, y = Ground;
    kit::Piece(t.Root, "CastleHill", Mesh::Sphere(1.0f, 24), t.Paint(Color(0.4f, 0.58f, 0.3f)), Vector3(0, y, z), Vector3::zero, Vector3(110, 30, 50));
    Entity& castle = kit::Group(t.Root, "Castle", Vector3(0, y + 28.0f, z));
    const auto& stone = t.Paint(Color(0.76f, 0.7f, 0.6f));
    kit::Piece(castle, "Wall", Mesh::Box(Vector3(70.0f, 14.0f, 4.0f)), stone, Vector3(0, 7, 0));
    for (float x = -34.0f; x <= 34.0f; x += 4.0f)
        kit::Piece(castle, "Merlon", Mesh::Box(Vector3(2.0f, 1.8f, 4.0f)), stone, Vector3(x, 14.9f, 0));
    for (float x : {-36.0f, -12.0f, 12.0f, 36.0f}) {
        kit::Piece(castle, "Keep", Mesh::Cylinder(5.0f, 26.0f, 16), stone, Vector3(x, 13, 0));
        kit::Piece(castle, "Spire", Mesh::Cone(6.2f, 10.0f, 16), t.Paint(Color(0.3f, 0.34f, 0.55f)), Vector3(x, 31, 0));
        kit::Piece(castle, "Pennant", Mesh::Box(Vector3(0.2f, 2.0f, 4.0f)), t.Paint(Color(0.85f, 0.15f, 0.12f)), Vector3(x, 37.5f, 2.0f));
    }
    kit::Piece(castle, "Gate", Mesh::Box(Vector3(8.0f, 9.0f, 0.5f)), t.Paint(Color(0.28f, 0.18f, 0.1f)), Vector3(0, 4.5f, -2.1f));
}

} // namespace

void BuildPastScenery(Entity& variant, const SceneryMood& mood) {
    Dice roll(0x5eed03);
    Town town{variant, mood, roll};
    Hills(town);
    for (float side : {-1.0f, 1.0f}) Street(town, side);
    Castle(town);
    if (!mood.Lit) {
        const auto& white = mood.Paints.Clear(Color(1.0f, 0.98f, 0.95f), 0.85f);
        for (int i = 0; i < 10; ++i)
            kit::Piece(variant, "Cloud", Mesh::Sphere(1.0f, 12), white, Vector3(roll.Range(-150, 150), roll.Range(55, 80), roll.Range(80, 400)),
                       Vector3::zero, Vector3(roll.Range(14, 24), roll.Range(3, 5), roll.Range(8, 12)));
    }
}

} // namespace content::levels
