/*
 * Builds a platform block whose walking surface is at y = 0 of its root, so the body extends into
 * negative y and trims on top have positive y. BuildPlatformBlock gathers the root, the size, the
 * paints and the sky's lighting in a Slab and passes it to the function for the mode. That
 * function calls Body for the drawn block and its box collider, then adds trims placed from the
 * size. Repeated trims come from loops over the width, depth or length, so their number follows
 * the size.
 */
#include "content/levels/PlatformLook.hpp"

#include "content/levels/SceneryKit.hpp"
#include "content/levels/SkyLooks.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/World.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/physics/BoxCollider.hpp"

namespace content::levels {

namespace {

using kit::Color;
using kit::Entity;
using kit::Mesh;
using kit::Piece;
using kit::Vector3;

// Working state for one build. Root is a reference, so a Slab must not outlive the call that made
// it. The initialiser in BuildPlatformBlock lists the values by position and depends on the order
// of these fields.
struct Slab {
    Entity&     Root;
    Vector3     Size;
    kit::Paints Paint;
    float       Dusk;
    bool        Lit;

    // Colours that should follow the sky's dusk go through here; most glowing trims take their
    // colour directly and so keep it in each sky.
    Color Surface(Color c) const { return kit::Dusky(c, Dusk); }
};

// The solid part: the whole block collides; `shown` of its depth is drawn (an island shows a thin
// crust over its rock, the others the whole block).
void Body(Slab& s, Color color, float shown = -1.0f) {
    // Zero or a negative value selects the full depth, so the default argument draws the whole
    // block.
    const float depth = shown > 0.0f ? shown : s.Size.y;
    engine::MeshRenderer& body = kit::Block(s.Root, "Slab", Vector3(s.Size.x, depth, s.Size.z), s.Paint.Matte(s.Surface(color)),
                                            Vector3(0, -depth * 0.5f, 0));
    // The collider keeps the full size even if less is drawn, and its centre is relative to the
    // drawn body. With a depth of 4 and 1.4 shown, the body's centre is at -0.7 and the offset is
    // -1.3, so the collider is centred at -2 and spans 0 to -4.
    body.entity().AddComponent<engine::BoxCollider>(s.Size, Vector3(0, (depth - s.Size.y) * 0.5f, 0));
}

// A rooftop: tar membrane, low parapets along the sides, a yellow edge line, vents; windows below.
void DefaultPlatform(Slab& s) {
    const Vector3 z = s.Size;
    Body(s, Color(0.74f, 0.72f, 0.68f));
    // The membrane's top is at 0.04, just above the block's own face. If both were at the same
    // height, the two surfaces would flicker.
    Piece(s.Root, "Roof", Mesh::Box(Vector3(z.x - 0.4f, 0.06f, z.z - 0.4f)), s.Paint.Matte(s.Surface(Color(0.42f, 0.44f, 0.48f))), Vector3(0, 0.01f, 0));
    for (float side : {-1.0f, 1.0f}) {
        Piece(s.Root, "Parapet", Mesh::Box(Vector3(0.3f, 0.5f, z.z)), s.Paint.Matte(s.Surface(Color(0.86f, 0.84f, 0.8f))),
              Vector3(side * (z.x * 0.5f - 0.15f), 0.25f, 0));
        Piece(s.Root, "EdgeLine", Mesh::Box(Vector3(0.18f, 0.07f, z.z - 0.6f)), s.Paint.Glowing(Color(1.0f, 0.82f, 0.1f), 0.25f),
              Vector3(side * (z.x * 0.5f - 0.55f), 0.02f, 0));
        // Rows start 1.6 below the top and repeat every 2.6. The limit keeps a window's lower edge
        // at least 0.2 above the bottom: a depth of 6 gives rows at -1.6 and -4.2, and a depth
        // below 2.4 gives none.
        for (float y = -1.6f; y > -z.y + 0.8f; y -= 2.6f)
            Piece(s.Root, "Windows", Mesh::Box(Vector3(0.08f, 1.2f, z.z * 0.8f)),
                  s.Lit ? s.Paint.Glowing(Color(1.0f, 0.84f, 0.52f), 1.0f) : s.Paint.Glowing(s.Surface(Color(0.42f, 0.66f, 0.9f)), 0.15f),
                  Vector3(side * (z.x * 0.5f + 0.04f), y, 0));
    }
    for (float end : {-1.0f, 1.0f})
        for (float y = -1.6f; y > -z.y + 0.8f; y -= 2.6f)
            Piece(s.Root, "Windows", Mesh::Box(Vector3(z.x * 0.8f, 1.2f, 0.08f)),
                  s.Lit ? s.Paint.Glowing(Color(1.0f, 0.84f, 0.52f), 1.0f) : s.Paint.Glowing(s.Surface(Color(0.42f, 0.66f, 0.9f)), 0.15f),
                  Vector3(0, y, end * (z.z * 0.5f + 0.04f)));
    // Narrow roofs get no vent, as it would reach into the clear path. At width 6 its inner face
    // is at 3 - 0.75 - 0.4 = 1.85, just outside the middle 60 %, which ends at 1.8; at width 5 it
    // would be at 1.35, inside the limit of 1.5.
    if (z.x >= 6.0f) {
        Piece(s.Root, "Vent", Mesh::Box(Vector3(0.8f, 0.6f, 0.9f)), s.Paint.Matte(s.Surface(Color(0.6f, 0.62f, 0.64f))),
              Vector3(z.x * 0.5f - 0.75f, 0.3f, z.z * 0.5f - 1.2f));
        Piece(s.Root, "Pipe", Mesh::Cylinder(0.15f, 1.2f, 8), s.Paint.Matte(s.Surface(Color(0.6f, 0.62f, 0.64f))),
              Vector3(-z.x * 0.5f + 0.6f, 0.6f, -z.z * 0.5f + 1.0f));
    }
}

// Dark alloy floating on thrusters, glowing rails on its edges and lines across.
void FuturePlatform(Slab& s) {
    const Vector3 z = s.Size;
    Body(s, Color(0.24f, 0.26f, 0.4f));
    Piece(s.Root, "Deck", Mesh::Box(Vector3(z.x - 0.3f, 0.05f, z.z - 0.3f)), s.Paint.Matte(Color(0.2f, 0.21f, 0.34f)), Vector3(0, 0.01f, 0));
    for (float end : {-1.0f, 1.0f}) {
        Piece(s.Root, "EndRail", Mesh::Box(Vector3(z.x, 0.12f, 0.14f)), s.Paint.Glowing(Color(0.2f, 1.0f, 1.0f), 1.6f),
              Vector3(0, 0.06f, end * (z.z * 0.5f - 0.07f)));
        // A width of 6 gives strips at -2.2, -0.6 and 1.0. Each is 0.8 shorter than the block is
        // deep, which leaves 0.4 free above and below, so the depth has to be more than 0.8.
        for (float x = -z.x * 0.5f + 0.8f; x < z.x * 0.5f - 0.5f; x += 1.6f)
            Piece(s.Root, "Panel", Mesh::Box(Vector3(0.08f, z.y - 0.8f, 0.06f)), s.Paint.Glowing(Color(0.45f, 0.35f, 1.0f), 0.9f),
                  Vector3(x, -z.y * 0.5f, end * (z.z * 0.5f + 0.03f)));
    }
    for (float side : {-1.0f, 1.0f}) {
        Piece(s.Root, "Rail", Mesh::Box(Vector3(0.14f, 0.12f, z.z)), s.Paint.Glowing(Color(0.2f, 1.0f, 1.0f), 1.6f),
              Vector3(side * (z.x * 0.5f - 0.1f), 0.06f, 0));
        Piece(s.Root, "Underglow", Mesh::Box(Vector3(0.1f, 0.1f, z.z * 0.9f)), s.Paint.Glowing(Color(1.0f, 0.25f, 0.85f), 1.6f),
              Vector3(side * (z.x * 0.5f - 0.3f), -z.y + 0.05f, 0));
    }
    // The first line lies 1.5 from the end and the rest follow every 3: a length of 12 gives -4.5,
    // -1.5, 1.5 and 4.5. They are centred at 0.04 so that they rise above the deck, whose top is
    // at 0.035.
    for (float zz = -z.z * 0.5f + 1.5f; zz < z.z * 0.5f - 0.5f; zz += 3.0f)
        Piece(s.Root, "Line", Mesh::Box(Vector3(z.x - 1.0f, 0.03f, 0.08f)), s.Paint.Glowing(Color(0.45f, 0.35f, 1.0f), 1.0f), Vector3(0, 0.04f, zz));
    for (float zz : {-z.z * 0.3f, z.z * 0.3f})
        Piece(s.Root, "Thruster", Mesh::Cone(0.6f, 0.9f, 12), s.Paint.Glowing(Color(0.3f, 0.8f, 1.0f), 1.2f), Vector3(0, -z.y - 0.35f, zz),
              Vector3(180, 0, 0));
}

// Stone with a plank deck and corner posts flying pennants.
void PastPlatform(Slab& s) {
    const Vector3 z = s.Size;
    Body(s, Color(0.7f, 0.64f, 0.54f));
    const Color planks[] = {Color(0.55f, 0.36f, 0.2f), Color(0.48f, 0.31f, 0.17f)};
    int         i        = 0;
    // Planks of 0.64 at steps of 0.7 leave gaps of 0.06, and i alternates the two browns. The test
    // is on the plank's centre, so the last one can stand out a little: a length of 7 fits ten
    // exactly, while at 7.5 an eleventh is centred at 3.6 and ends at 3.92.
    for (float zz = -z.z * 0.5f + 0.35f; zz < z.z * 0.5f; zz += 0.7f, ++i)
        Piece(s.Root, "Plank", Mesh::Box(Vector3(z.x - 0.6f, 0.08f, 0.64f)), s.Paint.Matte(s.Surface(planks[i % 2])), Vector3(0, 0.02f, zz));
    // Each band is 0.08 larger than the block in both directions, so it stands out by 0.04 on each
    // face instead of being hidden inside.
    for (float y = -0.6f; y > -z.y; y -= 1.2f)
        Piece(s.Root, "Course", Mesh::Box(Vector3(z.x + 0.08f, 0.1f, z.z + 0.08f)), s.Paint.Matte(s.Surface(Color(0.58f, 0.52f, 0.44f))),
              Vector3(0, y, 0));
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) {
            const Vector3 corner(sx * (z.x * 0.5f - 0.25f), 0, sz * (z.z * 0.5f - 0.25f));
            Piece(s.Root, "Post", Mesh::Box(Vector3(0.3f, 1.8f, 0.3f)), s.Paint.Matte(s.Surface(Color(0.42f, 0.26f, 0.13f))), corner + Vector3(0, 0.9f, 0));
            // The factor -sz shifts the pennant from its post towards the middle of the platform,
            // so it does not hang over the end. The colour depends on the side: red at negative x,
            // yellow at positive x.
            Piece(s.Root, "Pennant", Mesh::Box(Vector3(0.05f, 0.5f, 0.7f)), s.Paint.Matte(s.Surface(sx < 0 ? Color(0.85f, 0.15f, 0.12f) : Color(0.95f, 0.75f, 0.15f))),
                  corner + Vector3(0, 1.5f, 0.4f * -sz));
        }
}

// A floating island: a grass top, an earthy rim, a rock cone hanging under it, flowers and a crystal.
void FantasyPlatform(Slab& s) {
    const Vector3 z = s.Size;
    // Only a crust of 1.4 is drawn, while the collider still has the full depth.
    Body(s, Color(0.8f, 0.62f, 0.6f), 1.4f);
    Piece(s.Root, "Grass", Mesh::Box(Vector3(z.x + 0.2f, 0.3f, z.z + 0.2f)), s.Paint.Matte(s.Surface(Color(0.5f, 0.88f, 0.6f))), Vector3(0, -0.13f, 0));
    for (float end : {-1.0f, 1.0f})
        for (float x = -z.x * 0.5f + 0.5f; x < z.x * 0.5f; x += 1.1f)
            Piece(s.Root, "Tuft", Mesh::Sphere(0.3f, 8), s.Paint.Matte(s.Surface(Color(0.45f, 0.82f, 0.56f))),
                  Vector3(x, -0.3f, end * (z.z * 0.5f + 0.05f)), Vector3::zero, Vector3(1.3f, 0.9f, 0.8f));
    // The cone is turned upside down and scaled to 1.1 times the depth. Its centre is half that
    // height below the crust, so its wide end meets the crust at -1.4. At a depth of 4 it is 4.4
    // high and reaches -5.8, further down than the collider.
    Piece(s.Root, "Root", Mesh::Cone(1.0f, 1.0f, 7), s.Paint.Matte(s.Surface(Color(0.66f, 0.56f, 0.76f))), Vector3(0, -1.4f - z.y * 0.55f, 0),
          Vector3(180, 0, 0), Vector3(z.x * 0.6f, z.y * 1.1f, z.z * 0.6f));
    // The seed comes from the length alone, so rebuilding a platform gives the same flowers. A
    // length of 12 gives 1207.
    kit::Dice roll(static_cast<std::uint32_t>(z.z * 100.0f) + 7u);
    const Color petals[] = {Color(1.0f, 0.6f, 0.85f), Color(1.0f, 0.92f, 0.45f), Color(0.75f, 0.6f, 1.0f)};
    for (int k = 0; k < 10; ++k) {
        const float side = k % 2 ? 1.0f : -1.0f;
        // Flowers keep to the outer strips, between 42 % and 50 % of the width from the centre
        // line, which leaves the walking path free.
        Piece(s.Root, "Flower", Mesh::Sphere(0.12f, 8), s.Paint.Glowing(petals[k % 3], 0.3f),
              Vector3(side * roll.Range(z.x * 0.42f, z.x * 0.5f), 0.1f, roll.Range(-z.z * 0.45f, z.z * 0.45f)));
    }
    Piece(s.Root, "Crystal", Mesh::Box(Vector3(0.4f, 1.3f, 0.4f)), s.Paint.Glowing(Color(0.6f, 0.9f, 1.0f), 0.7f),
          Vector3(z.x * 0.5f - 0.3f, 0.55f, z.z * 0.5f - 0.4f), Vector3(10, 45, 12));
}

} // namespace

engine::Entity& BuildPlatformBlock(engine::World& world, LevelModes mode, engine::Vector3 size, engine::Transform* parent,
                                   LevelGame::Configs::SkyBoxes sky) {
    Entity&        root = world.CreateEntity(std::string(LevelModesName(mode)) + "Platform", parent);
    const SkyLook& look = SkyLookOf(sky);
    Slab           slab{root, size, kit::Paints{}, look.Dusk, look.LitWindows};
    // A mode outside these four gets the bare root, without a body or a collider.
    switch (mode) {
        case LevelModes::Default: DefaultPlatform(slab); break;
        case LevelModes::Future: FuturePlatform(slab); break;
        case LevelModes::Past: PastPlatform(slab); break;
        case LevelModes::Fantasy: FantasyPlatform(slab); break;
    }
    return root;
}

} // namespace content::levels
