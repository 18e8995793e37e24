// The bright modern city: rooftops around the run, a skyline of towers behind them, streets far below.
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

// Height of the ground far below the run, and the foot of each building. Tower heights are
// measured from it: a top of 4 gives a building 49 tall, centred at -20.5. Lowering it makes the
// towers longer and leaves the roofs where they are.
constexpr float Street = -45.0f;

// Bundles what the helpers share, so it must not outlive the build call whose arguments and local
// dice it refers to. Helpers take it as const and can still roll, because constness does not reach
// through a reference member.
struct City {
    Entity&            Root;
    const SceneryMood& Mood;
    // One sequence feeds the whole city, so adding, removing or reordering a roll changes what is
    // built after it.
    Dice&              Roll;
};

const std::vector<Color>& WallColors() {
    static const std::vector<Color> colors = {Color(0.93f, 0.91f, 0.87f), Color(0.80f, 0.64f, 0.50f), Color(0.66f, 0.32f, 0.27f),
                                              Color(0.56f, 0.64f, 0.74f), Color(0.96f, 0.80f, 0.55f), Color(0.72f, 0.76f, 0.80f),
                                              Color(0.42f, 0.60f, 0.66f)};
    return colors;
}

// Chooses the paint for a single band, so neighbouring bands can differ. In a lit mood about 49%
// come out warm (0.65 × 0.75), 16% cool and 35% dark. An unlit mood rolls nothing here, because
// the && stops at Lit, so the same seed lays out a different city by day than with lit windows.
const std::shared_ptr<engine::Material>& Window(const City& c) {
    auto& paints = c.Mood.Paints;
    if (c.Mood.Lit && c.Roll.Chance(0.65f))
        return c.Roll.Chance(0.75f) ? paints.Glowing(Color(1.0f, 0.84f, 0.52f), 1.1f) : paints.Glowing(Color(0.7f, 0.9f, 1.0f), 0.9f);
    if (c.Mood.Lit) return paints.Matte(Color(0.08f, 0.1f, 0.16f));
    return paints.Glowing(c.Mood.Surface(Color(0.42f, 0.66f, 0.90f)), 0.18f);
}

// Bands of windows on the two faces a runner sees: the one towards the corridor and the one ahead.
void Windows(const City& c, Entity& tower, Vector3 size, float side) {
    // The tower's origin is its centre, so its roof lies half its height up.
    const float top = size.y * 0.5f;
    // Bands start 2.5 below the roof and go down in steps of 3.2 until 30 below it, which gives at
    // most nine. The second limit keeps them 2 above the foot and matters only for towers under 32
    // tall.
    for (float y = top - 2.5f; y > top - 30.0f && y > -size.y * 0.5f + 2.0f; y -= 3.2f) {
        // -side points to the corridor. The centre sits 0.04 outside the wall and the box is 0.1
        // thick, so it stands 0.09 proud with its back just inside the wall, and no two faces
        // share a plane.
        kit::Piece(tower, "Windows", Mesh::Box(Vector3(0.1f, 1.4f, size.z * 0.84f)), Window(c),
                   Vector3(-side * (size.x * 0.5f + 0.04f), y, 0.0f));
        kit::Piece(tower, "Windows", Mesh::Box(Vector3(size.x * 0.84f, 1.4f, 0.1f)), Window(c),
                   Vector3(0.0f, y, -(size.z * 0.5f + 0.04f)));
    }
}

