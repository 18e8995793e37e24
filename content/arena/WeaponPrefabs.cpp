/*
 * Builds four weapon prefabs and registers them during static initialization. Each builder loads
 * the shared tuning, shapes the weapon from primitive meshes and places empty child entities as
 * muzzles. It then adds a shooting type that is given those muzzles, and hands it to a common step
 * that adds and connects the remaining components. That order matters, because the common step
 * takes the shooting type by reference. The weapons point along +z, which every offset and barrel
 * here relies on.
 */
#include "game/arena/StaticData/AssetCheck.hpp"
#include "content/arena/TuningChecks.hpp"
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/arena/Weapon/FourBarrelShotgun.hpp"
#include "game/arena/Weapon/Pistol.hpp"
#include "game/arena/Weapon/Rifle.hpp"
#include "game/arena/Weapon/SelfLoadingShotgun.hpp"
#include "game/arena/Weapon/Shooting/DefaultShootingType.hpp"
#include "game/arena/Weapon/Shooting/FourBarrelShotgunShootingType.hpp"
#include "game/arena/Weapon/Shooting/WeaponShooting.hpp"
#include "game/arena/Weapon/WeaponAnimator.hpp"
#include "game/arena/Weapon/WeaponTargetAiming.hpp"
#include "game/arena/Weapon/WeaponTargetDetector.hpp"

