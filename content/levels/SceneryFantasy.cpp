// The dream world: pastel islands floating over a sea of clouds, giant crystals, mushroom groves,
// waterfalls falling into the clouds, a rainbow and a ringed moon.
#include <cmath>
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

// Level of the cloud layer. Waterfalls end on it, spires are sunk into it and the rainbow is
// centred on it, so they all follow when it moves.
constexpr float CloudSea = -30.0f;

// Shared by the helpers for the length of one build call. It holds references to that call's
// arguments and dice, so it must not be kept afterwards.
struct Dream {
    Entity&            Root;
    const SceneryMood& Mood;
    Dice&              Roll;

    // For ordinary surfaces, which take the mood's tint. Gems, water, the rainbow and the moon go
    // to Paints directly and keep their own colours.
    const std::shared_ptr<engine::Material>& Paint(Color c) const { return Mood.Paints.Matte(Mood.Surface(c)); }
    // Grows with dusk from 0.5 to 1.5, so crystals stand out more as the scene darkens.
    float                                    Shine() const { return 0.5f + 1.0f * Mood.Dusk; }
};

const std::vector<Color>& Grasses() {
    static const std::vector<Color> c = {Color(0.55f, 0.9f, 0.62f), Color(0.7f, 0.92f, 0.55f), Color(0.5f, 0.86f, 0.78f)};
    return c;
}
const std::vector<Color>& Canopies() {
    static const std::vector<Color> c = {Color(1.0f, 0.66f, 0.85f), Color(0.78f, 0.64f, 1.0f), Color(1.0f, 0.82f, 0.55f),
                                         Color(0.6f, 0.9f, 1.0f)};
    return c;
}
// Used by both the small crystals on the islands and the tall spires.
const std::vector<Color>& Gems() {
    static const std::vector<Color> c = {Color(0.55f, 0.95f, 1.0f), Color(1.0f, 0.55f, 0.9f), Color(0.7f, 0.55f, 1.0f)};
    return c;
}

// `at` is the foot of the trunk and `s` scales each size and offset alike, so the proportions
// hold. The trunk ends at 2.4 s, inside the lower crown. Both crowns share one pick, the upper one
// being a paler mix of it.
void Tree(const Dream& d, Entity& island, Vector3 at, float s) {
    Entity& tree = kit::Group(island, "Tree", at);
    kit::Piece(tree, "Trunk", Mesh::Cylinder(0.25f * s, 2.4f * s, 6), d.Paint(Color(0.72f, 0.5f, 0.4f)), Vector3(0, 1.2f * s, 0));
    const Color leaf = d.Roll.Pick(Canopies());
    kit::Piece(tree, "Crown", Mesh::Sphere(1.3f * s, 14), d.Paint(leaf), Vector3(0, 3.0f * s, 0));
    kit::Piece(tree, "Crown2", Mesh::Sphere(0.9f * s, 12), d.Paint(kit::Mix(leaf, Color(1, 1, 1), 0.25f)), Vector3(0.7f * s, 3.7f * s, 0.2f * s));
}

// `at` is the foot of the stem. The cap is a sphere flattened to 0.55 of its height and centred
// just above the stem's end, which it hides. Its glow rises with dusk from 0.15 to 0.55.
void Mushroom(const Dream& d, Entity& island, Vector3 at, float s) {
    Entity& shroom = kit::Group(island, "Mushroom", at);
    kit::Piece(shroom, "Stem", Mesh::Cylinder(0.3f * s, 1.6f * s, 10), d.Paint(Color(0.98f, 0.95f, 0.9f)), Vector3(0, 0.8f * s, 0));
    kit::Piece(shroom, "Cap", Mesh::Sphere(1.0f * s, 16), d.Mood.Paints.Glowing(d.Mood.Surface(Color(1.0f, 0.4f, 0.55f)), 0.15f + 0.4f * d.Mood.Dusk),
               Vector3(0, 1.7f * s, 0), Vector3::zero, Vector3(1, 0.55f, 1));
}

void Crystals(const Dream& d, Entity& parent, Vector3 at, float s) {
    const Color gem = d.Roll.Pick(Gems());
    const auto& paint = d.Mood.Paints.Glowing(gem, d.Shine());
    // Heights shrink as 2.4, 1.8, 1.2 and centres as 1.1, 0.8, 0.5 (times s), so all three bases
    // lie 0.1 s below `at`, before tilting. Change the two steps together, the centre by half the
    // height, or a crystal lifts off the ground.
    for (int i = 0; i < 3; ++i)
        kit::Piece(parent, "Crystal", Mesh::Box(Vector3(0.6f * s, (2.4f - i * 0.6f) * s, 0.6f * s)), paint,
                   at + Vector3((i - 1) * 0.5f * s, (1.1f - i * 0.3f) * s, 0), Vector3(0, 45.0f + i * 20.0f, (i - 1) * 18.0f));
}