// Expects `roof` to have its origin on top of the parapet, so y = 0 is the surface that props
// stand on. `size` is the whole tower's, and only its footprint is used.
void RoofProps(const City& c, Entity& roof, Vector3 size, float side) {
    auto& paints = c.Mood.Paints;
    const auto& metal = paints.Matte(c.Mood.Surface(Color(0.62f, 0.64f, 0.66f)));
    if (c.Roll.Chance(0.45f)) {
        // The parts stack without gaps: legs from 0 to 1.6, tank from 1.6 to 3.8, lid from 3.8 to
        // 4.6. Changing one height means moving the parts above it.
        Entity& tank = kit::Group(roof, "WaterTower", Vector3(c.Roll.Range(-1.5f, 1.5f), 0.0f, c.Roll.Range(-2.0f, 2.0f)));
        kit::Piece(tank, "Legs", Mesh::Cylinder(0.9f, 1.6f, 8), paints.Matte(c.Mood.Surface(Color(0.3f, 0.28f, 0.26f))), Vector3(0, 0.8f, 0));
        kit::Piece(tank, "Tank", Mesh::Cylinder(1.3f, 2.2f, 14), paints.Matte(c.Mood.Surface(Color(0.62f, 0.42f, 0.28f))), Vector3(0, 2.7f, 0));
        kit::Piece(tank, "Lid", Mesh::Cone(1.45f, 0.8f, 14), paints.Matte(c.Mood.Surface(Color(0.38f, 0.3f, 0.26f))), Vector3(0, 4.2f, 0));
    }
    // The count is rolled once in the initialiser; in the condition it would be rolled again on
    // each pass.
    for (int i = 0, n = c.Roll.Int(1, 3); i < n; ++i)
        kit::Piece(roof, "AirUnit", Mesh::Box(Vector3(1.4f, 0.9f, 1.0f)), metal,
                   Vector3(c.Roll.Range(-size.x * 0.35f, size.x * 0.35f), 0.45f, c.Roll.Range(-size.z * 0.35f, size.z * 0.35f)));
    // A roof carries a billboard or a beacon, not both. The beacon is tried only after the board
    // fails, so its real chance is 0.65 × 0.4 = 26%.
    if (c.Roll.Chance(0.35f)) {
        Decoration board = BuildDecoration(c.Root.world(), LevelModes::Default, DecorationKind::Billboard, &roof.transform(), c.Mood.Sky);
        board.Root->transform().SetLocalPosition(Vector3(side * size.x * 0.1f, 0.0f, -size.z * 0.25f));
        board.Root->transform().SetLocalEulerAngles(Vector3(0.0f, 40.0f * side, 0.0f));
    } else if (c.Roll.Chance(0.4f)) {
        Decoration beacon = BuildDecoration(c.Root.world(), LevelModes::Default, DecorationKind::BlinkingLight, &roof.transform(), c.Mood.Sky);
        beacon.Root->transform().SetLocalPosition(Vector3(c.Roll.Range(-1.0f, 1.0f), 0.0f, c.Roll.Range(-1.0f, 1.0f)));
        beacon.Root->transform().SetLocalScale(Vector3(2.5f, 2.5f, 2.5f));
    }
}

// A tower from the street up to `top`, its footprint `width` × `depth` centred on (x, z).
void Tower(const City& c, float x, float z, float width, float depth, float top, float side, bool props) {
    const float   height = top - Street;
    const Vector3 size(width, height, depth);
    const Color   wall  = c.Mood.Surface(c.Roll.Pick(WallColors()));
    // Placed at the building's centre, so the parts below use plus or minus half the height for
    // roof and foot.
    Entity&       tower = kit::Group(c.Root, "Building", Vector3(x, Street + height * 0.5f, z));
    kit::Block(tower, "Walls", size, c.Mood.Paints.Matte(wall), Vector3::zero);
    kit::Block(tower, "Parapet", Vector3(size.x + 0.5f, 0.6f, size.z + 0.5f), c.Mood.Paints.Matte(kit::Mix(wall, Color(0.2f, 0.2f, 0.22f), 0.45f)),
               Vector3(0, height * 0.5f + 0.3f, 0));
    Windows(c, tower, size, side);
    if (props) {
        Entity& roof = kit::Group(tower, "Roof", Vector3(0, height * 0.5f + 0.6f, 0));
        RoofProps(c, roof, size, side);
    }
    // Only tall buildings roll for a mast. The rows with roof props top out at 4, so a mast does
    // not meet a water tower.
    if (top > 24.0f && c.Roll.Chance(0.5f)) {
        Entity& mast = kit::Group(tower, "Mast", Vector3(0, height * 0.5f + 0.6f, 0));
        kit::Piece(mast, "Pole", Mesh::Cylinder(0.18f, 7.0f, 6), c.Mood.Paints.Matte(c.Mood.Surface(Color(0.7f, 0.7f, 0.72f))), Vector3(0, 3.5f, 0));
        kit::Piece(mast, "Beacon", Mesh::Sphere(0.45f, 8), c.Mood.Paints.Glowing(Color(1.0f, 0.15f, 0.1f), 1.6f), Vector3(0, 7.2f, 0));
    }
}

