// The ten weapons of the level game, from the cheapest to the dearest: each a step bigger, with more
// barrels or more glow, and drawn after its shop picture (muzzle along +z here).
#include <cmath>
#include <string>

#include "content/levels/ArmouryParts.hpp"
#include "content/levels/ArmouryTemplates.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/Resources.hpp"
#include "engine/math/Mathf.hpp"

namespace content::levels {

namespace {

using armoury::Child;
using armoury::MaterialPtr;
using armoury::Part;
using armoury::Tube;
using engine::Color;
using engine::Mesh;
using engine::Vector3;

// A change to one of these shows on each weapon that uses it, while one-off tints are written
// inside the builders. A builder pairs the colour with a material name of its own, so Gunmetal is
// "PistolGunmetal" in one weapon and "SniperGunmetal" in another.
const Color Steel(0.55f, 0.58f, 0.64f), Gunmetal(0.27f, 0.29f, 0.34f), Black(0.14f, 0.14f, 0.17f);
const Color Wood(0.56f, 0.33f, 0.16f), Gold(1.0f, 0.78f, 0.2f);
const Color FlashYellow(1.0f, 0.82f, 0.35f, 0.95f);

// The controller the weapon code drives: a kick per shot, a walk while the runner runs, a cheer.
engine::AnimatorController WeaponAnimations() {
    using engine::AnimatorCondition;
    using engine::AnimatorParameterType;
    using engine::AnimatorTransition;
    engine::AnimatorController controller;
    // "Walk" and "Walking" are two parameters with separate jobs: the trigger enters the walk, the
    // bool keeps it going. Walking has to be true by the time Walk fires, because the stop
    // transition below takes the state back to Idle as soon as it reads false.
    controller.Parameters = {{"Shoot", AnimatorParameterType::Trigger},
                             {"Walk", AnimatorParameterType::Trigger},
                             {"Walking", AnimatorParameterType::Bool},
                             {"Like", AnimatorParameterType::Trigger}};
    engine::AnimatorLayer layer;
    // The flag is true for the two states that last until something else happens, and false for
    // Shoot and Like, which leave by themselves through the transitions made by back().
    layer.States = {{"Idle", 1.0f, true}, {"Walk", 0.6f, true}, {"Shoot", 0.12f, false}, {"Like", 0.8f, false}};
    // Makes a transition that can start in whatever state the layer is in, so a shot or a cheer
    // can cut into a walk. Allowing a transition to self lets a Shoot trigger that arrives during
    // the 0.12 kick start the kick again.
    const auto fromAny = [](const char* to, const char* trigger) {
        AnimatorTransition t;
        t.From                = std::string(AnimatorTransition::AnyState);
        t.To                  = to;
        t.Conditions          = {AnimatorCondition::Trigger(trigger)};
        t.CanTransitionToSelf = true;
        return t;
    };
    // Has no condition: the state plays through once (exit time 1.0) and then gives way to Idle.
    // That holds even if a shot broke into a walk, and no transition leads from Idle to Walk on
    // the bool, so walking resumes with a new Walk trigger.
    const auto back = [](const char* from) {
        AnimatorTransition t;
        t.From        = from;
        t.To          = "Idle";
        t.HasExitTime = true;
        t.ExitTime    = 1.0f;
        return t;
    };
    AnimatorTransition stop;
    stop.From       = "Walk";
    stop.To         = "Idle";
    stop.Conditions = {AnimatorCondition::IsFalse("Walking")};
    // In fromAny the first name is a state and the second a parameter. They happen to match here,
    // but renaming one does not rename the other.
    layer.Transitions = {fromAny("Shoot", "Shoot"), fromAny("Like", "Like"), fromAny("Walk", "Walk"), back("Shoot"), back("Like"), stop};
    controller.Layers = {layer};
    return controller;
}

// Every weapon: the hand's point at the root, the looks under "Model" with the animator on it.
engine::Entity& Begin(engine::Entity& root) {
    Child(root, WeaponParts::GripPoint, Vector3::zero);
    // Builders hang visible parts on the returned model and muzzle points on the root. The
    // animator sits on the model, so its kick and walk move the looks while the grip and the
    // muzzles keep their places. Each weapon gets a controller of its own, since WeaponAnimations
    // builds a new one per call.
    engine::Entity& model = Child(root, WeaponParts::Model, Vector3::zero);
    model.AddComponent<engine::Animator>(WeaponAnimations());
    return model;
}

// Makes a named point on the weapon's root and puts a flash on it. The position is therefore in
// root space, which matches the model's space at rest because Begin places the model at zero. The
// scale runs from 0.8 for small barrels to 1.4 for the largest.
engine::Entity& Muzzle(engine::Entity& root, const std::string& name, Vector3 position, Color flash, float flashScale = 1.0f) {
    engine::Entity& muzzle = Child(root, name, position);
    armoury::AddMuzzleFlash(muzzle, flash, flashScale);
    return muzzle;
}

// The centre hangs 0.42 of the height below the grip point, so a taller handle grows mostly
// downwards and its top still reaches into the gun. With the default height of 0.22 the centre is
// at -0.0924, and before the tilt the box runs from about -0.202 to 0.018. The 14 degree tilt
// rakes the lower end back.
void Handle(engine::Entity& model, const MaterialPtr& material, Vector3 size = Vector3(0.085f, 0.22f, 0.11f)) {
    Part(model, "Handle", Mesh::Box(size), material, Vector3(0, -size.y * 0.42f, -0.01f), Vector3(14, 0, 0));
}

// Moving z shifts both parts together: the trigger stays 0.01 behind the middle of the guard, at
// 0.06 for the default 0.07.
void TriggerGuard(engine::Entity& model, const MaterialPtr& material, float z = 0.07f) {
    Part(model, "TriggerGuard", Mesh::Box(Vector3(0.03f, 0.025f, 0.11f)), material, Vector3(0, -0.07f, z));
    Part(model, "Trigger", Mesh::Box(Vector3(0.015f, 0.05f, 0.015f)), material, Vector3(0, -0.045f, z - 0.01f), Vector3(-15, 0, 0));
}

void BuildPistol(engine::Entity& root) {
    engine::Entity& m = Begin(root);
    const auto steel = armoury::Paint(Steel, "PistolSteel"), dark = armoury::Paint(Gunmetal, "PistolGunmetal");
    const auto black = armoury::Paint(Black, "PistolBlack");
    Handle(m, black);
    TriggerGuard(m, black);
    Part(m, "Frame", Mesh::Box(Vector3(0.09f, 0.05f, 0.3f)), black, Vector3(0, 0.02f, 0.1f));
    Part(m, "Slide", Mesh::Box(Vector3(0.105f, 0.1f, 0.42f)), steel, Vector3(0, 0.09f, 0.12f));
    // The grooves sit at z -0.04, -0.01, 0.02 and 0.05, towards the rear of the slide. They are
    // 0.11 wide against the slide's 0.105, so they stand out a little on both sides instead of
    // sharing its faces.
    for (int i = 0; i < 4; ++i)
        Part(m, "Serration", Mesh::Box(Vector3(0.11f, 0.07f, 0.012f)), dark, Vector3(0, 0.09f, -0.04f + 0.03f * static_cast<float>(i)));
    // The cap reaches from 0.325 to 0.365, overlapping the slide, which ends at 0.33. The muzzle
    // point at 0.37 is just ahead of it, so the flash starts outside the metal.
    Part(m, "MuzzleCap", Mesh::Box(Vector3(0.085f, 0.085f, 0.04f)), dark, Vector3(0, 0.09f, 0.345f));
    Part(m, "Sight", Mesh::Box(Vector3(0.02f, 0.03f, 0.03f)), dark, Vector3(0, 0.15f, 0.3f));
    Muzzle(root, WeaponParts::ShootPoint, Vector3(0, 0.09f, 0.37f), FlashYellow, 0.8f);
}

void BuildColorGun(engine::Entity& root) {
    engine::Entity& m = Begin(root);
    const auto pink = armoury::Paint(Color(1.0f, 0.35f, 0.7f), "ColorGunPink");
    const auto cyan = armoury::Glow(Color(0.2f, 0.85f, 1.0f), "ColorGunCyan", 0.35f);
    const auto yellow = armoury::Paint(Color(1.0f, 0.9f, 0.25f), "ColorGunYellow");
    Handle(m, cyan, Vector3(0.09f, 0.22f, 0.12f));
    TriggerGuard(m, yellow);
    // Capsules and cylinders stand upright by default, so the body is turned 90 degrees about x to
    // lie along the barrel. The Tube calls need no such turn.
    Part(m, "Body", Mesh::Capsule(0.1f, 0.56f), pink, Vector3(0, 0.1f, 0.12f), Vector3(90, 0, 0));
    Part(m, "BackCap", Mesh::Sphere(0.085f), yellow, Vector3(0, 0.1f, -0.15f));
    Tube(m, "Nozzle", 0.045f, 0.18f, yellow, Vector3(0, 0.1f, 0.36f));
    Tube(m, "NozzleTip", 0.06f, 0.05f, cyan, Vector3(0, 0.1f, 0.53f));
    // The tank's centre is 0.17 above the body's, and the neck on the next line shares its z of
    // 0.06. Move the two together, or the neck no longer sits under the tank.
    Part(m, "Tank", Mesh::Sphere(0.11f), cyan, Vector3(0, 0.27f, 0.06f));
    Part(m, "TankNeck", Mesh::Cylinder(0.035f, 0.08f), pink, Vector3(0, 0.19f, 0.06f));
    Part(m, "TankShine", Mesh::Sphere(0.03f), armoury::Unlit(Color(0.85f, 1.0f, 1.0f), "ColorGunShine"), Vector3(-0.05f, 0.32f, 0.03f));
    Muzzle(root, WeaponParts::ShootPoint, Vector3(0, 0.1f, 0.59f), Color(1.0f, 0.45f, 0.8f, 0.95f));
}

// Four barrels in a cross, in the order the weapon spreads its bullets: up, right, left, down.
void BuildFourGun(engine::Entity& root) {
    engine::Entity& m = Begin(root);
    const auto orange = armoury::Paint(Color(0.95f, 0.45f, 0.12f), "FourGunOrange");
    const auto dark = armoury::Paint(Gunmetal, "FourGunGunmetal"), black = armoury::Paint(Black, "FourGunBlack");
    Handle(m, black);
    TriggerGuard(m, black);
    Part(m, "Receiver", Mesh::Box(Vector3(0.22f, 0.22f, 0.26f)), orange, Vector3(0, 0.12f, 0.06f));
    Part(m, "Stock", Mesh::Box(Vector3(0.1f, 0.15f, 0.32f)), armoury::Paint(Wood, "FourGunWood"), Vector3(0, 0.08f, -0.22f),
         Vector3(-8, 0, 0));
    const float centreY = 0.12f, spread = 0.065f;
    // The index is the contract: it becomes the number at the end of the shoot point's name, so
    // reordering these rows changes the order of fire. Row 1 is right at +x, row 2 left at -x.
    // There are four rows, so a smaller FourGunMuzzles does not compile.
    const Vector3 offsets[FourGunMuzzles] = {{0, spread, 0}, {spread, 0, 0}, {-spread, 0, 0}, {0, -spread, 0}};
    for (int i = 0; i < FourGunMuzzles; ++i) {
        // The barrel and its muzzle are both placed from this point, so they stay on one axis. For
        // i = 1 it is (0.065, 0.12, 0), with the muzzle at z 0.66. Neighbouring barrels are about
        // 0.092 apart, which leaves a gap between tubes 0.064 thick.
        const Vector3 at = Vector3(0, centreY, 0) + offsets[i];
        Tube(m, "Barrel" + std::to_string(i), 0.032f, 0.44f, dark, at + Vector3(0, 0, 0.19f), 16);
        Muzzle(root, WeaponParts::ShootPointPrefix + std::to_string(i), at + Vector3(0, 0, 0.66f), FlashYellow, 0.8f);
    }
    // The bands have to enclose the whole cross: spread 0.065 plus barrel radius 0.032 reaches
    // 0.097, inside both 0.12 and 0.115. A wider spread needs wider bands.
    Tube(m, "Band", 0.12f, 0.05f, black, Vector3(0, centreY, 0.58f));
    Tube(m, "MidBand", 0.115f, 0.03f, orange, Vector3(0, centreY, 0.4f));
    // The aim is taken from the centre of the cross.
    Child(root, WeaponParts::ShootPoint, Vector3(0, centreY, 0.66f));
}

void BuildSniper(engine::Entity& root) {
    engine::Entity& m = Begin(root);
    const auto olive = armoury::Paint(Color(0.36f, 0.44f, 0.22f), "SniperOlive");
    const auto dark = armoury::Paint(Gunmetal, "SniperGunmetal"), black = armoury::Paint(Black, "SniperBlack");
    Handle(m, black);
    TriggerGuard(m, black);
    Part(m, "Receiver", Mesh::Box(Vector3(0.09f, 0.11f, 0.46f)), olive, Vector3(0, 0.06f, 0.08f));
    Part(m, "Stock", Mesh::Box(Vector3(0.08f, 0.17f, 0.42f)), olive, Vector3(0, 0.02f, -0.34f), Vector3(-6, 0, 0));
    Part(m, "ButtPad", Mesh::Box(Vector3(0.085f, 0.19f, 0.04f)), black, Vector3(0, 0.0f, -0.56f), Vector3(-6, 0, 0));
    Part(m, "Magazine", Mesh::Box(Vector3(0.06f, 0.12f, 0.09f)), black, Vector3(0, -0.04f, 0.14f));
    Tube(m, "Barrel", 0.022f, 0.66f, dark, Vector3(0, 0.07f, 0.3f), 14);
    // The brake ends at 0.98 + 0.035 = 1.015, and the muzzle point at 1.02 sits just past it. A
    // longer barrel means moving both.
    Part(m, "MuzzleBrake", Mesh::Box(Vector3(0.06f, 0.05f, 0.07f)), black, Vector3(0, 0.07f, 0.98f));
    // The scope's tubes and its lens share the axis at y 0.18 and have to move together. The mount
    // below spans 0.095 to 0.165, which joins the receiver's top at 0.115 to the underside of the
    // scope at 0.145.
    Tube(m, "Scope", 0.035f, 0.3f, black, Vector3(0, 0.18f, -0.05f));
    Tube(m, "ScopeRear", 0.05f, 0.06f, dark, Vector3(0, 0.18f, -0.08f));
    Tube(m, "ScopeFront", 0.055f, 0.07f, dark, Vector3(0, 0.18f, 0.22f));
    Part(m, "Lens", Mesh::Sphere(0.04f), armoury::Glow(Color(0.3f, 0.75f, 1.0f), "SniperLens", 0.9f), Vector3(0, 0.18f, 0.29f));
    Part(m, "ScopeMount", Mesh::Box(Vector3(0.03f, 0.07f, 0.04f)), black, Vector3(0, 0.13f, 0.08f));
    // The side mirrors both the x offset and the roll, so the legs splay outwards in opposite
    // directions. The shared -25 degree pitch swings their feet forwards.
    for (float side : {-1.0f, 1.0f})
        Part(m, "BipodLeg", Mesh::Box(Vector3(0.018f, 0.2f, 0.018f)), black, Vector3(0.03f * side, -0.03f, 0.62f), Vector3(-25, 0, 12 * side));
    Muzzle(root, WeaponParts::ShootPoint, Vector3(0, 0.07f, 1.02f), FlashYellow, 1.1f);
}

void BuildGungrenad(engine::Entity& root) {
    engine::Entity& m = Begin(root);
    const auto khaki = armoury::Paint(Color(0.5f, 0.52f, 0.3f), "GungrenadKhaki");
    const auto dark = armoury::Paint(Gunmetal, "GungrenadGunmetal"), black = armoury::Paint(Black, "GungrenadBlack");
    const auto chamber = armoury::Paint(Color(0.3f, 0.31f, 0.18f), "GungrenadChamber");
    Handle(m, black, Vector3(0.09f, 0.22f, 0.12f));
    TriggerGuard(m, black);
    Part(m, "Receiver", Mesh::Box(Vector3(0.13f, 0.13f, 0.22f)), dark, Vector3(0, 0.1f, 0.0f));
    Part(m, "Stock", Mesh::Box(Vector3(0.09f, 0.13f, 0.34f)), khaki, Vector3(0, 0.07f, -0.27f), Vector3(-6, 0, 0));
    Tube(m, "Drum", 0.13f, 0.16f, khaki, Vector3(0, 0.02f, 0.02f), 24);
    for (int i = 0; i < 6; ++i) {
        // The chambers lie 60 degrees apart on a circle of radius 0.08 round the drum's axis at y
        // 0.02; the angle is turned into radians for cos and sin. For i = 1 the centre is (0.04,
        // 0.089). Neighbours are 0.08 apart, so discs of radius 0.028 do not touch, and their
        // outer edge at 0.108 stays within the drum's 0.13.
        const float a = static_cast<float>(i) * 60.0f * engine::Mathf::Deg2Rad;
        Tube(m, "Chamber", 0.028f, 0.02f, chamber, Vector3(0.08f * std::cos(a), 0.02f + 0.08f * std::sin(a), 0.175f), 10);
    }
    Tube(m, "Tube", 0.075f, 0.46f, khaki, Vector3(0, 0.13f, 0.1f), 24);
    Tube(m, "MuzzleRing", 0.085f, 0.06f, dark, Vector3(0, 0.13f, 0.54f), 24);
    Part(m, "Sight", Mesh::Box(Vector3(0.02f, 0.06f, 0.05f)), black, Vector3(0, 0.23f, 0.42f));
    Muzzle(root, WeaponParts::ShootPoint, Vector3(0, 0.13f, 0.62f), Color(1.0f, 0.7f, 0.3f, 0.95f), 1.3f);
}

// Three muzzles side by side fire in parallel: the centre one and one at each wing's tip.
void BuildFuturist(engine::Entity& root) {
    engine::Entity& m = Begin(root);
    const auto white = armoury::Paint(Color(0.92f, 0.95f, 0.98f), "FuturistWhite");
    const auto glow = armoury::Glow(Color(0.2f, 1.0f, 0.9f), "FuturistGlow", 1.0f);
    const auto dark = armoury::Paint(Gunmetal, "FuturistGunmetal");
    const Color beam(0.35f, 1.0f, 0.95f, 0.95f);
    Handle(m, dark, Vector3(0.08f, 0.22f, 0.11f));
    Part(m, "Body", Mesh::Box(Vector3(0.13f, 0.12f, 0.6f)), white, Vector3(0, 0.09f, 0.14f));
    Part(m, "Nose", Mesh::Cone(0.075f, 0.28f, 4), white, Vector3(0, 0.09f, 0.58f), Vector3(90, 45, 0));
    // Slightly wider than the body, 0.14 against 0.13, so the glow shows as a thin strip along
    // both flanks while the rest is hidden inside.
    Part(m, "Core", Mesh::Box(Vector3(0.14f, 0.035f, 0.5f)), glow, Vector3(0, 0.09f, 0.16f));
    Part(m, "Tail", Mesh::Box(Vector3(0.11f, 0.16f, 0.16f)), white, Vector3(0, 0.11f, -0.2f), Vector3(-20, 0, 0));
    // Fins raked forwards from the body, as in the shop picture.
    Part(m, "TopFin", Mesh::Box(Vector3(0.025f, 0.16f, 0.08f)), dark, Vector3(0, 0.2f, 0.36f), Vector3(50, 0, 0));
    // Mirrors the top fin about the body's centre line at y 0.09: both centres are 0.11 away from
    // it and the pitch changes sign.
    Part(m, "BottomFin", Mesh::Box(Vector3(0.025f, 0.16f, 0.08f)), dark, Vector3(0, -0.02f, 0.36f), Vector3(-50, 0, 0));
    const Vector3 tip(0, 0.09f, 0.74f);
    Part(m, "Tip", Mesh::Sphere(0.035f), glow, tip);
    // Number 0 is the centre, 1 the right wing and 2 the left. The numbers are written into the
    // names, so the order of the loop below does not decide them.
    Muzzle(root, WeaponParts::ShootPointPrefix + std::string("0"), tip, beam);
    for (float side : {1.0f, -1.0f}) {
        // One signed offset places the emitter, the tip and the muzzle of a wing. The wing panel's
        // centre sits at 0.6 of it, 0.09 from the middle, so that a panel 0.16 wide reaches from
        // the body out to the emitter at 0.15.
        const float x = 0.15f * side;
        Part(m, side > 0 ? "RightWing" : "LeftWing", Mesh::Box(Vector3(0.16f, 0.025f, 0.3f)), white, Vector3(x * 0.6f, 0.09f, 0.22f),
             Vector3(0, -25 * side, 0));
        Tube(m, side > 0 ? "RightEmitter" : "LeftEmitter", 0.025f, 0.2f, dark, Vector3(x, 0.09f, 0.3f), 12);
        const Vector3 wingTip(x, 0.09f, 0.52f);
        Part(m, side > 0 ? "RightTip" : "LeftTip", Mesh::Sphere(0.028f), glow, wingTip);
        Muzzle(root, WeaponParts::ShootPointPrefix + std::string(side > 0 ? "1" : "2"), wingTip, beam, 0.8f);
    }
    // A plain child without a flash, because point 0 at the same position already carries one.
    Child(root, WeaponParts::ShootPoint, tip);
}

void BuildAA12(engine::Entity& root) {
    engine::Entity& m = Begin(root);
    const auto navy = armoury::Paint(Color(0.16f, 0.2f, 0.3f), "AA12Navy");
    const auto dark = armoury::Paint(Gunmetal, "AA12Gunmetal"), black = armoury::Paint(Black, "AA12Black");
    Handle(m, black, Vector3(0.09f, 0.22f, 0.12f));
    TriggerGuard(m, black);
    Part(m, "Receiver", Mesh::Box(Vector3(0.14f, 0.15f, 0.5f)), navy, Vector3(0, 0.1f, 0.08f));
    Part(m, "Stock", Mesh::Box(Vector3(0.1f, 0.16f, 0.32f)), black, Vector3(0, 0.08f, -0.32f), Vector3(-4, 0, 0));
    Part(m, "Rail", Mesh::Box(Vector3(0.06f, 0.03f, 0.36f)), dark, Vector3(0, 0.19f, 0.08f));
    Tube(m, "Barrel", 0.04f, 0.42f, dark, Vector3(0, 0.12f, 0.32f), 16);
    Tube(m, "UnderTube", 0.03f, 0.32f, dark, Vector3(0, 0.05f, 0.32f), 14);
    Part(m, "MuzzleBrake", Mesh::Box(Vector3(0.09f, 0.08f, 0.08f)), black, Vector3(0, 0.12f, 0.76f));
    // The drum: its axis across the gun, so it shows as a wheel from the side.
    Part(m, "Drum", Mesh::Cylinder(0.14f, 0.12f), black, Vector3(0, -0.08f, 0.16f), Vector3(0, 0, 90));
    // Each smaller disc is 0.01 thicker than the one it covers: 0.12 for the drum, 0.13 for the
    // face, 0.14 for the hub. So each stands 0.005 proud on both sides and the faces do not
    // coincide and flicker.
    Part(m, "DrumFace", Mesh::Cylinder(0.095f, 0.13f), navy, Vector3(0, -0.08f, 0.16f), Vector3(0, 0, 90));
    Part(m, "DrumHub", Mesh::Cylinder(0.03f, 0.14f), armoury::Paint(Steel, "AA12Steel"), Vector3(0, -0.08f, 0.16f), Vector3(0, 0, 90));
    Muzzle(root, WeaponParts::ShootPoint, Vector3(0, 0.12f, 0.82f), Color(1.0f, 0.62f, 0.2f, 0.95f), 1.3f);
}

// Six barrels round a spindle, a carrying handle and two hazard bands.
void BuildMiniGun(engine::Entity& root) {
    engine::Entity& m = Begin(root);
    const auto body = armoury::Paint(Gunmetal, "MiniGunBody"), black = armoury::Paint(Black, "MiniGunBlack");
    const auto steel = armoury::Paint(Color(0.72f, 0.75f, 0.8f), "MiniGunSteel");
    const auto yellow = armoury::Glow(Color(1.0f, 0.8f, 0.15f), "MiniGunYellow", 0.3f);
    Handle(m, black, Vector3(0.1f, 0.22f, 0.13f));
    Part(m, "Body", Mesh::Box(Vector3(0.24f, 0.26f, 0.42f)), body, Vector3(0, 0.14f, -0.02f));
    Part(m, "BackCap", Mesh::Box(Vector3(0.2f, 0.16f, 0.06f)), yellow, Vector3(0, 0.14f, -0.25f));
    Part(m, "CarryHandle", Mesh::Box(Vector3(0.05f, 0.04f, 0.28f)), black, Vector3(0, 0.34f, -0.02f));
    // The posts run from y 0.26 to 0.34, from just inside the body's top at 0.27 into the carrying
    // handle, whose underside is at 0.32.
    for (float z : {-0.12f, 0.08f}) Part(m, "HandlePost", Mesh::Box(Vector3(0.04f, 0.08f, 0.04f)), black, Vector3(0, 0.3f, z));
    // Shared by the spindle, barrels, bands, front plate and muzzle, which turn on one axis. The
    // body and back cap repeat the value as a literal, so a change here has to be made there too.
    const float axisY = 0.14f;
    Tube(m, "Spindle", 0.03f, 0.7f, black, Vector3(0, axisY, 0.19f), 12);
    for (int i = 0; i < 6; ++i) {
        // The barrels are spaced 60 degrees apart, so i = 3 lands at (-0.075, 0.14), opposite i =
        // 0. Their outer edge is 0.075 + 0.026 = 0.101, inside the bands at 0.115 and the front
        // plate at 0.11, and their inner edge at 0.049 clears the spindle's 0.03.
        const float a = static_cast<float>(i) * 60.0f * engine::Mathf::Deg2Rad;
        Tube(m, "Barrel" + std::to_string(i), 0.026f, 0.68f, steel, Vector3(0.075f * std::cos(a), axisY + 0.075f * std::sin(a), 0.2f), 12);
    }
    Tube(m, "BandRear", 0.115f, 0.05f, yellow, Vector3(0, axisY, 0.3f));
    Tube(m, "BandFront", 0.115f, 0.05f, yellow, Vector3(0, axisY, 0.72f));
    Tube(m, "FrontPlate", 0.11f, 0.03f, black, Vector3(0, axisY, 0.86f));
    // The six barrels share one shoot point on the spindle's axis, with the largest flash scale of
    // the set.
    Muzzle(root, WeaponParts::ShootPoint, Vector3(0, axisY, 0.92f), Color(1.0f, 0.75f, 0.25f, 0.95f), 1.4f);
}

// A grenade in the hand, pin ring up: what the weapon throws is a template of its own.
void BuildHandGrenade(engine::Entity& root) {
    engine::Entity& m = Begin(root);
    const auto green = armoury::Paint(Color(0.3f, 0.5f, 0.22f), "HandGrenadeGreen");
    const auto groove = armoury::Glow(Color(0.55f, 1.0f, 0.35f), "HandGrenadeGroove", 0.6f);
    const auto dark = armoury::Paint(Gunmetal, "HandGrenadeGunmetal");
    const auto gold = armoury::Glow(Gold, "HandGrenadeGold", 0.4f);
    // Height of the grenade's centre. The parts and the muzzle are placed relative to it, so the
    // whole grenade can be raised or lowered in the hand here.
    const float cy = 0.05f;
    Part(m, "Body", Mesh::Capsule(0.13f, 0.32f), green, Vector3(0, cy, 0.06f));
    // Three level rings at y -0.02, 0.05 and 0.12. A ring radius of 0.128 plus 0.012 of thickness
    // reaches 0.14, so the glow stands clear of the body's 0.13.
    for (int i = -1; i <= 1; ++i)
        Part(m, "Groove", Mesh::Torus(0.128f, 0.012f, 24), groove, Vector3(0, cy + 0.07f * static_cast<float>(i), 0.06f));
    // The same ring stood upright by the 90 degree roll, so it crosses the level ones at the front
    // and the back.
    Part(m, "GrooveUp", Mesh::Torus(0.128f, 0.012f, 24), groove, Vector3(0, cy, 0.06f), Vector3(0, 0, 90));
    Part(m, "FuseHead", Mesh::Cylinder(0.055f, 0.07f), dark, Vector3(0, cy + 0.19f, 0.06f));
    Part(m, "Spoon", Mesh::Box(Vector3(0.05f, 0.24f, 0.02f)), armoury::Paint(Steel, "HandGrenadeSteel"), Vector3(0, cy + 0.08f, -0.085f),
         Vector3(-8, 0, 0));
    Part(m, "PinRing", Mesh::Torus(0.045f, 0.011f, 20), gold, Vector3(-0.075f, cy + 0.2f, 0.06f), Vector3(0, 0, 90));
    Muzzle(root, WeaponParts::ShootPoint, Vector3(0, cy + 0.05f, 0.26f), Color(0.7f, 1.0f, 0.5f, 0.8f));
}

// The dearest: two long barrel clusters that fire in turn, right then left, round a glowing core, with
// gold trim that glows.
void BuildHandMiniGun(engine::Entity& root) {
    engine::Entity& m = Begin(root);
    const auto red = armoury::Paint(Color(0.85f, 0.18f, 0.16f), "HandMiniGunRed");
    const auto steel = armoury::Paint(Color(0.72f, 0.75f, 0.8f), "HandMiniGunSteel");
    const auto dark = armoury::Paint(Gunmetal, "HandMiniGunGunmetal"), black = armoury::Paint(Black, "HandMiniGunBlack");
    const auto gold = armoury::Glow(Gold, "HandMiniGunGold", 0.9f);
    Handle(m, black, Vector3(0.1f, 0.22f, 0.13f));
    TriggerGuard(m, black);
    Part(m, "Body", Mesh::Box(Vector3(0.4f, 0.26f, 0.44f)), red, Vector3(0, 0.14f, -0.02f));
    Part(m, "BackPlate", Mesh::Box(Vector3(0.36f, 0.2f, 0.05f)), dark, Vector3(0, 0.14f, -0.26f));
    Part(m, "TopHandle", Mesh::Box(Vector3(0.07f, 0.05f, 0.26f)), black, Vector3(0, 0.31f, -0.02f));
    for (float z : {-0.11f, 0.07f}) Part(m, "HandlePost", Mesh::Box(Vector3(0.05f, 0.06f, 0.04f)), black, Vector3(0, 0.28f, z));
    Part(m, "Core", Mesh::Sphere(0.06f), gold, Vector3(0, 0.14f, 0.21f));
    for (float side : {1.0f, -1.0f}) {
        // Centre line of one barrel cluster. The two muzzle points after the loop repeat 0.115 as
        // a literal, so they must follow any change here.
        const float x = 0.115f * side;
        const std::string name = side > 0 ? "Right" : "Left";
        Part(m, name + "Trim", Mesh::Box(Vector3(0.02f, 0.05f, 0.4f)), gold, Vector3(0.2f * side, 0.16f, -0.02f));
        for (int i = 0; i < 3; ++i) {
            // Starting at 90 degrees puts the first barrel on top, with the others at 210 and 330.
            // That triangle is its own mirror image, so both clusters look alike without a
            // separate case for the left. The outer edge, 0.05 + 0.024 = 0.074, fits within the
            // band's 0.088.
            const float a = (90.0f + 120.0f * static_cast<float>(i)) * engine::Mathf::Deg2Rad;
            Tube(m, name + "Barrel" + std::to_string(i), 0.024f, 0.66f, steel,
                 Vector3(x + 0.05f * std::cos(a), 0.14f + 0.05f * std::sin(a), 0.2f), 12);
        }
        Tube(m, name + "Band", 0.088f, 0.06f, dark, Vector3(x, 0.14f, 0.36f));
        Part(m, name + "GoldRing", Mesh::Torus(0.086f, 0.014f, 20), gold, Vector3(x, 0.14f, 0.6f), Vector3(90, 0, 0));
        Tube(m, name + "FrontPlate", 0.082f, 0.035f, black, Vector3(x, 0.14f, 0.8f));
    }
    const Color flash(1.0f, 0.7f, 0.25f, 0.95f);
    // The two names carry the order of fire: ShootPoint belongs to the right cluster and
    // SecondShotPoint to the left.
    Muzzle(root, WeaponParts::ShootPoint, Vector3(0.115f, 0.14f, 0.86f), flash, 1.3f);
    Muzzle(root, WeaponParts::SecondShotPoint, Vector3(-0.115f, 0.14f, 0.86f), flash, 1.3f);
}

} // namespace

// The pistol stands for all ten in the test: once its name is known, the whole pass is skipped. A
// new weapon therefore belongs in this list, and the pistol's name must not be registered
// elsewhere beforehand.
void RegisterWeaponTemplates() {
    if (engine::Resources::HasPrefab(PistolTemplate)) return;
    armoury::RegisterTemplate(PistolTemplate, BuildPistol);
    armoury::RegisterTemplate(ColorGunTemplate, BuildColorGun);
    armoury::RegisterTemplate(FourGunTemplate, BuildFourGun);
    armoury::RegisterTemplate(SniperTemplate, BuildSniper);
    armoury::RegisterTemplate(GungrenadTemplate, BuildGungrenad);
    armoury::RegisterTemplate(FuturistTemplate, BuildFuturist);
    armoury::RegisterTemplate(AA12Template, BuildAA12);
    armoury::RegisterTemplate(MiniGunTemplate, BuildMiniGun);
    armoury::RegisterTemplate(HandGrenadeTemplate, BuildHandGrenade);
    armoury::RegisterTemplate(HandMiniGunTemplate, BuildHandMiniGun);
}

// Repeated calls add no second set of weapons or effects, since both of those functions return at
// once when their first template exists.
void RegisterArmouryTemplates() {
    RegisterWeaponTemplates();
    RegisterBulletTemplates();
    RegisterVfxTemplates();
    RegisterTrapTemplates();
}

} // namespace content::levels
