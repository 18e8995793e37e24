/*
 * Builds billboards, blinking lights, graffiti and spinners, each in a style for four worlds.
 * BuildDecoration creates the root, wraps it in a Maker with paints and the sky's dusk value, and
 * lets Pick choose the builder from a table. The builder hangs its pieces under the root and
 * returns the one part that is to be lit, blinked, shown or turned; whatever must stay unaffected
 * belongs on the root instead. Fronts face -z, so a smaller z means nearer to the viewer.
 */
#include "content/levels/SceneryDecorations.hpp"

#include "content/levels/SceneryKit.hpp"
#include "content/levels/SkyLooks.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/World.hpp"
#include "engine/render/MeshRenderer.hpp"

namespace content::levels {

namespace {

using kit::Color;
using kit::Entity;
using kit::Mesh;
using kit::Paints;
using kit::Piece;
using kit::Vector3;

// A disc facing -z (a cylinder turned onto its side).
constexpr Vector3 FacingCamera(90.0f, 0.0f, 0.0f);

// The context passed to a builder. Root is a reference, so a Maker must not outlive the entity;
// BuildDecoration keeps it for a single call. Builders apply Dusk through kit::Dusky to painted
// surfaces, while glowing pieces keep their colours.
struct Maker {
    Entity& Root;
    Paints  Paint;
    float   Dusk;
};

// ---- billboards: a framed picture; the picture face is what the billboard lights up

Entity& BillboardDefault(Maker& m) {
    Piece(m.Root, "LegL", Mesh::Box(Vector3(0.25f, 3.0f, 0.25f)), m.Paint.Matte(Color(0.3f, 0.3f, 0.33f)), Vector3(-2.0f, 1.5f, 0.2f));
    Piece(m.Root, "LegR", Mesh::Box(Vector3(0.25f, 3.0f, 0.25f)), m.Paint.Matte(Color(0.3f, 0.3f, 0.33f)), Vector3(2.0f, 1.5f, 0.2f));
    // The frame is 0.4 larger than the picture in both directions, which leaves a border of 0.2
    // all round. Its front lies at z 0.05, just behind the picture's back at 0.03, so the two do
    // not flicker against each other.
    Piece(m.Root, "Frame", Mesh::Box(Vector3(6.4f, 3.4f, 0.3f)), m.Paint.Matte(Color(0.95f, 0.95f, 0.95f)), Vector3(0, 4.6f, 0.2f));
    Entity& face = kit::Group(m.Root, "Picture", Vector3(0, 4.6f, 0.0f));
    Piece(face, "Back", Mesh::Box(Vector3(6.0f, 3.0f, 0.06f)), m.Paint.Glowing(Color(0.12f, 0.62f, 0.95f), 0.35f), Vector3::zero);
    // Centred at z -0.05 and 0.04 thick, the sun and the bands rest on the front of the back plate
    // at -0.03.
    Piece(face, "Sun", Mesh::Cylinder(0.9f, 0.04f, 20), m.Paint.Glowing(Color(1.0f, 0.85f, 0.2f), 0.6f), Vector3(-1.6f, 0.3f, -0.05f), FacingCamera);
    Piece(face, "Band", Mesh::Box(Vector3(3.0f, 0.5f, 0.04f)), m.Paint.Glowing(Color(1.0f, 1.0f, 1.0f), 0.5f), Vector3(1.1f, 0.5f, -0.05f));
    Piece(face, "Band2", Mesh::Box(Vector3(2.2f, 0.35f, 0.04f)), m.Paint.Glowing(Color(1.0f, 0.3f, 0.45f), 0.5f), Vector3(0.7f, -0.3f, -0.05f));
    // The lamp hangs on the root, so lighting up the picture leaves it alone.
    Piece(m.Root, "Lamp", Mesh::Box(Vector3(5.6f, 0.12f, 0.4f)), m.Paint.Glowing(Color(1.0f, 0.95f, 0.8f), 0.8f), Vector3(0, 6.4f, -0.2f));
    return face;
}

Entity& BillboardFuture(Maker& m) {
    Piece(m.Root, "Pole", Mesh::Cylinder(0.15f, 3.4f, 8), m.Paint.Matte(Color(0.12f, 0.12f, 0.2f)), Vector3(0, 1.7f, 0.2f));
    Piece(m.Root, "Emitter", Mesh::Torus(0.5f, 0.08f, 16), m.Paint.Glowing(Color(0.2f, 0.95f, 1.0f), 1.4f), Vector3(0, 3.3f, 0.2f));
    Entity& face = kit::Group(m.Root, "Picture", Vector3(0, 5.2f, 0.0f));
    Piece(face, "Glass", Mesh::Box(Vector3(6.2f, 3.2f, 0.05f)), m.Paint.Clear(Color(0.9f, 0.2f, 0.85f), 0.55f, 0.9f), Vector3::zero);
    // Each line is 0.9 shorter than the last and its centre moves 0.45 to the right, so the right
    // ends stay aligned at x 1.9. The first runs from -2.9 to 1.9, the last from -0.2 to 1.9.
    // Changing one step without the other breaks the alignment.
    for (int i = 0; i < 4; ++i)
        Piece(face, "Line", Mesh::Box(Vector3(4.8f - i * 0.9f, 0.14f, 0.04f)), m.Paint.Glowing(Color(0.3f, 1.0f, 1.0f), 1.5f),
              Vector3(-0.5f + i * 0.45f, 0.9f - i * 0.55f, -0.06f));
    // The glass ends at 1.6 above and below its centre; an edge 0.08 high placed at 1.64 sits
    // exactly against it.
    Piece(face, "Edge", Mesh::Box(Vector3(6.4f, 0.08f, 0.06f)), m.Paint.Glowing(Color(0.3f, 1.0f, 1.0f), 1.5f), Vector3(0, 1.64f, 0));
    Piece(face, "Edge2", Mesh::Box(Vector3(6.4f, 0.08f, 0.06f)), m.Paint.Glowing(Color(0.3f, 1.0f, 1.0f), 1.5f), Vector3(0, -1.64f, 0));
    return face;
}

Entity& BillboardPast(Maker& m) {
    const auto& wood = m.Paint.Matte(kit::Dusky(Color(0.45f, 0.28f, 0.14f), m.Dusk));
    Piece(m.Root, "Post", Mesh::Box(Vector3(0.3f, 5.2f, 0.3f)), wood, Vector3(-2.2f, 2.6f, 0));
    // The arm runs from x -2.3, inside the post, to 1.1, just past the right side of the sign at
    // 1.0.
    Piece(m.Root, "Arm", Mesh::Box(Vector3(3.4f, 0.25f, 0.25f)), wood, Vector3(-0.6f, 5.0f, 0));
    Entity& face = kit::Group(m.Root, "Picture", Vector3(-0.4f, 3.7f, 0.0f));
    Piece(face, "Board", Mesh::Box(Vector3(2.6f, 2.0f, 0.15f)), m.Paint.Matte(kit::Dusky(Color(0.85f, 0.15f, 0.12f), m.Dusk)), Vector3::zero);
    // The rim is 0.1 wider than the board on all sides but set back to z 0.06, so the board stands
    // out in front and the rim shows as a border.
    Piece(face, "Rim", Mesh::Box(Vector3(2.8f, 2.2f, 0.1f)), m.Paint.Matte(kit::Dusky(Color(0.95f, 0.75f, 0.2f), m.Dusk)), Vector3(0, 0, 0.06f));
    Piece(face, "Mug", Mesh::Cylinder(0.42f, 0.9f, 14), m.Paint.Glowing(Color(1.0f, 0.82f, 0.3f), 0.25f), Vector3(-0.15f, 0, -0.2f));
    // Flattened to 0.45 of its height and placed near the mug's top edge at 0.45, the sphere reads
    // as a cap of foam.
    Piece(face, "Foam", Mesh::Sphere(0.45f, 12), m.Paint.Matte(Color(1.0f, 0.98f, 0.92f)), Vector3(-0.15f, 0.5f, -0.2f), Vector3::zero,
          Vector3(1, 0.45f, 1));
    Piece(face, "Handle", Mesh::Torus(0.25f, 0.07f, 12), m.Paint.Glowing(Color(1.0f, 0.82f, 0.3f), 0.25f), Vector3(0.38f, 0, -0.2f), FacingCamera);
    // With the shift of 0.4 the chains hang at x -1.0 and 1.0. They span y 4.65 to 5.05,
    // overlapping the rim's top at 4.8 and the arm's underside at 4.875, so no gap shows at either
    // end.
    for (float x : {-1.4f, 0.6f})
        Piece(m.Root, "Chain", Mesh::Cylinder(0.03f, 0.4f, 4), m.Paint.Matte(Color(0.2f, 0.2f, 0.2f)), Vector3(x + 0.4f, 4.85f, 0));
    return face;
}

Entity& BillboardFantasy(Maker& m) {
    Piece(m.Root, "Stone", Mesh::Box(Vector3(1.2f, 1.0f, 1.0f)), m.Paint.Matte(kit::Dusky(Color(0.78f, 0.74f, 0.9f), m.Dusk)), Vector3(0, 0.5f, 0));
    Entity& face = kit::Group(m.Root, "Picture", Vector3(0, 3.8f, 0.0f));
    Piece(face, "Pane", Mesh::Box(Vector3(4.2f, 3.0f, 0.08f)), m.Paint.Clear(Color(0.55f, 1.0f, 0.85f), 0.6f, 0.8f), Vector3::zero);
    Piece(face, "Rune", Mesh::Torus(0.9f, 0.08f, 24), m.Paint.Glowing(Color(1.0f, 0.6f, 0.95f), 1.4f), Vector3(0, 0, -0.08f), FacingCamera);
    // A square turned 45 degrees appears as a diamond. It sits slightly in front of the rune ring
    // around it.
    Piece(face, "Star", Mesh::Box(Vector3(0.5f, 0.5f, 0.05f)), m.Paint.Glowing(Color(1.0f, 0.95f, 0.6f), 1.4f), Vector3(0, 0, -0.1f),
          Vector3(0, 0, 45));
    // The crystals stand outside the pane, whose half width is 2.1, and belong to the root, so
    // they are not part of the picture.
    for (float x : {-2.3f, 2.3f})
        Piece(m.Root, "Crystal", Mesh::Box(Vector3(0.4f, 1.4f, 0.4f)), m.Paint.Glowing(Color(0.75f, 0.6f, 1.0f), 0.6f), Vector3(x, 3.8f, 0),
              Vector3(0, 45, 10));
    return face;
}

// ---- blinking lights: the lamp is the part that goes out and comes back

Entity& BeaconDefault(Maker& m) {
    Piece(m.Root, "Pole", Mesh::Cylinder(0.06f, 1.6f, 6), m.Paint.Matte(Color(0.7f, 0.7f, 0.72f)), Vector3(0, 0.8f, 0));
    // Only the lamp is returned, so the pole stays visible while the light is out. Piece gives
    // back a component here, hence the call to entity().
    return Piece(m.Root, "Lamp", Mesh::Sphere(0.16f, 10), m.Paint.Glowing(Color(1.0f, 0.12f, 0.08f), 2.0f), Vector3(0, 1.7f, 0)).entity();
}

Entity& BeaconFuture(Maker& m) {
    Piece(m.Root, "Pylon", Mesh::Box(Vector3(0.16f, 1.8f, 0.16f)), m.Paint.Matte(Color(0.1f, 0.1f, 0.18f)), Vector3(0, 0.9f, 0));
    // The stripe sticks out 0.03 beyond the pylon's side and 0.01 at front and back, which keeps
    // its faces from coinciding with the pylon's.
    Piece(m.Root, "Stripe", Mesh::Box(Vector3(0.04f, 1.6f, 0.18f)), m.Paint.Glowing(Color(1.0f, 0.25f, 0.85f), 1.4f), Vector3(0.09f, 0.9f, 0));
    // Turned on two axes, the cube shows its corners instead of a flat face.
    return Piece(m.Root, "Lamp", Mesh::Box(Vector3(0.3f, 0.3f, 0.3f)), m.Paint.Glowing(Color(0.2f, 1.0f, 1.0f), 2.0f), Vector3(0, 1.95f, 0),
                 Vector3(45, 45, 0)).entity();
}

Entity& BeaconPast(Maker& m) {
    const auto& wood = m.Paint.Matte(kit::Dusky(Color(0.4f, 0.25f, 0.12f), m.Dusk));
    Piece(m.Root, "Post", Mesh::Box(Vector3(0.16f, 1.8f, 0.16f)), wood, Vector3(0, 0.9f, 0));
    // The cage is see-through and shares its centre with the flame, at y 2.0, so the flame shows
    // from inside. Cage and cap remain when the flame goes out.
    Piece(m.Root, "Cage", Mesh::Box(Vector3(0.34f, 0.42f, 0.34f)), m.Paint.Clear(Color(0.25f, 0.2f, 0.15f), 0.5f), Vector3(0, 2.0f, 0));
    Piece(m.Root, "Cap", Mesh::Cone(0.3f, 0.25f, 8), m.Paint.Matte(Color(0.2f, 0.18f, 0.16f)), Vector3(0, 2.33f, 0));
    return Piece(m.Root, "Flame", Mesh::Sphere(0.14f, 10), m.Paint.Glowing(Color(1.0f, 0.6f, 0.15f), 2.2f), Vector3(0, 2.0f, 0)).entity();
}

Entity& BeaconFantasy(Maker& m) {
    Piece(m.Root, "Crystal", Mesh::Cone(0.25f, 0.7f, 6), m.Paint.Glowing(Color(0.7f, 0.6f, 1.0f), 0.5f), Vector3(0, 0.35f, 0));
    // The crystal ends at y 0.7 and the orb is centred at 1.4, so it floats with nothing holding
    // it.
    return Piece(m.Root, "Orb", Mesh::Sphere(0.22f, 14), m.Paint.Glowing(Color(1.0f, 0.55f, 0.9f), 2.0f), Vector3(0, 1.4f, 0)).entity();
}

// ---- graffiti: a wall and its painting

Entity& GraffitiDefault(Maker& m) {
    // Being 0.4 deep and centred at z 0.2, the wall has its front at z 0. The painting group at
    // -0.02 then puts pieces 0.04 thick flush against it.
    kit::Block(m.Root, "Wall", Vector3(5.6f, 2.8f, 0.4f), m.Paint.Matte(kit::Dusky(Color(0.72f, 0.7f, 0.68f), m.Dusk)), Vector3(0, 1.4f, 0.2f));
    Entity& art = kit::Group(m.Root, "Painting", Vector3(0, 1.4f, -0.02f));
    const Color colors[] = {Color(1.0f, 0.2f, 0.6f), Color(0.1f, 0.85f, 0.95f), Color(1.0f, 0.85f, 0.1f), Color(0.4f, 0.95f, 0.3f)};
    // The bubbles stand at x -1.8, -0.6, 0.6 and 1.8, alternate between y -0.1 and 0.2, and shrink
    // from 0.55 to 0.4. The scale of 1.15 is on local z, which the quarter turn makes vertical, so
    // they are stretched upwards and not towards the viewer.
    for (int i = 0; i < 4; ++i)
        Piece(art, "Bubble", Mesh::Cylinder(0.55f - i * 0.05f, 0.04f, 16), m.Paint.Glowing(colors[i], 0.3f),
              Vector3(-1.8f + i * 1.2f, (i % 2) * 0.3f - 0.1f, 0), FacingCamera, Vector3(1.0f, 1.0f, 1.15f));
    Piece(art, "Swoosh", Mesh::Box(Vector3(4.6f, 0.22f, 0.04f)), m.Paint.Glowing(colors[1], 0.3f), Vector3(0, -0.8f, -0.03f), Vector3(0, 0, 6));
    Piece(art, "Swoosh2", Mesh::Box(Vector3(3.2f, 0.16f, 0.04f)), m.Paint.Glowing(colors[0], 0.3f), Vector3(0.4f, 0.85f, -0.03f), Vector3(0, 0, -8));
    return art;
}

Entity& GraffitiFuture(Maker& m) {
    kit::Block(m.Root, "Wall", Vector3(5.6f, 2.8f, 0.4f), m.Paint.Matte(Color(0.08f, 0.08f, 0.16f)), Vector3(0, 1.4f, 0.2f));
    Entity& art = kit::Group(m.Root, "Painting", Vector3(0, 1.4f, -0.02f));
    Piece(art, "Ring", Mesh::Torus(0.8f, 0.07f, 6), m.Paint.Glowing(Color(1.0f, 0.25f, 0.85f), 1.8f), Vector3(-1.4f, 0, 0), FacingCamera);
    // The bars are 2.2, 1.7 and 1.2 wide around the same centre, so they narrow from both ends as
    // they go down.
    for (int i = 0; i < 3; ++i)
        Piece(art, "Bar", Mesh::Box(Vector3(2.2f - i * 0.5f, 0.12f, 0.04f)), m.Paint.Glowing(Color(0.2f, 1.0f, 1.0f), 1.8f),
              Vector3(1.0f, 0.5f - i * 0.5f, 0));
    return art;
}

Entity& GraffitiPast(Maker& m) {
    kit::Block(m.Root, "Wall", Vector3(5.6f, 3.0f, 0.8f), m.Paint.Matte(kit::Dusky(Color(0.7f, 0.64f, 0.55f), m.Dusk)), Vector3(0, 1.5f, 0.4f));
    // The merlons rest on the wall's top at y 3.0. They are 0.7 wide and 1.2 apart, which leaves
    // gaps of 0.5, and the outer ones end at 2.75, within the wall's half width of 2.8.
    for (float x : {-2.4f, -1.2f, 0.0f, 1.2f, 2.4f})
        Piece(m.Root, "Merlon", Mesh::Box(Vector3(0.7f, 0.6f, 0.8f)), m.Paint.Matte(kit::Dusky(Color(0.66f, 0.6f, 0.52f), m.Dusk)),
              Vector3(x, 3.3f, 0.4f));
    Entity& art = kit::Group(m.Root, "Painting", Vector3(0, 1.5f, -0.02f));
    Piece(art, "Shield", Mesh::Box(Vector3(1.4f, 1.5f, 0.06f)), m.Paint.Matte(kit::Dusky(Color(0.15f, 0.3f, 0.75f), m.Dusk)), Vector3(0, 0.15f, 0));
    // A unit square on its corner is about 1.41 wide, almost the same as the shield's 1.4. Its
    // upper half disappears into the shield and its lower half forms the point, down to about y
    // -1.26.
    Piece(art, "Point", Mesh::Box(Vector3(1.0f, 1.0f, 0.06f)), m.Paint.Matte(kit::Dusky(Color(0.15f, 0.3f, 0.75f), m.Dusk)), Vector3(0, -0.55f, 0),
          Vector3(0, 0, 45));
    Piece(art, "Cross", Mesh::Box(Vector3(0.25f, 1.3f, 0.08f)), m.Paint.Matte(Color(1.0f, 0.8f, 0.2f)), Vector3(0, 0, -0.02f));
    Piece(art, "Cross2", Mesh::Box(Vector3(1.1f, 0.25f, 0.08f)), m.Paint.Matte(Color(1.0f, 0.8f, 0.2f)), Vector3(0, 0.2f, -0.02f));
    for (float x : {-1.8f, 1.8f})
        Piece(art, "Banner", Mesh::Box(Vector3(0.8f, 2.2f, 0.05f)), m.Paint.Matte(kit::Dusky(Color(0.8f, 0.12f, 0.12f), m.Dusk)), Vector3(x, 0.2f, 0));
    return art;
}

Entity& GraffitiFantasy(Maker& m) {
    // The rock is a stretched sphere instead of a wall block, so it is tagged as solid here for
    // the obstacle search.
    Piece(m.Root, "Rock", Mesh::Sphere(1.0f, 14), m.Paint.Matte(kit::Dusky(Color(0.72f, 0.7f, 0.86f), m.Dusk)), Vector3(0, 1.3f, 0.5f),
          Vector3::zero, Vector3(3.0f, 1.6f, 0.9f)).entity().SetTag(kit::SolidTag);
    // The rock bulges forward to about z -0.4, so the painting is placed further out than on the
    // flat walls.
    Entity& art = kit::Group(m.Root, "Painting", Vector3(0, 1.4f, -0.45f));
    Piece(art, "Circle", Mesh::Torus(0.9f, 0.06f, 24), m.Paint.Glowing(Color(0.5f, 1.0f, 0.85f), 1.6f), Vector3::zero, FacingCamera);
    Piece(art, "Inner", Mesh::Torus(0.5f, 0.05f, 3), m.Paint.Glowing(Color(1.0f, 0.6f, 0.95f), 1.6f), Vector3(0, 0, -0.02f), FacingCamera);
    return art;
}

// ---- spinners: the part turns about the world's forward axis

Entity& SpinnerDefault(Maker& m) {
    Piece(m.Root, "Mast", Mesh::Cylinder(0.2f, 7.0f, 8), m.Paint.Matte(Color(0.92f, 0.92f, 0.94f)), Vector3(0, 3.5f, 0));
    Piece(m.Root, "Nacelle", Mesh::Capsule(0.35f, 1.4f, 10), m.Paint.Matte(Color(0.92f, 0.92f, 0.94f)), Vector3(0, 7.0f, 0.2f), FacingCamera);
    // The group's origin is the pivot, so it must stay at the hub's centre, with the blades built
    // around it. It sits in front of the nacelle so that they turn clear of the mast.
    Entity& rotor = kit::Group(m.Root, "Rotor", Vector3(0, 7.0f, -0.55f));
    Piece(rotor, "Hub", Mesh::Sphere(0.3f, 10), m.Paint.Matte(Color(0.95f, 0.35f, 0.2f)), Vector3::zero);
    // Blades stand at 0, 120 and 240 degrees. The arm carries the angle, so vane and tip need just
    // a distance along y. The tip is slightly thicker than the vane, which lets its colour show on
    // both faces. It reaches 3.75 from the hub, so the lowest point of the sweep is 3.25 above the
    // root.
    for (int i = 0; i < 3; ++i) {
        Entity& arm = kit::Group(rotor, "Blade", Vector3::zero, Vector3(0, 0, 120.0f * i));
        Piece(arm, "Vane", Mesh::Box(Vector3(0.32f, 3.6f, 0.06f)), m.Paint.Matte(Color(0.96f, 0.96f, 0.97f)), Vector3(0, 1.9f, 0));
        Piece(arm, "Tip", Mesh::Box(Vector3(0.3f, 0.5f, 0.07f)), m.Paint.Matte(Color(0.95f, 0.3f, 0.2f)), Vector3(0, 3.5f, 0));
    }
    return rotor;
}

Entity& SpinnerFuture(Maker& m) {
    Piece(m.Root, "Base", Mesh::Cylinder(0.9f, 0.4f, 6), m.Paint.Matte(Color(0.1f, 0.1f, 0.18f)), Vector3(0, 0.2f, 0));
    Piece(m.Root, "Beam", Mesh::Cylinder(0.08f, 2.2f, 6), m.Paint.Glowing(Color(0.2f, 1.0f, 1.0f), 1.6f), Vector3(0, 1.3f, 0));
    Entity& ring = kit::Group(m.Root, "Halo", Vector3(0, 4.2f, 0));
    Piece(ring, "Outer", Mesh::Torus(2.2f, 0.12f, 6), m.Paint.Glowing(Color(1.0f, 0.25f, 0.85f), 1.6f), Vector3::zero, FacingCamera);
    Piece(ring, "Inner", Mesh::Torus(1.4f, 0.08f, 3), m.Paint.Glowing(Color(0.2f, 1.0f, 1.0f), 1.6f), Vector3::zero, FacingCamera);
    // Each spoke is 4.4 long and centred on the pivot, so it crosses the whole ring of radius 2.2.
    // Three spokes 60 degrees apart therefore look like six arms; a full circle of six would lay
    // pairs on top of each other.
    for (int i = 0; i < 3; ++i)
        Piece(ring, "Spoke", Mesh::Box(Vector3(0.08f, 4.4f, 0.08f)), m.Paint.Glowing(Color(0.6f, 0.5f, 1.0f), 1.0f), Vector3::zero,
              Vector3(0, 0, 60.0f * i));
    return ring;
}

Entity& SpinnerPast(Maker& m) {
    kit::Block(m.Root, "Tower", Vector3(3.0f, 7.0f, 3.0f), m.Paint.Matte(kit::Dusky(Color(0.86f, 0.8f, 0.68f), m.Dusk)), Vector3(0, 3.5f, 0));
    // The four-sided cone is turned 45 degrees so that its sides line up with the square tower.
    // Its base meets the tower's top at y 7.0.
    Piece(m.Root, "Roof", Mesh::Cone(2.4f, 2.6f, 4), m.Paint.Matte(kit::Dusky(Color(0.55f, 0.22f, 0.14f), m.Dusk)), Vector3(0, 8.3f, 0),
          Vector3(0, 45, 0));
    // The tower's front is at z -1.5. At -1.7 the sails turn 0.2 clear of it, while the hub, 0.4
    // long, just reaches back to the wall.
    Entity& sails = kit::Group(m.Root, "Sails", Vector3(0, 6.4f, -1.7f));
    Piece(sails, "Hub", Mesh::Cylinder(0.35f, 0.4f, 10), m.Paint.Matte(Color(0.3f, 0.2f, 0.1f)), Vector3::zero, FacingCamera);
    for (int i = 0; i < 4; ++i) {
        // The extra 20 degrees put the sails at 20, 110, 200 and 290, so at rest they form a
        // tilted cross.
        Entity& arm = kit::Group(sails, "Sail", Vector3::zero, Vector3(0, 0, 90.0f * i + 20.0f));
        Piece(arm, "Spar", Mesh::Box(Vector3(0.2f, 5.0f, 0.12f)), m.Paint.Matte(kit::Dusky(Color(0.45f, 0.28f, 0.14f), m.Dusk)), Vector3(0, 2.5f, 0));
        // The cloth covers x 0.1 to 1.3, starting at the spar's edge and lying on one side of it,
        // and y 1.2 to 4.8, short of the spar's end at 5.0.
        Piece(arm, "Cloth", Mesh::Box(Vector3(1.2f, 3.6f, 0.05f)), m.Paint.Matte(kit::Dusky(Color(0.96f, 0.92f, 0.82f), m.Dusk)),
              Vector3(0.7f, 3.0f, 0.04f));
    }
    return sails;
}

Entity& SpinnerFantasy(Maker& m) {
    // The gem is centred on the ring's pivot but belongs to the root, so it stays still while the
    // shards circle it.
    Piece(m.Root, "Gem", Mesh::Sphere(0.8f, 6), m.Paint.Glowing(Color(0.6f, 0.95f, 1.0f), 0.8f), Vector3(0, 4.0f, 0), Vector3::zero,
          Vector3(0.8f, 1.4f, 0.8f));
    Entity& ring = kit::Group(m.Root, "Orbit", Vector3(0, 4.0f, 0));
    const Color tones[] = {Color(1.0f, 0.6f, 0.9f), Color(0.7f, 0.6f, 1.0f), Color(0.55f, 1.0f, 0.85f)};
    // Six shards share three tones, so opposite ones match: shards 0 and 3 both take the first
    // tone.
    for (int i = 0; i < 6; ++i) {
        Entity& arm = kit::Group(ring, "Arm", Vector3::zero, Vector3(0, 0, 60.0f * i));
        Piece(arm, "Shard", Mesh::Box(Vector3(0.35f, 0.9f, 0.35f)), m.Paint.Glowing(tones[i % 3], 0.9f), Vector3(0, 2.2f, 0), Vector3(0, 45, 0));
    }
    return ring;
}

using Builder = Entity& (*)(Maker&);

// Rows follow the numeric mode and columns the numeric kind, so mode 2 with kind 1 gives
// BeaconPast. Both values must lie within 0 to 3; reordering either enum, or adding to it, means
// changing the table as well.
Builder Pick(LevelModes mode, DecorationKind kind) {
    static constexpr Builder table[4][4] = {
        {BillboardDefault, BeaconDefault, GraffitiDefault, SpinnerDefault},
        {BillboardFuture, BeaconFuture, GraffitiFuture, SpinnerFuture},
        {BillboardPast, BeaconPast, GraffitiPast, SpinnerPast},
        {BillboardFantasy, BeaconFantasy, GraffitiFantasy, SpinnerFantasy},
    };
    return table[static_cast<int>(mode)][static_cast<int>(kind)];
}

const char* KindName(DecorationKind kind) {
    switch (kind) {
        case DecorationKind::Billboard: return "Billboard";
        case DecorationKind::BlinkingLight: return "BlinkingLight";
        case DecorationKind::Graffiti: return "Graffiti";
        case DecorationKind::Spinner: return "Spinner";
    }
    // Reached when the kind matches none of the cases; the name is just for the root entity.
    return "Decoration";
}

} // namespace

// Both returned pointers refer to entities in the world, with the part somewhere below the root.
// The parent may be left to the caller, and the sky affects the result through its dusk value
// alone.
Decoration BuildDecoration(engine::World& world, LevelModes mode, DecorationKind kind, engine::Transform* parent,
                           LevelGame::Configs::SkyBoxes sky) {
    Entity& root = world.CreateEntity(KindName(kind), parent);
    // Every decoration starts with its own empty Paints, which the builder fills as it asks for
    // materials.
    Maker   maker{root, Paints{}, SkyLookOf(sky).Dusk};
    Entity& part = Pick(mode, kind)(maker);
    return {&root, &part};
}

} // namespace content::levels