// An island: a grassy disc, a rocky cone hanging below, and a grove on top.
void Island(const Dream& d, Vector3 at, float radius) {
    // The origin is the top of the turf, so anything placed at y = 0 stands on the grass.
    Entity& island = kit::Group(d.Root, "Island", at);
    // Only the turf gets SolidTag; the earth, the rock and the plants go without it.
    kit::Piece(island, "Turf", Mesh::Cylinder(radius, 1.2f, 20), d.Paint(d.Roll.Pick(Grasses())), Vector3(0, -0.6f, 0)).entity().SetTag(kit::SolidTag);
    kit::Piece(island, "Earth", Mesh::Cylinder(radius * 0.96f, 1.0f, 20), d.Paint(Color(0.78f, 0.6f, 0.62f)), Vector3(0, -1.5f, 0));
    // Turned upside down, so the wide base meets the earth at -2 and the point hangs at -2 - 1.6 ×
    // radius. For the largest island at its lowest, radius 10 at height -12, the point just
    // reaches the cloud level of -30.
    kit::Piece(island, "Rock", Mesh::Cone(radius * 0.92f, radius * 1.6f, 9), d.Paint(Color(0.64f, 0.56f, 0.74f)), Vector3(0, -2.0f - radius * 0.8f, 0),
               Vector3(180, d.Roll.Range(0, 40), 0));
    // The number grows with size: radius 4 gives 2 things, radius 10 gives 4.
    const int things = 1 + static_cast<int>(radius / 3.0f);
    for (int i = 0; i < things; ++i) {
        // A random angle and distance from the centre. Stopping at 0.7 of the radius keeps plants
        // off the rim, and the even spread of distances crowds them towards the middle.
        const float a = d.Roll.Range(0.0f, 6.283f), r = d.Roll.Range(0.0f, radius * 0.7f);
        const Vector3 spot(std::cos(a) * r, 0, std::sin(a) * r);
        // One roll picks the kind: half trees, 30% mushrooms, 20% crystals.
        const float   pick = d.Roll.Range(0.0f, 1.0f);
        if (pick < 0.5f) Tree(d, island, spot, d.Roll.Range(0.8f, 1.5f));
        else if (pick < 0.8f) Mushroom(d, island, spot, d.Roll.Range(0.7f, 1.4f));
        else Crystals(d, island, spot, d.Roll.Range(0.8f, 1.6f));
    }
    if (radius > 6.0f && d.Roll.Chance(0.5f)) {
        const auto& water = d.Mood.Paints.Clear(Color(0.7f, 0.9f, 1.0f), 0.6f, 0.35f);
        // The fall spans from the turf to the clouds. An island at height 10 gives a drop of 40,
        // and centring the box 20 down puts its lower end exactly at -30.
        const float drop  = at.y - CloudSea;
        kit::Piece(island, "Waterfall", Mesh::Box(Vector3(2.0f, drop, 0.3f)), water, Vector3(0, -drop * 0.5f, -radius * 0.9f));
    }
}

void CloudSeaOf(const Dream& d) {
    const Color base = kit::Mix(Color(1.0f, 0.95f, 1.0f), ToColor(d.Mood.Look.Horizon), 0.35f);
    kit::Piece(d.Root, "CloudSea", Mesh::Plane(900.0f, 900.0f), d.Paint(base), Vector3(0, CloudSea, 120));
    const auto& puff = d.Paint(kit::Mix(base, Color(1, 1, 1), 0.4f));
    for (int i = 0; i < 70; ++i) {
        const float x = d.Roll.Range(-200.0f, 200.0f), z = d.Roll.Range(-40.0f, 420.0f);
        // Leaves out puffs centred close to the line of the run, so there are at most 70, not
        // exactly 70.
        if (std::abs(x) < 8.0f) continue;
        const float s = d.Roll.Range(8.0f, 20.0f);
        kit::Piece(d.Root, "Puff", Mesh::Sphere(1.0f, 12), puff, Vector3(x, CloudSea, z), Vector3::zero, Vector3(s * 1.5f, s * 0.45f, s));
    }
}