// A row of towers beside the corridor: `near` is the distance of its inner faces, heights in [low, high].
void Row(const City& c, float side, float nearX, float farX, float low, float high, bool props) {
    // z is the near edge of the next tower and is moved on at the end of the body by that tower's
    // depth plus a gap, so towers in a row do not overlap.
    for (float z = SceneryStart; z < SceneryEnd;) {
        const float depth = c.Roll.Range(8.0f, 15.0f);
        // farX limits the width, not the outer face, which the random shift below can push 1.5
        // further. farX - nearX should be at least 8 to give a proper range.
        const float width = c.Roll.Range(8.0f, farX - nearX);
        const float x     = side * (nearX + width * 0.5f + c.Roll.Range(0.0f, 1.5f));
        Tower(c, x, z + depth * 0.5f, width, depth, c.Roll.Range(low, high), side, props);
        z += depth + c.Roll.Range(2.5f, 6.0f);
    }
}

void Clouds(const City& c) {
    const auto& white = c.Mood.Paints.Clear(kit::Mix(Color(1, 1, 1), ToColor(c.Mood.Look.Horizon), 0.3f), 0.85f, 0.0f);
    for (int i = 0; i < 14; ++i) {
        const float x = c.Roll.Range(-160.0f, 160.0f), z = c.Roll.Range(60.0f, 420.0f), y = c.Roll.Range(55.0f, 85.0f);
        Entity& cloud = kit::Group(c.Root, "Cloud", Vector3(x, y, z));
        // Puffs sit at x = -9, -3, 3 and 9, each stretched at least 6 along x so that they run
        // together into one cloud.
        for (int k = 0; k < 4; ++k)
            kit::Piece(cloud, "Puff", Mesh::Sphere(1.0f, 12), white, Vector3(k * 6.0f - 9.0f, c.Roll.Range(-1.0f, 1.5f), c.Roll.Range(-2, 2)),
                       Vector3::zero, Vector3(c.Roll.Range(6, 10), c.Roll.Range(2.5f, 4.0f), c.Roll.Range(5, 8)));
    }
}

} // namespace

void BuildDefaultScenery(Entity& variant, const SceneryMood& mood) {
    Dice roll(0x5eed01);
    City city{variant, mood, roll};
    kit::Piece(variant, "Streets", Mesh::Plane(900.0f, 900.0f), mood.Paints.Matte(mood.Surface(Color(0.3f, 0.31f, 0.34f))),
               Vector3(0, Street, 120));
    // Three rows on each side, taller with distance so that the far ones show over the near ones.
    // The gaps between their ranges leave room for the 1.5 shift. Only the nearest row gets roof
    // props.
    for (float side : {-1.0f, 1.0f}) {
        Row(city, side, SceneryCorridor + 1.0f, SceneryCorridor + 14.0f, -9.0f, 4.0f, true);
        Row(city, side, SceneryCorridor + 20.0f, SceneryCorridor + 34.0f, 6.0f, 26.0f, false);
        Row(city, side, SceneryCorridor + 42.0f, SceneryCorridor + 60.0f, 18.0f, 55.0f, false);
    }
    // The skyline that closes the view ahead.
    for (float x = -110.0f; x < 110.0f; x += roll.Range(12.0f, 20.0f)) {
        // The last roll sets how far back a tower stands, so neighbours wider than the step in x
        // are usually staggered in depth. The side follows the sign of x, which turns the side
        // windows towards the middle.
        Tower(city, x, SceneryEnd + roll.Range(20.0f, 60.0f), roll.Range(10.0f, 16.0f), roll.Range(10.0f, 16.0f), roll.Range(25.0f, 75.0f),
              x < 0 ? -1.0f : 1.0f, false);
    }
    // Clouds come last, so leaving them out at dusk does not disturb the rolls behind the
    // buildings.
    if (mood.Dusk < 0.7f) Clouds(city);
}

} // namespace content::levels
