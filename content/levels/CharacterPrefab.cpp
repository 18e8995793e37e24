/*
 * Assembles the runner out of primitive shapes on a tree of named joints, hooks up its animation
 * and sets up the camera that trails it. The shapes hang under the joints, so a pose turns a joint
 * and the looks follow. The body has to stand before the pose driver is set up, since the rig is
 * looked up under the root. Camera numbers come from a tuning record loaded by path, and the
 * player prefab registers itself during static initialisation.
 */
#include "content/levels/CharacterPrefab.hpp"

#include <memory>

#include "content/levels/SceneryKit.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/RunnerAnimator.hpp"
#include "engine/anim/RunnerPoseDriver.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/FollowCamera.hpp"
#include "engine/storage/Json.hpp"

namespace content::levels {

namespace {

using engine::Color;
using engine::Entity;
using engine::Mesh;
using engine::Vector3;
using kit::Group;
using kit::Piece;

// The pieces of one character share these, so changing an entry recolours more than its name says:
// Pack also colours the belt and the soles, Cap the light on the backpack, Trim the shoulders and
// cuffs.
struct Outfit {
    std::shared_ptr<engine::Material> Jacket, Trim, Pants, Skin, Hair, Cap, Shoes, Eyes, Pack;
};

Outfit MakeOutfit() {
    Outfit o;
    o.Jacket = engine::Material::Create(Color(0.96f, 0.38f, 0.16f), "RunnerJacket");
    o.Trim   = engine::Material::Create(Color(0.98f, 0.86f, 0.22f), "RunnerTrim");
    o.Pants  = engine::Material::Create(Color(0.16f, 0.22f, 0.42f), "RunnerPants");
    o.Skin   = engine::Material::Create(Color(0.96f, 0.74f, 0.58f), "RunnerSkin");
    o.Hair   = engine::Material::Create(Color(0.24f, 0.14f, 0.08f), "RunnerHair");
    o.Cap    = engine::Material::Create(Color(0.12f, 0.62f, 0.92f), "RunnerCap");
    o.Shoes  = engine::Material::Create(Color(0.97f, 0.97f, 0.97f), "RunnerShoes");
    o.Eyes   = engine::Material::Create(Color(0.08f, 0.08f, 0.12f), "RunnerEyes");
    o.Pack   = engine::Material::Create(Color(0.20f, 0.24f, 0.28f), "RunnerPack");
    // A little glow keeps the colours readable at night and in the neon world.
    o.Jacket->SetEmission(Color(0.10f, 0.035f, 0.015f));
    o.Cap->SetEmission(Color(0.01f, 0.06f, 0.09f));
    return o;
}

// An arm hangs from its shoulder joint; the look sits below the joint so the bone turns it about the shoulder.
void BuildArm(Entity& spine, const Outfit& o, bool right) {
    const float side  = right ? 1.0f : -1.0f;
    Entity&     upper = Group(spine, right ? "RightUpperArm" : "LeftUpperArm", Vector3(0.27f * side, 0.5f, 0.0f));
    Piece(upper, "Sleeve", Mesh::Capsule(0.075f, 0.34f, 12), o.Jacket, Vector3(0, -0.15f, 0));
    Piece(upper, "Shoulder", Mesh::Sphere(0.095f, 12), o.Trim, Vector3(0, -0.01f, 0));
    Entity& lower = Group(upper, right ? "RightLowerArm" : "LeftLowerArm", Vector3(0, -0.3f, 0));
    Piece(lower, "Forearm", Mesh::Capsule(0.062f, 0.3f, 12), o.Skin, Vector3(0, -0.13f, 0));
    Piece(lower, "Cuff", Mesh::Cylinder(0.07f, 0.06f, 12), o.Trim, Vector3(0, -0.2f, 0));
    Piece(lower, "Fist", Mesh::Sphere(0.07f, 12), o.Skin, Vector3(0, -0.3f, 0));
    // Only the right hand holds weapons. The 90 degree turn about x tips the point's forward from
    // level to straight down, the way the hanging forearm points.
    if (right) Group(lower, WeaponHandName, Vector3(0, -0.31f, 0.0f), Vector3(90.0f, 0.0f, 0.0f));
}

void BuildLeg(Entity& hips, const Outfit& o, bool right) {
    const float side  = right ? 1.0f : -1.0f;
    // The leg's offsets must add up to the hips' height: 0.95 - 0.05 - 0.42 - 0.43 puts the shoe's
    // centre at 0.05, and half its 0.1 thickness brings its underside to 0, level with the root.
    // Changing a length here means moving the hips too.
    Entity&     upper = Group(hips, right ? "RightUpperLeg" : "LeftUpperLeg", Vector3(0.1f * side, -0.05f, 0.0f));
    Piece(upper, "Thigh", Mesh::Capsule(0.09f, 0.46f, 12), o.Pants, Vector3(0, -0.2f, 0));
    Entity& lower = Group(upper, right ? "RightLowerLeg" : "LeftLowerLeg", Vector3(0, -0.42f, 0));
    Piece(lower, "Shin", Mesh::Capsule(0.078f, 0.42f, 12), o.Pants, Vector3(0, -0.19f, 0));
    Piece(lower, "Shoe", Mesh::Box(Vector3(0.14f, 0.1f, 0.27f)), o.Shoes, Vector3(0, -0.43f, 0.05f));
    Piece(lower, "Sole", Mesh::Box(Vector3(0.15f, 0.03f, 0.28f)), o.Pack, Vector3(0, -0.48f, 0.05f));
}

void BuildBody(Entity& root, const Outfit& o) {
    Entity& hips = Group(root, "Hips", Vector3(0, 0.95f, 0));
    Piece(hips, "Pelvis", Mesh::Box(Vector3(0.34f, 0.2f, 0.22f)), o.Pants, Vector3(0, -0.02f, 0));
    Piece(hips, "Belt", Mesh::Box(Vector3(0.36f, 0.05f, 0.24f)), o.Pack, Vector3(0, 0.08f, 0));

    // Head and arms hang from the spine but the legs from the hips, so leaning the spine leaves
    // the legs in place.
    Entity& spine = Group(hips, "Spine", Vector3(0, 0.1f, 0));
    // Squeezed to 0.68 in depth, the torso's front lies at 0.2 * 0.68 = 0.136. The stripe is
    // centred at 0.135, so about half its thickness shows.
    Piece(spine, "Torso", Mesh::Capsule(0.2f, 0.56f, 16), o.Jacket, Vector3(0, 0.27f, 0), Vector3::zero, Vector3(1.05f, 1, 0.68f));
    Piece(spine, "Stripe", Mesh::Box(Vector3(0.06f, 0.4f, 0.03f)), o.Trim, Vector3(0, 0.3f, 0.135f));
    Piece(spine, "Collar", Mesh::Torus(0.1f, 0.035f, 12), o.Trim, Vector3(0, 0.52f, 0));
    Piece(spine, "Backpack", Mesh::Box(Vector3(0.3f, 0.34f, 0.14f)), o.Pack, Vector3(0, 0.3f, -0.17f));
    Piece(spine, "PackLight", Mesh::Box(Vector3(0.2f, 0.04f, 0.02f)), o.Cap, Vector3(0, 0.38f, -0.245f));

    Entity& head = Group(spine, "Head", Vector3(0, 0.56f, 0));
    Piece(head, "Neck", Mesh::Cylinder(0.06f, 0.1f, 10), o.Skin, Vector3(0, 0.03f, 0));
    Piece(head, "Face", Mesh::Sphere(0.16f, 18), o.Skin, Vector3(0, 0.18f, 0.0f));
    // Larger than the face but shifted 0.025 back: its front ends at 0.14, behind the face's 0.16,
    // and leaves the face uncovered.
    Piece(head, "Hair", Mesh::Sphere(0.165f, 18), o.Hair, Vector3(0, 0.21f, -0.025f), Vector3::zero, Vector3(1, 0.9f, 1));
    // The cap's centre stands at 0.95 + 0.1 + 0.56 + 0.25 = 1.86 and its flattened half height
    // adds about 0.105, which gives roughly CharacterHeight.
    Piece(head, "Cap", Mesh::Sphere(0.17f, 18), o.Cap, Vector3(0, 0.25f, 0.0f), Vector3::zero, Vector3(1.0f, 0.62f, 1.0f));
    Piece(head, "Visor", Mesh::Box(Vector3(0.22f, 0.025f, 0.14f)), o.Cap, Vector3(0, 0.26f, 0.17f), Vector3(-8.0f, 0, 0));
    Piece(head, "EyeL", Mesh::Sphere(0.024f, 8), o.Eyes, Vector3(-0.06f, 0.18f, 0.145f));
    Piece(head, "EyeR", Mesh::Sphere(0.024f, 8), o.Eyes, Vector3(0.06f, 0.18f, 0.145f));

    BuildArm(spine, o, false);
    BuildArm(spine, o, true);
    BuildLeg(hips, o, false);
    BuildLeg(hips, o, true);
}

// How the runner's camera sits and moves, as the designer tunes it.
struct RunnerCameraTuning {
    float FieldOfView       = 58.0f;
    float Distance          = 5.2f;
    float Height            = 3.3f;
    float LookAhead         = 6.0f;
    float LookHeight        = 1.0f;
    float SmoothTime        = 0.22f;
    float HeightSmoothTime  = 0.35f;
    float HeadingSmoothTime = 0.6f;
    float Clearance         = 0.45f;
};
// Repeats the struct's fields by name; a new field has to be added in both places to be part of
// the record.
ENGINE_JSON_RECORD(RunnerCameraTuning, FieldOfView, Distance, Height, LookAhead, LookHeight, SmoothTime, HeightSmoothTime,
                   HeadingSmoothTime, Clearance)

constexpr const char* CameraTuningPath = "Levels/Camera";

} // namespace

void BuildCharacter(Entity& root) {
    BuildBody(root, MakeOutfit());
    // One graph for every runner: the states and transitions never change.
    static const auto controller = std::make_shared<const engine::AnimatorController>(engine::RunnerAnimator::Controller());
    auto&             animator   = root.AddComponent<engine::Animator>();
    animator.SetController(controller);
    auto& driver = root.AddComponent<engine::RunnerPoseDriver>();
    driver.Setup(animator, engine::HumanoidRig::Find(root.transform()), engine::RunnerAnimator::Bindings());
    driver.Refresh();
}

Entity& BuildRunnerCamera(engine::World& world, Entity& target, const Entity* scenery) {
    Entity& rig = world.CreateEntity("Main Camera");
    rig.SetTag("MainCamera");
    const auto tuning = engine::Resources::Load<RunnerCameraTuning>(CameraTuningPath);
    auto&      camera = rig.AddComponent<engine::Camera>();
    camera.SetFieldOfView(tuning.FieldOfView);
    camera.SetClipPlanes(0.3f, 600.0f);
    auto& follow = rig.AddComponent<engine::FollowCamera>();
    // Close over the shoulder: the character in the lower third, the platform ahead in the middle.
    follow.SetOffsets(tuning.Distance, tuning.Height);
    follow.SetLookAhead(tuning.LookAhead, tuning.LookHeight);
    follow.SetSmoothing(tuning.SmoothTime, tuning.HeightSmoothTime, tuning.HeadingSmoothTime);
    follow.SetClearance(tuning.Clearance);
    follow.SetTarget(target);
    if (scenery) follow.SetObstacles(kit::SolidBounds(*scenery));
    // Comes last, once offsets, obstacles and target are known, so that the camera starts in place
    // instead of gliding in.
    follow.Snap();
    return rig;
}

namespace {

// The initialiser does the work and the constant only carries it, so no register call is needed. A
// linker may drop this object file from a static library if nothing else in it is referenced.
const bool Registered = [] {
    engine::Resources::RegisterPrefab(
        engine::Prefab{LevelPlayerPath, "Player", {}, engine::Quaternion::identity, {1, 1, 1}, BuildCharacter});
    return true;
}();

} // namespace

} // namespace content::levels