namespace content::arena {

namespace {

using engine::Color;
using engine::Vector3;
using Weapon::Shooting::DefaultShootingType;
using Weapon::Shooting::FourBarrelShotgunShootingType;
using Weapon::Shooting::ShootingTypeBase;

// One record serves all four weapons. AimingSpeed applies to each of them, while the spreads and
// the pellet count each belong to a single shotgun.
struct WeaponTuning {
    float AimingSpeed        = 360.0f;
    float FourBarrelSpread   = 0.14f;
    float SelfLoadingSpread  = 0.09f;
    int   SelfLoadingPellets = 3;
};
ENGINE_JSON_RECORD(WeaponTuning, AimingSpeed, FourBarrelSpread, SelfLoadingSpread, SelfLoadingPellets)

constexpr const char* TuningPath = "Tuning/Weapons";
// Where the player holds a weapon: at the right hand, in front of the chest.
const Vector3 HoldPosition(0.34f, 1.02f, 0.38f);

// The position and angles are local to `parent`. The child is returned so that callers can add a
// renderer or take its transform as a muzzle.
engine::Entity& Child(engine::Entity& parent, const std::string& name, Vector3 position, Vector3 euler = Vector3::zero) {
    engine::Entity& child = parent.world().CreateEntity(name, &parent.transform());
    child.transform().SetLocalPosition(position);
    child.transform().SetLocalEulerAngles(euler);
    return child;
}

void Part(engine::Entity& parent, const std::string& name, engine::Mesh mesh, const std::shared_ptr<engine::Material>& material,
          Vector3 position, Vector3 euler = Vector3::zero) {
    Child(parent, name, position, euler).AddComponent<engine::MeshRenderer>(mesh, material);
}

// Cylinders stand along y: lying along z they are barrels.
void Barrel(engine::Entity& parent, const std::string& name, float radius, float length,
            const std::shared_ptr<engine::Material>& material, Vector3 start) {
    // `start` is the rear end, while a mesh is placed by its centre, hence the shift by half the
    // length. The rifle's barrel starts at z 0.24 and is 0.5 long, so it is centred at 0.49 and
    // ends at 0.74. The quarter turn about x lays the cylinder's y axis along z.
    Part(parent, name, engine::Mesh::Cylinder(radius, length), material, start + Vector3(0, 0, length / 2), Vector3(90, 0, 0));
}

// An empty entity that only marks a place and a direction. A negative yaw turns it towards -x, a
// positive one towards +x.
engine::Entity& Muzzle(engine::Entity& parent, const std::string& name, Vector3 position, float yaw = 0.0f) {
    return Child(parent, name, position, Vector3(0, yaw, 0));
}

// A short kick on every shot: Idle -> Shoot on the trigger, back when the kick has played.
engine::AnimatorController RecoilController() {
    engine::AnimatorController controller;
    // The trigger parameter and the state share the name Shoot but are separate things: the
    // condition below refers to the parameter, while From and To refer to states.
    controller.Parameters = {{"Shoot", engine::AnimatorParameterType::Trigger}};
    engine::AnimatorLayer layer;
    layer.States = {{"Idle", 1.0f, true}, {"Shoot", 0.12f, false}};
    engine::AnimatorTransition kick;
    kick.From                = std::string(engine::AnimatorTransition::AnyState);
    kick.To                  = "Shoot";
    kick.Conditions          = {engine::AnimatorCondition::Trigger("Shoot")};
    // Lets a shot fired during the 0.12 kick start it over; without this the second shot would
    // show no kick of its own.
    kick.CanTransitionToSelf = true;
    engine::AnimatorTransition settle;
    settle.From        = "Shoot";
    settle.To          = "Idle";
    settle.HasExitTime = true;
    // Exit time counts in lengths of the state, not in seconds, so 1.0 waits for the whole kick
    // before settling.
    settle.ExitTime    = 1.0f;
    layer.Transitions  = {kick, settle};
    controller.Layers  = {layer};
    return controller;
}

// The parts every weapon has; the kind's look and shooting type come from its builder.
template <class TWeapon>
void Assemble(engine::Entity& root, ShootingTypeBase& shootingType, const WeaponTuning& tuning) {
    // TWeapon needs a default constructor and a SetShooting method. The shooting type comes in by
    // reference, and each builder passes a component it has already added to this root, so it
    // lives alongside the parts it is connected to.
    auto& weapon   = root.AddComponent<TWeapon>();
    auto& detector = root.AddComponent<Weapon::WeaponTargetDetector>();
    detector.SetWeaponTransform(&root.transform());
    root.AddComponent<Weapon::WeaponTargetAiming>().SetSpeed(tuning.AimingSpeed);
    auto& animator = root.AddComponent<engine::Animator>(RecoilController());
    auto& weaponAnimator = root.AddComponent<Weapon::WeaponAnimator>();
    weaponAnimator.SetAnimator(&animator);
    auto& shooting = root.AddComponent<Weapon::Shooting::WeaponShooting>();
    // The detector and the weapon animator must exist before this call, and the weapon is given
    // its shooting component only once that has its parts.
    shooting.SetParts(detector, &weaponAnimator, shootingType);
    weapon.SetShooting(&shooting);
}

struct Palette {
    std::shared_ptr<engine::Material> Body;
    std::shared_ptr<engine::Material> Metal;
    std::shared_ptr<engine::Material> Accent;
};

// Each call makes three new materials, so recolouring one weapon's palette leaves the others
// alone. The metal colour is the same for every kind; `name` keeps the material names apart, as in
// PistolMetal and RifleMetal.
Palette Colors(Color body, Color accent, const std::string& name) {
    return {engine::Material::Create(body, name + "Body"), engine::Material::Create(Color(0.2f, 0.21f, 0.24f), name + "Metal"),
            engine::Material::Create(accent, name + "Accent")};
}

void BuildPistol(engine::Entity& root) {
    const auto tuning = engine::Resources::Load<WeaponTuning>(TuningPath);
    const Palette p = Colors(Color(0.28f, 0.29f, 0.33f), Color(1.0f, 0.75f, 0.2f), "Pistol");
    Part(root, "Grip", engine::Mesh::Box(Vector3(0.09f, 0.2f, 0.11f)), p.Body, Vector3(0, -0.1f, -0.02f), Vector3(-12, 0, 0));
    Part(root, "Slide", engine::Mesh::Box(Vector3(0.1f, 0.1f, 0.32f)), p.Metal, Vector3(0, 0.02f, 0.1f));
    Part(root, "Sight", engine::Mesh::Box(Vector3(0.03f, 0.03f, 0.05f)), p.Accent, Vector3(0, 0.085f, 0.22f));
    // Level with the slide and just ahead of it: the slide is centred at 0.1 and 0.32 long, so its
    // front is at 0.26 and the muzzle stands 0.04 beyond.
    engine::Entity& muzzle = Muzzle(root, "ShootPoint", Vector3(0, 0.02f, 0.3f));
    auto& shooting = root.AddComponent<DefaultShootingType>();
    shooting.SetShootPoint(&muzzle.transform());
    Assemble<Weapon::Pistol>(root, shooting, tuning);
}

// Four barrels in a square, each turned a little outwards so the pellets fan.
void BuildFourBarrelShotgun(engine::Entity& root) {
    const auto tuning = engine::Resources::Load<WeaponTuning>(TuningPath);
    const Palette p = Colors(Color(0.45f, 0.28f, 0.16f), Color(0.85f, 0.2f, 0.18f), "FourBarrelShotgun");
    Part(root, "Stock", engine::Mesh::Box(Vector3(0.12f, 0.16f, 0.34f)), p.Body, Vector3(0, -0.04f, -0.2f));
    Part(root, "Receiver", engine::Mesh::Box(Vector3(0.22f, 0.22f, 0.16f)), p.Metal, Vector3(0, 0, 0.02f));
    Part(root, "Band", engine::Mesh::Box(Vector3(0.24f, 0.24f, 0.05f)), p.Accent, Vector3(0, 0, 0.36f));
    std::vector<engine::Transform*> points;
    int index = 0;
    // Upper row first and -x before +x, so points 1 and 2 are the upper pair and 3 and 4 the
    // lower. The list keeps the same order as the numbered names.
    for (float y : {0.05f, -0.05f})
        for (float x : {-0.05f, 0.05f}) {
            const std::string n = std::to_string(++index);
            Barrel(root, "Barrel" + n, 0.04f, 0.46f, p.Metal, Vector3(x, y, 0.08f));
            // The barrel runs from 0.08 to 0.54, so the muzzle at 0.56 clears its end. The list
            // holds plain pointers to the children's transforms, which are valid only while those
            // children exist.
            points.push_back(&Muzzle(root, "ShootPoint" + n, Vector3(x, y, 0.56f), x < 0 ? -4.0f : 4.0f).transform());
        }
    auto& shooting = root.AddComponent<FourBarrelShotgunShootingType>();
    shooting.SetRadius(tuning.FourBarrelSpread);
    shooting.SetShootPoints(points);
    Assemble<Weapon::FourBarrelShotgun>(root, shooting, tuning);
}

void BuildRifle(engine::Entity& root) {
    const auto tuning = engine::Resources::Load<WeaponTuning>(TuningPath);
    const Palette p = Colors(Color(0.24f, 0.33f, 0.22f), Color(0.3f, 0.85f, 1.0f), "Rifle");
    Part(root, "Stock", engine::Mesh::Box(Vector3(0.08f, 0.14f, 0.3f)), p.Body, Vector3(0, -0.03f, -0.26f));
    Part(root, "Receiver", engine::Mesh::Box(Vector3(0.1f, 0.14f, 0.36f)), p.Body, Vector3(0, 0, 0.06f));
    Part(root, "Magazine", engine::Mesh::Box(Vector3(0.06f, 0.18f, 0.08f)), p.Metal, Vector3(0, -0.14f, 0.1f), Vector3(10, 0, 0));
    // Placed by its centre and not through Barrel, so it reaches 0.1 to either side of z 0.05.
    Part(root, "Scope", engine::Mesh::Cylinder(0.035f, 0.2f), p.Accent, Vector3(0, 0.1f, 0.05f), Vector3(90, 0, 0));
    Barrel(root, "Barrel", 0.025f, 0.5f, p.Metal, Vector3(0, 0.02f, 0.24f));
    engine::Entity& muzzle = Muzzle(root, "ShootPoint", Vector3(0, 0.02f, 0.76f));
    auto& shooting = root.AddComponent<DefaultShootingType>();
    shooting.SetShootPoint(&muzzle.transform());
    Assemble<Weapon::Rifle>(root, shooting, tuning);
}

// One wide muzzle firing a tight fan of pellets.
void BuildSelfLoadingShotgun(engine::Entity& root) {
    const auto tuning = engine::Resources::Load<WeaponTuning>(TuningPath);
    const Palette p = Colors(Color(0.16f, 0.16f, 0.18f), Color(0.65f, 0.35f, 0.95f), "SelfLoadingShotgun");
    Part(root, "Stock", engine::Mesh::Box(Vector3(0.1f, 0.15f, 0.3f)), p.Body, Vector3(0, -0.03f, -0.24f));
    Part(root, "Receiver", engine::Mesh::Box(Vector3(0.13f, 0.17f, 0.34f)), p.Body, Vector3(0, 0, 0.06f));
    Part(root, "Tube", engine::Mesh::Cylinder(0.035f, 0.46f), p.Accent, Vector3(0, -0.07f, 0.4f), Vector3(90, 0, 0));
    Barrel(root, "Barrel", 0.045f, 0.5f, p.Metal, Vector3(0, 0.03f, 0.2f));
    std::vector<engine::Transform*> points;
    // Keeps at least one muzzle even for a count of zero or less, so the shooting type is never
    // handed an empty list.
    const int pellets = tuning.SelfLoadingPellets < 1 ? 1 : tuning.SelfLoadingPellets;
    for (int i = 0; i < pellets; ++i) {
        // Spreads the muzzles evenly from -5 to 5 degrees: three pellets give -5, 0 and 5, five
        // give -5, -2.5, 0, 2.5 and 5. A single pellet is its own case because pellets - 1 would
        // be zero and the division would yield NaN.
        const float yaw = pellets == 1 ? 0.0f : -5.0f + 10.0f * static_cast<float>(i) / static_cast<float>(pellets - 1);
        // The muzzles share one position and differ only in yaw, so the fan opens from a single
        // point, 0.02 past the barrel's end at 0.7.
        points.push_back(&Muzzle(root, "ShootPoint" + std::to_string(i + 1), Vector3(0, 0.03f, 0.72f), yaw).transform());
    }
    // The shooting type that takes a list serves here too, with one point for each pellet where
    // the other shotgun has one for each barrel.
    auto& shooting = root.AddComponent<FourBarrelShotgunShootingType>();
    shooting.SetRadius(tuning.SelfLoadingSpread);
    shooting.SetShootPoints(points);
    Assemble<Weapon::SelfLoadingShotgun>(root, shooting, tuning);
}

// The last part of the path becomes the entity's name: "Prefabs/Weapons/Rifle" gives "Rifle". A
// path without a slash keeps its whole text, because npos + 1 wraps to 0. Each weapon gets the
// same HoldPosition, so a builder must model its weapon around the grip point.
void Register(const std::string& path, void (*build)(engine::Entity&)) {
    const std::size_t slash = path.rfind('/');
    engine::Resources::RegisterPrefab(
        engine::Prefab{path, path.substr(slash + 1), HoldPosition, engine::Quaternion::identity, {1, 1, 1}, build});
}

// Statics in one source file are initialized from top to bottom, so HoldPosition already has its
// value when Register uses it here.
const bool Registered = [] {
    Register("Prefabs/Weapons/Pistol", BuildPistol);
    Register("Prefabs/Weapons/FourBarrelShotgun", BuildFourBarrelShotgun);
    Register("Prefabs/Weapons/Rifle", BuildRifle);
    Register("Prefabs/Weapons/SelfLoadingShotgun", BuildSelfLoadingShotgun);
    return true;
}();

} // namespace

// A spread of zero is allowed, but the pellet count must be positive: a bad count is reported
// here, where the builder would quietly raise it to one.
void CheckWeaponTuning() {
    const auto                     tuning = engine::Resources::Load<WeaponTuning>(TuningPath);
    const ::StaticData::AssetCheck check(TuningPath);
    check.Positive("AimingSpeed", tuning.AimingSpeed);
    check.NotNegative("FourBarrelSpread", tuning.FourBarrelSpread);
    check.NotNegative("SelfLoadingSpread", tuning.SelfLoadingSpread);
    check.Positive("SelfLoadingPellets", tuning.SelfLoadingPellets);
}

} // namespace content::arena
