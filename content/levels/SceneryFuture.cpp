// The neon future: dark blue and violet towers traced with glowing lines, rings about them, sky lanes
// of traffic and a glowing grid far below.
#include <vector>

#include "content/levels/Scenery.hpp"
#include "content/levels/SceneryDecorations.hpp"
#include "content/levels/SceneryWorlds.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Mathf.hpp"

namespace content::levels {

namespace {

using kit::Color;
using kit::Dice;
using kit::Entity;
using kit::Mesh;
using kit::Vector3;

// Height of the glowing ground and the foot of the towers. A tower with its top at 8 is therefore
// 48 tall.
constexpr float Floor = -40.0f;

const Color Cyan(0.2f, 1.0f, 1.0f);
const Color Magenta(1.0f, 0.2f, 0.85f);
const Color Violet(0.55f, 0.35f, 1.0f);

// The context passed to each helper. It refers to the build call's arguments and its local dice,
// so it is valid only during that call.
struct Metro {
    Entity&            Root;
    const SceneryMood& Mood;
    Dice&              Roll;
    float              Night; // how far the towers are dark glass rather than pale alloy
};

// One index serves both palettes, so they must keep the same length and the roll must match it.
// Each call rolls again, which is why a tower's deck or spire may differ in tone from its shell.
Color Body(const Metro& m) {
    static const std::vector<Color> dark  = {Color(0.09f, 0.09f, 0.22f), Color(0.15f, 0.1f, 0.28f), Color(0.07f, 0.13f, 0.26f)};
    static const std::vector<Color> light = {Color(0.72f, 0.76f, 0.88f), Color(0.62f, 0.66f, 0.82f), Color(0.8f, 0.78f, 0.9f)};
    const int i = m.Roll.Int(0, 2);
    return kit::Mix(light[static_cast<std::size_t>(i)], dark[static_cast<std::size_t>(i)], m.Night);
}

// Returns a reference into a list that lives as long as the program, so callers may hold on to it.
// The list is filled from the constants above on the first call.
const Color& Neon(const Metro& m) {
    static const std::vector<Color> tones = {Cyan, Magenta, Violet};
    return m.Roll.Pick(tones);
}

// From 1.0 on pale daytime towers to 1.8 on fully dark ones.
float Glow(const Metro& m) { return 1.0f + 0.8f * m.Night; }

void Tower(const Metro& m, float x, float z, float width, float depth, float top, float side) {
    const float height = top - Floor;
    Entity&     tower  = kit::Group(m.Root, "Tower", Vector3(x, Floor + height * 0.5f, z));
    kit::Block(tower, "Shell", Vector3(width, height, depth), m.Mood.Paints.Matte(Body(m)), Vector3::zero);
    // Kept for the whole tower: edges, spire tip and deck ring share this colour, while bands and
    // halo each roll their own.
    const Color& line = Neon(m);
    const auto&  neon = m.Mood.Paints.Glowing(line, Glow(m));
    // The two edges a runner sees, lit top to bottom.
    for (float dz : {-1.0f, 1.0f})
        kit::Piece(tower, "Edge", Mesh::Box(Vector3(0.18f, height, 0.18f)), neon,
                   Vector3(-side * (width * 0.5f + 0.02f), 0, dz * depth * 0.5f - dz * 0.05f));
    // Bands wrap the whole tower and stand 0.125 proud on each side. The step is rolled anew after
    // each one, so spacing is uneven: a tall tower gets four to seven within the upper 36.
    for (float y = height * 0.5f - 3.0f; y > height * 0.5f - 36.0f && y > -height * 0.5f; y -= m.Roll.Range(5.0f, 9.0f))
        kit::Piece(tower, "Band", Mesh::Box(Vector3(width + 0.25f, 0.22f, depth + 0.25f)), m.Mood.Paints.Glowing(Neon(m), Glow(m)), Vector3(0, y, 0));
    // Lit slits of windows on the face towards the corridor.
    const auto& slit = m.Mood.Paints.Glowing(kit::Mix(Color(0.6f, 0.85f, 1.0f), Color(1, 1, 1), 0.3f), 0.5f + 0.9f * m.Night);
    // At most eleven slits, from 1.5 to 24 below the roof in steps of 2.2. They share one paint,
    // so unlike the bands they look the same all the way down.
    for (float y = height * 0.5f - 1.5f; y > height * 0.5f - 24.0f && y > -height * 0.5f; y -= 2.2f)
        kit::Piece(tower, "Slit", Mesh::Box(Vector3(0.06f, 0.35f, depth * 0.7f)), slit, Vector3(-side * (width * 0.5f + 0.03f), y, 0));
    const float roof = height * 0.5f;
    // Picks one crown for the tower; a roll without a case of its own leaves the roof flat.
    switch (m.Roll.Int(0, 3)) {
        case 0:
            kit::Piece(tower, "Spire", Mesh::Cone(width * 0.3f, m.Roll.Range(6.0f, 14.0f), 6), m.Mood.Paints.Matte(Body(m)), Vector3(0, roof + 4.0f, 0));
            kit::Piece(tower, "Tip", Mesh::Sphere(0.5f, 8), m.Mood.Paints.Glowing(line, 2.0f), Vector3(0, roof + 11.0f, 0));
            break;
        case 1:
            // A disc lying on the roof, wider than the tower itself. The ring follows its rim at
            // the same radius and height, so change both together.
            kit::Piece(tower, "Deck", Mesh::Cylinder(width * 0.8f, 0.8f, 24), m.Mood.Paints.Matte(Body(m)), Vector3(0, roof + 0.4f, 0));
            kit::Piece(tower, "DeckGlow", Mesh::Torus(width * 0.8f, 0.15f, 24), neon, Vector3(0, roof + 0.4f, 0));
            break;
        case 2:
            kit::Piece(tower, "Halo", Mesh::Torus(width * 0.95f, 0.25f, 28), m.Mood.Paints.Glowing(Neon(m), Glow(m)),
                       Vector3(0, roof - m.Roll.Range(4.0f, 12.0f), 0));
            break;
        default: break;
    }
    // The chance is rolled before the height is tested, so low towers use up a roll as well.
    // Swapping the two conditions would change the city that follows.
    if (m.Roll.Chance(0.3f) && top > 0.0f) {
        Decoration board = BuildDecoration(m.Root.world(), LevelModes::Future, DecorationKind::Billboard, &tower.transform(), m.Mood.Sky);
        // Hung on the corridor face, 0.4 clear of the wall and 8 to 16 below the roof, towards the
        // runner's end of the tower. The turn below takes its sign from side, so left and right
        // boards mirror each other.
        board.Root->transform().SetLocalPosition(Vector3(-side * (width * 0.5f + 0.4f), height * 0.5f - m.Roll.Range(8.0f, 16.0f), -depth * 0.2f));
        board.Root->transform().SetLocalEulerAngles(Vector3(0, 60.0f * side, 0));
        board.Root->transform().SetLocalScale(Vector3(1.6f, 1.6f, 1.6f));
    }
}

// Inner faces line up exactly at nearX and no tower reaches past farX, since the width is at most
// their difference. That difference should be at least 6. z marks the near edge of the next tower
// and moves on by its depth plus a gap.
void Row(const Metro& m, float side, float nearX, float farX, float low, float high) {
    for (float z = SceneryStart; z < SceneryEnd;) {
        const float depth = m.Roll.Range(7.0f, 12.0f);
        const float width = m.Roll.Range(6.0f, farX - nearX);
        Tower(m, side * (nearX + width * 0.5f), z + depth * 0.5f, width, depth, m.Roll.Range(low, high), side);
        z += depth + m.Roll.Range(4.0f, 9.0f);
    }
}

void Grid(const Metro& m) {
    kit::Piece(m.Root, "Ground", Mesh::Plane(900.0f, 900.0f), m.Mood.Paints.Matte(kit::Mix(Color(0.4f, 0.42f, 0.5f), Color(0.03f, 0.03f, 0.08f), m.Night)),
               Vector3(0, Floor, 120));
    const auto& line = m.Mood.Paints.Glowing(Violet, 1.2f);
    // Lines lie 20 apart and both ends are included, because steps of 20 are exact in a float.
    // Raising them by half their thickness rests them on the ground.
    for (float x = -180.0f; x <= 180.0f; x += 20.0f)
        kit::Piece(m.Root, "GridZ", Mesh::Box(Vector3(0.4f, 0.1f, 700.0f)), line, Vector3(x, Floor + 0.05f, 120));
    for (float z = -100.0f; z <= 400.0f; z += 20.0f)
        kit::Piece(m.Root, "GridX", Mesh::Box(Vector3(400.0f, 0.1f, 0.4f)), line, Vector3(0, Floor + 0.05f, z));
}

// Lanes of flying cars, seen from behind on the left (red tail lights) and coming on the right (white).
void Traffic(const Metro& m) {
    const auto& head = m.Mood.Paints.Glowing(Color(0.9f, 0.95f, 1.0f), 1.8f);
    const auto& tail = m.Mood.Paints.Glowing(Color(1.0f, 0.2f, 0.25f), 1.8f);
    // The lanes have fixed positions: a change to SceneryCorridor shifts the towers but not the
    // traffic. The left lanes fly at about 14, the right ones at 18.
    for (float x : {-22.0f, -17.0f, 17.0f, 22.0f}) {
        const float y = x < 0 ? 14.0f : 18.0f;
        for (float z = SceneryStart; z < SceneryEnd + 80.0f; z += m.Roll.Range(6.0f, 16.0f)) {
            Entity& car = kit::Group(m.Root, "Skycar", Vector3(x, y + m.Roll.Range(-1.0f, 1.0f), z));
            // Turned by 90 degrees to lay the upright capsule along the lane.
            kit::Piece(car, "Hull", Mesh::Capsule(0.45f, 2.2f, 10), m.Mood.Paints.Matte(Body(m)), Vector3::zero, Vector3(90, 0, 0));
            // The light sits at the end nearest the runner on both sides, so only its colour tells
            // whether a car is going away or coming closer.
            kit::Piece(car, "Light", Mesh::Box(Vector3(0.7f, 0.15f, 0.1f)), x > 0.0f ? head : tail,
                       Vector3(0, 0, -1.1f));
        }
    }
}

} // namespace

void BuildFutureScenery(Entity& variant, const SceneryMood& mood) {
    Dice  roll(0x5eed02);
    // Towers darken ahead of the sky: dusk 0.5 gives 0.7, and from about 0.72 they are fully dark.
    // The clamp keeps the value usable as a mixing weight.
    Metro metro{variant, mood, roll, engine::Mathf::Clamp01(mood.Dusk * 1.4f)};
    Grid(metro);
    // Three rows a side, each taller than the one in front. Their ranges leave 12 free between
    // rows, so towers of different rows cannot meet.
    for (float side : {-1.0f, 1.0f}) {
        Row(metro, side, SceneryCorridor + 2.0f, SceneryCorridor + 12.0f, -12.0f, 8.0f);
        Row(metro, side, SceneryCorridor + 24.0f, SceneryCorridor + 36.0f, 15.0f, 45.0f);
        Row(metro, side, SceneryCorridor + 48.0f, SceneryCorridor + 64.0f, 30.0f, 80.0f);
    }
    // Closes the view beyond the last row. Sides are chosen by the sign of x, so the lit edges and
    // slits face the middle.
    for (float x = -120.0f; x < 120.0f; x += roll.Range(14.0f, 24.0f))
        Tower(metro, x, SceneryEnd + roll.Range(30.0f, 70.0f), roll.Range(8.0f, 14.0f), roll.Range(8.0f, 14.0f), roll.Range(30.0f, 90.0f),
              x < 0 ? -1.0f : 1.0f);
    // Placed last, so changes to the traffic leave the rolls behind the towers untouched.
    Traffic(metro);
}

} // namespace content::levels