// Tall clear crystals rising out of the clouds beside the run.
void Spires(const Dream& d) {
    for (int i = 0; i < 18; ++i) {
        const float side = i % 2 ? 1.0f : -1.0f;
        const float x = side * d.Roll.Range(SceneryCorridor + 12.0f, 90.0f), z = d.Roll.Range(-20.0f, SceneryEnd + 40.0f);
        const float h = d.Roll.Range(25.0f, 60.0f), w = d.Roll.Range(2.5f, 5.0f);
        // The centre is only 0.35 h above the clouds, so about 0.15 h is sunk and the tilted foot
        // stays hidden. A 60 tall spire reaches about 51 above them.
        kit::Piece(d.Root, "Spire", Mesh::Box(Vector3(w, h, w)), d.Mood.Paints.Clear(d.Roll.Pick(Gems()), 0.8f, 0.6f + 0.6f * d.Mood.Dusk),
                   Vector3(x, CloudSea + h * 0.35f, z), Vector3(d.Roll.Range(-8, 8), 45, d.Roll.Range(-10, 10)));
    }
}

void Rainbow(const Dream& d) {
    const Color bands[] = {Color(1.0f, 0.45f, 0.5f), Color(1.0f, 0.72f, 0.4f), Color(1.0f, 0.95f, 0.5f),
                           Color(0.55f, 0.95f, 0.6f), Color(0.5f, 0.75f, 1.0f), Color(0.75f, 0.55f, 1.0f)};
    const float alpha = d.Mood.Dusk > 0.7f ? 0.35f : 0.6f;
    // Each band is a ring 3 smaller than the one before, from 90 down to 75. Rings are stood
    // upright and centred on the cloud level, so only the upper half shows as an arch.
    for (int i = 0; i < 6; ++i)
        kit::Piece(d.Root, "Rainbow", Mesh::Torus(90.0f - i * 3.0f, 1.5f, 64), d.Mood.Paints.Clear(bands[i], alpha, 0.5f),
                   Vector3(30, CloudSea, SceneryEnd + 140.0f), Vector3(90, 0, 0));
    // A ringed moon hangs low over the run's end.
    kit::Piece(d.Root, "Moon", Mesh::Sphere(28.0f, 32), d.Mood.Paints.Glowing(Color(0.98f, 0.9f, 1.0f), 0.35f + 0.5f * d.Mood.Dusk), Vector3(-70, 95, SceneryEnd + 260.0f));
    // Shares the moon's centre, so the two positions must change together. Its radius of 44
    // against the moon's 28 leaves a gap between them.
    kit::Piece(d.Root, "MoonRing", Mesh::Torus(44.0f, 1.6f, 48), d.Mood.Paints.Clear(Color(1.0f, 0.8f, 0.95f), 0.6f, 0.6f),
               Vector3(-70, 95, SceneryEnd + 260.0f), Vector3(70, 0, 20));
}

} // namespace

// Works from one seeded dice shared through Dream, so the order of the calls below is part of the
// layout: a new roll in an early step alters each later one.
void BuildFantasyScenery(Entity& variant, const SceneryMood& mood) {
    Dice  roll(0x5eed04);
    Dream dream{variant, mood, roll};
    CloudSeaOf(dream);
    for (float z = SceneryStart; z < SceneryEnd + 60.0f; z += roll.Range(10.0f, 18.0f))
        for (float side : {-1.0f, 1.0f}) {
            // Rolled first because the position needs it. Adding the radius to the distance keeps
            // the island's near edge 1 to 30 outside the corridor at any size.
            const float radius = roll.Range(4.0f, 10.0f);
            Island(dream, Vector3(side * (SceneryCorridor + radius + roll.Range(1.0f, 30.0f)), roll.Range(-12.0f, 10.0f), z), radius);
        }
    // Loose stones floating on alternate sides, made from coarse spheres that are turned and
    // stretched unevenly so they do not look alike.
    for (int i = 0; i < 26; ++i) {
        const float side = i % 2 ? 1.0f : -1.0f;
        kit::Piece(variant, "Pebble", Mesh::Sphere(1.0f, 6), dream.Paint(Color(0.72f, 0.64f, 0.82f)),
                   Vector3(side * roll.Range(SceneryCorridor + 2.0f, 60.0f), roll.Range(4.0f, 30.0f), roll.Range(-20.0f, SceneryEnd)),
                   Vector3(roll.Range(0, 90), roll.Range(0, 90), 0), Vector3(roll.Range(0.8f, 2.5f), roll.Range(0.6f, 1.6f), roll.Range(0.8f, 2.0f)));
    }
    Spires(dream);
    Rainbow(dream);
}

} // namespace content::levels
