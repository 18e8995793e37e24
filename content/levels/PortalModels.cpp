/*
 * Builds the portal gates, one style for each level mode, from simple meshes under a root entity.
 * Each gate function adds the fixed parts, calls Opening for the swirl, and returns a separate
 * "Spinner" group holding the parts that are meant to turn. BuildInto selects the gate and records
 * root and spinner in a PortalModel. It is reached in two ways: through the prefabs registered
 * during static initialisation, and through BuildPortalModel, which also returns the model to the
 * caller. The gates face negative z, so details in front have a negative z offset.
 */
#include "content/levels/PortalModels.hpp"

#include <cmath>

#include "content/levels/SceneryKit.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Mathf.hpp"

namespace content::levels {

namespace {

using kit::Color;
using kit::Entity;
using kit::Mesh;
using kit::Piece;
using kit::Vector3;

constexpr Vector3 Upright(90.0f, 0.0f, 0.0f); // a ring or disc standing in the xy plane

// The swirl every gate holds: a glowing see-through disc with a brighter eye.
void Opening(Entity& gate, kit::Paints& paint, Color outer, Color inner) {
    Piece(gate, "Veil", Mesh::Cylinder(PortalRadius, 0.05f, 32), paint.Clear(outer, 0.75f, 0.55f), Vector3(0, PortalCenter, 0), Upright);
    // The eye is shifted by 0.03 so that its front, at -0.06, lies before the veil's at -0.025. On
    // the same plane it would be hidden inside the veil's disc.
    Piece(gate, "Eye", Mesh::Cylinder(PortalRadius * 0.45f, 0.06f, 24), paint.Clear(inner, 0.85f, 1.1f), Vector3(0, PortalCenter, -0.03f), Upright);
}

Entity& DefaultGate(Entity& gate, kit::Paints& paint) {
    const Color sky(0.25f, 0.7f, 1.0f);
    Piece(gate, "Base", Mesh::Box(Vector3(3.8f, 0.3f, 1.0f)), paint.Matte(Color(0.25f, 0.27f, 0.32f)), Vector3(0, 0.15f, 0));
    Piece(gate, "Ring", Mesh::Torus(PortalRadius + 0.15f, 0.2f, 32), paint.Matte(Color(0.85f, 0.88f, 0.92f)), Vector3(0, PortalCenter, 0), Upright);
    // The thin glowing ring has the same radius as the thick one but sits further forward. Its
    // front is at -0.24 and the thick ring's at -0.2, so 0.04 of it shows.
    Piece(gate, "Glow", Mesh::Torus(PortalRadius + 0.15f, 0.08f, 32), paint.Glowing(sky, 1.6f), Vector3(0, PortalCenter, -0.16f), Upright);
    for (float side : {-1.0f, 1.0f}) {
        Piece(gate, "Pillar", Mesh::Box(Vector3(0.35f, 3.6f, 0.5f)), paint.Matte(Color(0.85f, 0.88f, 0.92f)), Vector3(side * 1.95f, 1.8f, 0));
        Piece(gate, "Strip", Mesh::Box(Vector3(0.1f, 3.0f, 0.05f)), paint.Glowing(sky, 1.4f), Vector3(side * 1.95f, 1.8f, -0.27f));
    }
    Opening(gate, paint, sky, Color(0.9f, 0.97f, 1.0f));
    // The group's origin is the centre of the opening, and its children are placed relative to
    // that. A turn about its own z axis therefore keeps the sparks on their circle.
    Entity& spin = kit::Group(gate, "Spinner", Vector3(0, PortalCenter, -0.1f));
    for (int i = 0; i < 8; ++i) {
        const float a = 45.0f * i * engine::Mathf::Deg2Rad;
        // The angle less 90 degrees points the long y side of each spark outwards: the first, at
        // (1.05, 0), is turned by -90 and lies along x.
        Piece(spin, "Spark", Mesh::Box(Vector3(0.16f, 0.4f, 0.05f)), paint.Glowing(Color(1, 1, 1), 1.4f),
              Vector3(std::cos(a) * 1.05f, std::sin(a) * 1.05f, 0), Vector3(0, 0, 45.0f * i - 90.0f));
    }
    return spin;
}

Entity& FutureGate(Entity& gate, kit::Paints& paint) {
    const Color neon(1.0f, 0.2f, 0.85f), cyan(0.2f, 1.0f, 1.0f);
    // With six segments the torus becomes a hexagon. Its corners are 60 degrees apart, so the turn
    // of 30 puts flats where corners were. The neon ring has to use the same turn to stay on the
    // frame.
    Piece(gate, "Frame", Mesh::Torus(PortalRadius + 0.25f, 0.18f, 6), paint.Matte(Color(0.1f, 0.1f, 0.2f)), Vector3(0, PortalCenter, 0),
          Vector3(90, 0, 30));
    Piece(gate, "Neon", Mesh::Torus(PortalRadius + 0.25f, 0.08f, 6), paint.Glowing(neon, 2.0f), Vector3(0, PortalCenter, -0.15f), Vector3(90, 0, 30));
    Piece(gate, "Pad", Mesh::Cylinder(1.2f, 0.15f, 6), paint.Glowing(cyan, 0.8f), Vector3(0, 0.08f, 0));
    Opening(gate, paint, Color(0.55f, 0.15f, 0.95f), cyan);
    Entity& spin = kit::Group(gate, "Spinner", Vector3(0, PortalCenter, -0.12f));
    // Two three-sided rings, one turned by 60 degrees against the other, overlap as a six-pointed
    // star.
    Piece(spin, "Inner", Mesh::Torus(1.0f, 0.06f, 3), paint.Glowing(cyan, 2.0f), Vector3::zero, Upright);
    Piece(spin, "Inner2", Mesh::Torus(1.0f, 0.06f, 3), paint.Glowing(neon, 2.0f), Vector3::zero, Vector3(90, 0, 60));
    return spin;
}

Entity& PastGate(Entity& gate, kit::Paints& paint) {
    const auto& stone = paint.Matte(Color(0.68f, 0.62f, 0.52f));
    const auto& dark  = paint.Matte(Color(0.5f, 0.45f, 0.38f));
    for (float side : {-1.0f, 1.0f}) {
        Piece(gate, "Pillar", Mesh::Box(Vector3(0.7f, 2.2f, 0.8f)), stone, Vector3(side * 1.95f, 1.1f, 0));
        Piece(gate, "Torch", Mesh::Cylinder(0.07f, 0.6f, 6), paint.Matte(Color(0.35f, 0.22f, 0.1f)), Vector3(side * 1.95f, 2.5f, -0.45f));
        // The flame's centre is 0.1 above the torch, which ends at 2.5 + 0.3 = 2.8, so the ball
        // encloses the tip and no gap shows.
        Piece(gate, "Fire", Mesh::Sphere(0.17f, 10), paint.Glowing(Color(1.0f, 0.55f, 0.1f), 2.2f), Vector3(side * 1.95f, 2.9f, -0.45f));
    }
    // Voussoirs around the arch's upper half.
    for (int i = 0; i <= 6; ++i) {
        // Seven stones at steps of 30 degrees follow half an ellipse that starts where the pillars
        // end, at x = 1.95 and y = 2.2. The middle one, i = 3, is the dark keystone at (0, 3.8)
        // and is not rotated; the outermost two are turned by 90 degrees. If the pillars change,
        // these numbers must change with them.
        const float a = engine::Mathf::PI * static_cast<float>(i) / 6.0f;
        Piece(gate, "Voussoir", Mesh::Box(Vector3(0.75f, 0.55f, 0.8f)), i == 3 ? dark : stone,
              Vector3(std::cos(a) * 1.95f, 2.2f + std::sin(a) * 1.6f, 0), Vector3(0, 0, a * engine::Mathf::Rad2Deg - 90.0f));
    }
    // The banner hangs at z = -0.45 because the stones' front is at -0.4; nearer to the middle it
    // would vanish into the arch.
    Piece(gate, "Banner", Mesh::Box(Vector3(0.9f, 1.1f, 0.05f)), paint.Matte(Color(0.8f, 0.12f, 0.12f)), Vector3(0, 3.1f, -0.45f));
    Piece(gate, "Step", Mesh::Box(Vector3(4.6f, 0.25f, 1.2f)), dark, Vector3(0, 0.12f, 0));
    Opening(gate, paint, Color(1.0f, 0.45f, 0.1f), Color(1.0f, 0.9f, 0.45f));
    Entity& spin = kit::Group(gate, "Spinner", Vector3(0, PortalCenter, -0.1f));
    for (int i = 0; i < 6; ++i) {
        const float a = 60.0f * i * engine::Mathf::Deg2Rad;
        Piece(spin, "Ember", Mesh::Sphere(0.13f, 8), paint.Glowing(Color(1.0f, 0.75f, 0.2f), 2.0f), Vector3(std::cos(a) * 1.1f, std::sin(a) * 1.1f, 0));
    }
    return spin;
}

Entity& FantasyGate(Entity& gate, kit::Paints& paint) {
    const Color mint(0.45f, 1.0f, 0.8f), pink(1.0f, 0.55f, 0.9f), lilac(0.72f, 0.58f, 1.0f);
    Piece(gate, "Vine", Mesh::Torus(PortalRadius + 0.12f, 0.14f, 28), paint.Matte(Color(0.45f, 0.8f, 0.5f)), Vector3(0, PortalCenter, 0), Upright);
    for (int i = 0; i < 10; ++i) {
        const float a = 36.0f * i * engine::Mathf::Deg2Rad;
        const Vector3 at(std::cos(a) * (PortalRadius + 0.2f), PortalCenter + std::sin(a) * (PortalRadius + 0.2f), -0.05f);
        // Even places hold crystals and odd ones blossoms, five of each. Among the crystals, i =
        // 0, 4 and 8 are lilac and 2 and 6 are mint.
        if (i % 2 == 0)
            Piece(gate, "Crystal", Mesh::Box(Vector3(0.3f, 0.8f, 0.3f)), paint.Glowing(i % 4 == 0 ? lilac : mint, 1.0f), at,
                  Vector3(0, 0, 36.0f * i - 90.0f));
        else
            Piece(gate, "Blossom", Mesh::Sphere(0.22f, 10), paint.Glowing(pink, 0.6f), at, Vector3::zero, Vector3(1, 1, 0.5f));
    }
    // A flattened sphere half sunk in the ground: its centre is at 0.1 and its half height 0.5, so
    // it shows up to 0.6.
    Piece(gate, "Rock", Mesh::Sphere(1.0f, 10), paint.Matte(Color(0.75f, 0.7f, 0.88f)), Vector3(0, 0.1f, 0), Vector3::zero, Vector3(1.8f, 0.5f, 1.0f));
    Opening(gate, paint, pink, mint);
    Entity& spin = kit::Group(gate, "Spinner", Vector3(0, PortalCenter, -0.12f));
    for (int i = 0; i < 5; ++i) {
        const float a = 72.0f * i * engine::Mathf::Deg2Rad;
        // Each mote has the same turn of 45 degrees, so the small squares stand on a corner as
        // diamonds wherever they are on the circle.
        Piece(spin, "Mote", Mesh::Box(Vector3(0.14f, 0.14f, 0.05f)), paint.Glowing(Color(1.0f, 1.0f, 0.8f), 2.0f),
              Vector3(std::cos(a) * 0.85f, std::sin(a) * 0.85f, 0), Vector3(0, 0, 45));
    }
    return spin;
}

// The model's pointers refer to entities of the world and own nothing, so they are valid only
// while those entities exist. A mode outside the four sets Root but leaves Spinner as it was.
void BuildInto(Entity& root, LevelModes mode, PortalModel& model) {
    kit::Paints paint;
    model.Root = &root;
    switch (mode) {
        case LevelModes::Default: model.Spinner = &DefaultGate(root, paint); break;
        case LevelModes::Future: model.Spinner = &FutureGate(root, paint); break;
        case LevelModes::Past: model.Spinner = &PastGate(root, paint); break;
        case LevelModes::Fantasy: model.Spinner = &FantasyGate(root, paint); break;
    }
}

// The constant exists so that its initialiser runs at program start and registers one prefab for
// each mode.
const bool Registered = [] {
    for (LevelModes mode : AllLevelModes) {
        // The lambda copies the mode, because it can run long after the loop variable is gone.
        engine::Resources::RegisterPrefab(engine::Prefab{PortalModelPath(mode), std::string(LevelModesName(mode)) + "Portal", {},
                                                         engine::Quaternion::identity, {1, 1, 1}, [mode](Entity& root) {
                                                             // The prefab route has nobody to give the model to,
                                                             // so it is dropped; the pieces stay, as they belong
                                                             // to the root.
                                                             PortalModel model;
                                                             BuildInto(root, mode, model);
                                                         }});
    }
    return true;
}();

} // namespace

// The root gets the same name as in the prefab route. Use this function where the spinner is
// needed, since it hands out the pointer directly.
PortalModel BuildPortalModel(engine::World& world, LevelModes mode, engine::Transform* parent) {
    Entity&     root = world.CreateEntity(std::string(LevelModesName(mode)) + "Portal", parent);
    PortalModel model;
    BuildInto(root, mode, model);
    return model;
}

std::string PortalModelPath(LevelModes mode) { return "Prefabs/Levels/Portals/" + std::string(LevelModesName(mode)); }

} // namespace content::levels
