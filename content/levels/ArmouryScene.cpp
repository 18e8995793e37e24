// Two look-only scenes for the level game's armoury: the ten weapons on a shop shelf with the projectiles
// and effects, and the traps on a platform. Started with --game levels-armoury or --game levels-traps.
#include <memory>
#include <string>
#include <vector>

#include "content/GameCatalog.hpp"
#include "content/levels/ArmouryParts.hpp"
#include "content/levels/ArmouryTemplates.hpp"
#include "content/levels/CharacterPrefab.hpp"
#include "content/levels/WeaponCatalogue.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/render/Screen.hpp"

namespace content::levels {

namespace {

using engine::Color;
using engine::Vector3;

constexpr const char* ArmourySceneName = "LevelsArmoury";
constexpr const char* TrapsSceneName   = "LevelsTraps";

// The sky and ambient light are global render settings, not part of the scene, so they stay in
// force until something else sets them. Only the sun belongs to `scene`.
void Daylight(engine::Scene& scene, Vector3 sunEuler) {
    engine::RenderSettings::SetSkybox(engine::SkyMaterial::Create("ArmouryDay", Color(0.30f, 0.58f, 0.95f), Color(0.85f, 0.92f, 1.0f),
                                                                  Color(0.55f, 0.70f, 0.85f)));
    engine::RenderSettings::SetAmbientLight(Color(0.5f, 0.52f, 0.58f));
    engine::Entity& sun = scene.CreateEntity("Directional Light");
    sun.transform().SetEulerAngles(sunEuler);
    sun.AddComponent<engine::Light>();
}

void Camera(engine::Scene& scene, Vector3 position, Vector3 lookAt, float fov) {
    engine::Entity& camera = scene.CreateEntity("Main Camera");
    camera.transform().SetPosition(position);
    // LookAt works from the current position, so the camera has to be moved first.
    camera.transform().LookAt(lookAt);
    camera.AddComponent<engine::Camera>().SetFieldOfView(fov);
}

// Placed by its centre: a box 0.6 high at y -0.3 has its top at 0. It is only a look, without a
// collider; a caller that needs one adds it to the returned entity.
engine::Entity& Box(engine::Scene& scene, const char* name, Vector3 centre, Vector3 size, Color color) {
    engine::Entity& box = scene.CreateEntity(name);
    box.transform().SetPosition(centre);
    box.AddComponent<engine::MeshRenderer>(engine::Mesh::Box(size), armoury::Paint(color, name));
    return box;
}

// Searches the descendants, not `parent` itself. At each level a match by Find wins before the
// branches are searched in order, so with duplicate names the first branch's match is returned.
// Gives null when nothing matches.
engine::Transform* FindDeep(engine::Transform& parent, const char* name) {
    if (engine::Transform* child = parent.Find(name)) return child;
    for (engine::Transform* child : parent.children())
        if (engine::Transform* found = FindDeep(*child, name)) return found;
    return nullptr;
}

// Starts as a point at the root's position and grows around each mesh. The pivot is thus always
// inside, and an entity without meshes gives a box of zero size. Particles do not count.
engine::Bounds RenderedBounds(const engine::Entity& root) {
    engine::Bounds bounds(root.transform().position(), Vector3::zero);
    for (const auto* renderer : root.GetComponentsInChildren<engine::MeshRenderer>()) bounds.Encapsulate(renderer->bounds());
    return bounds;
}

// Effects that play once would be gone before anyone looks: here they keep emitting.
void KeepPlaying(engine::Entity& root) {
    for (auto* system : root.GetComponentsInChildren<engine::ParticleSystem>(true)) {
        system->SetStopAction(engine::ParticleStopAction::None);
        system->SetLooping(true);
        // Turns the burst into a steady stream with about 60 percent of its particles alive at a
        // time: 7 particles living 0.08 give 52.5 a second, or about 4.2 in view. The lifetime
        // must not be zero, as it is the divisor.
        system->SetEmissionRate(static_cast<float>(system->burstCount()) / system->startLifetime() * 0.6f);
        // Needed for systems that do not start by themselves, such as the muzzle flashes.
        system->Play();
    }
}

// A shelf of weapons seen from the side, muzzles to the right as in the shop, shown at 1.35 times their size.
void PlaceRow(engine::Scene& scene, const std::vector<std::string>& templates, float y, float z) {
    // Works in two passes, because the first weapon's place depends on the width of the whole row.
    // Each weapon is scaled and turned before it is measured, since the bounds are those it has in
    // the world.
    constexpr float Scale = 1.35f, Gap = 0.4f;
    std::vector<engine::Entity*> placed;
    float width = 0.0f;
    for (const std::string& path : templates) {
        engine::Entity& weapon = scene.world().Instantiate(path);
        weapon.transform().SetLocalScale(Vector3(Scale, Scale, Scale));
        weapon.transform().SetEulerAngles(Vector3(0, 90, 0));
        placed.push_back(&weapon);
        width += RenderedBounds(weapon).size().x + Gap;
    }
    // The sum holds one gap too many, which is taken off before centring. Widths of 1 and 2 sum to
    // 3.8 with gaps, so the row is 3.4 wide and starts at -1.7; the second weapon starts at -0.3
    // and ends at 1.7.
    float x = -(width - Gap) / 2;
    for (engine::Entity* weapon : placed) {
        const engine::Bounds bounds = RenderedBounds(*weapon);
        // `x` is the left edge of the next free space. The shift moves the middle of the bounds
        // and not the pivot, which lies off-centre in a weapon, so the rows line up whatever the
        // weapon's shape.
        const Vector3 shift(x + bounds.extents.x - bounds.center.x, y - bounds.center.y, z - bounds.center.z);
        weapon->transform().SetPosition(weapon->transform().position() + shift);
        x += bounds.size().x + Gap;
        KeepPlaying(*weapon);
    }
}

// Places by the pivot, unlike PlaceRow, and replaces the position, rotation and scale the template
// came with. Only a rigidbody on the root itself is made kinematic.
engine::Entity& Show(engine::Scene& scene, const std::string& path, Vector3 position, float yaw = 0.0f, float scale = 1.0f) {
    engine::Entity& shown = scene.world().Instantiate(path);
    shown.transform().SetPosition(position);
    shown.transform().SetEulerAngles(Vector3(0, yaw, 0));
    shown.transform().SetLocalScale(Vector3(scale, scale, scale));
    // On display, not in flight.
    if (auto* body = shown.GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
    return shown;
}

// Shelves of weapons in catalogue order, cheapest at the top left: five to a shelf in a landscape window,
// two in a portrait one (a phone's).
void BuildArmoury(engine::Scene& scene) {
    // Templates are instantiated by path below, so they have to be registered first.
    RegisterArmouryTemplates();
    Daylight(scene, Vector3(40, -30, 0));
    const bool  portrait = engine::Screen::aspect() < 1.0f;
    const long  perRow   = portrait ? 2 : 5;
    const float rowStep  = portrait ? 1.25f : 1.55f, lowest = 0.75f;

    std::vector<std::string> templates;
    for (const auto& config : WeaponCatalogue().WeaponConfigs) templates.push_back(config.WeaponTemplate);
    // Rounds up, so a part-filled shelf still counts: ten weapons make two rows of five, or five
    // rows of two in portrait.
    const long  rows = (static_cast<long>(templates.size()) + perRow - 1) / perRow;
    // Rows are laid from the top down, and the last one always lands at `lowest`. Ten weapons put
    // the top row at 2.3 in landscape and 5.75 in portrait.
    const float top  = lowest + rowStep * static_cast<float>(rows - 1);
    for (long row = 0; row < rows; ++row) {
        const float y     = top - rowStep * static_cast<float>(row);
        const auto  first = templates.begin() + row * perRow;
        // The last row may be short, and stepping a full row on from its start could pass the end
        // of the list.
        const auto  last  = row + 1 == rows ? templates.end() : first + perRow;
        PlaceRow(scene, {first, last}, y, 0.0f);
        // The bottom row gets no board because the counter, whose top is at 0, lies beneath it.
        if (row + 1 < rows) Box(scene, "Shelf", Vector3(0, y - 0.62f, 0.1f), Vector3(12.5f, 0.12f, 1.6f), Color(0.56f, 0.36f, 0.2f));
    }
    // Halfway between -0.3 and 0.6 above the top row, so the portrait view follows the number of
    // rows: a top of 5.75 gives 3.025. The landscape camera is fixed and does not use it.
    const float middle = (top + 0.6f - 0.3f) / 2;
    if (portrait)
        Camera(scene, Vector3(0, middle + 0.7f, -8.6f), Vector3(0, middle, 0), 50.0f);
    else
        Camera(scene, Vector3(0, 1.75f, -8.2f), Vector3(0, 1.0f, 0), 42.0f);
    Box(scene, "Backdrop", Vector3(0, top / 2, 1.2f), Vector3(16, top + 5, 0.3f), Color(0.2f, 0.24f, 0.36f));
    Box(scene, "Counter", Vector3(0, -0.3f, -0.8f), Vector3(13, 0.6f, 3.4f), Color(0.56f, 0.36f, 0.2f));

    // The projectiles, twice their size, and the effects along the counter's front edge.
    const char* projectiles[] = {BulletTemplate, CapsuleBulletTemplate, GrenadeBulletTemplate, HandGrenadeBulletTemplate};
    // Four items 0.9 apart are centred when they start at -1.35, ending at 1.35. In landscape they
    // run from 1.2 to 3.9, leaving the left side to the effects.
    const float projectilesFrom = portrait ? -1.35f : 1.2f;
    for (int i = 0; i < 4; ++i)
        Show(scene, projectiles[i], Vector3(projectilesFrom + 0.9f * static_cast<float>(i), 0.25f, -1.9f), -60, 2.0f);
    struct Shown {
        const char* Path;
        Vector3     At;
    };
    // The narrow portrait view leaves out the explosion and brings the two hits closer to the
    // camera.
    const std::vector<Shown> effects =
        portrait ? std::vector<Shown>{{EnemyHitVfx, {-1.2f, 0.1f, -3.0f}}, {WallHitVfx, {1.2f, 0.1f, -3.0f}}}
                 : std::vector<Shown>{{EnemyHitVfx, {-2.4f, 0.1f, -2.2f}}, {WallHitVfx, {-1.2f, 0.1f, -2.2f}}, {ExplosionVfx, {-4.0f, 0.1f, -2.2f}}};
    for (const Shown& shown : effects) {
        engine::Entity& effect = Show(scene, shown.Path, shown.At);
        // Tips the effect's +z to point upwards, replacing the rotation Show has just set.
        effect.transform().SetEulerAngles(Vector3(-90, 0, 0));
        KeepPlaying(effect);
    }
}

// A 6 x 10 platform, as the levels use, with every trap on it, a sprung copy of the spring and two
// stand-ins for enemies to show the scale.
void BuildTraps(engine::Scene& scene) {
    RegisterArmouryTemplates();
    Daylight(scene, Vector3(50, -35, 0));
    if (engine::Screen::aspect() < 1.0f)
        Camera(scene, Vector3(0, 9.5f, -14.0f), Vector3(0, 0.4f, 1.2f), 52.0f);
    else
        Camera(scene, Vector3(0, 6.0f, -9.0f), Vector3(0, 0.8f, 0.8f), 52.0f);
    // Centred at -0.1 and 0.2 thick, so its surface is at 0 and whatever is shown at y 0 stands on
    // it.
    Box(scene, "PlatformTop", Vector3(0, -0.1f, 0), Vector3(6, 0.2f, 10), Color(0.36f, 0.78f, 0.45f))
        .AddComponent<engine::BoxCollider>(Vector3(6, 0.2f, 10));
    // Its top meets the underside of the slab at -0.2, and it is slightly narrower so that their
    // sides do not lie in the same plane.
    Box(scene, "PlatformEarth", Vector3(0, -0.6f, 0), Vector3(5.9f, 0.8f, 9.9f), Color(0.55f, 0.40f, 0.28f));
    Box(scene, "NextPlatform", Vector3(1.5f, -0.4f, 14), Vector3(6, 1, 6), Color(0.36f, 0.78f, 0.45f));

    Show(scene, BarrelTrap, Vector3(-2.1f, 0, -3.4f));
    Show(scene, BarrelTrap, Vector3(-1.2f, 0, -3.9f), 40);
    Show(scene, SpringTrapTemplate, Vector3(1.7f, 0, -3.3f));
    engine::Entity& sprung = Show(scene, SpringTrapTemplate, Vector3(1.8f, 0, -0.9f));
    constexpr float Rise = 1.2f;
    // One constant lifts the plate and stretches the spring, which keeps the two together. The
    // template must have parts with both names, because the results of Find are used directly.
    sprung.transform().Find(TrapParts::Plate)->Translate(Vector3(0, Rise, 0));
    sprung.transform().Find(TrapParts::Spring)->SetLocalScale(Vector3(1, Rise, 1));
    Show(scene, ScytheTrapTemplate, Vector3(-1.3f, 0, -0.8f));
    Show(scene, BeamTrapTemplate, Vector3(0, 0, 1.5f));
    Show(scene, IronBeamTemplate, Vector3(2.4f, 0, 0.9f));
    Show(scene, TargetTemplate, Vector3(0, 0, 2.9f));
    engine::Entity& blast = Show(scene, BarrelExplosionVfx, Vector3(1.5f, 0.6f, 13.5f));
    KeepPlaying(blast);
    Show(scene, PaintSplashVfx, Vector3(0.5f, 0.1f, 13.0f));

    engine::Entity& slid = Show(scene, SpikedWallTemplate, Vector3(4.2f, 0, 13.2f), 90);
    engine::Transform& wall = *slid.transform().Find(TrapParts::Wall);
    // Slides the wall 2.6 backwards along its own forward axis, so it must come after Show has
    // turned the template.
    wall.SetPosition(wall.position() - wall.forward() * 2.6f);

    // The runner at the platform's first point, with a weapon in its hand as the weapon controller puts it.
    engine::Entity& runner = scene.world().Instantiate(LevelPlayerPath);
    runner.transform().SetPosition(Vector3(0, 0, -4.0f));
    // Only the weapon depends on the hand being found; without one the runner stands empty-handed
    // and the rest of the scene is unaffected. The hand becomes the weapon's parent, so the weapon
    // follows it.
    if (engine::Transform* hand = FindDeep(runner.transform(), WeaponHandName))
        scene.world().Instantiate(HandMiniGunTemplate, hand);

    const auto enemy = armoury::Paint(Color(0.95f, 0.35f, 0.3f), "StandIn");
    // A capsule 1.8 high centred at 0.9 has its foot on the platform's surface.
    for (const Vector3& at : {Vector3(0.4f, 0.9f, 1.9f), Vector3(-0.6f, 0.9f, 3.6f)}) {
        engine::Entity& standIn = scene.CreateEntity("StandIn");
        standIn.transform().SetPosition(at);
        standIn.AddComponent<engine::MeshRenderer>(engine::Mesh::Capsule(0.35f, 1.8f), enemy);
    }
}

void BootArmoury() {
    engine::SceneManager::RegisterScene(ArmourySceneName, BuildArmoury);
    // Loaded with the first frame, once the window has given the screen its size.
    engine::SceneManager::LoadSceneAsync(ArmourySceneName);
}

// This scene also picks its camera by the screen's aspect, so it too is loaded asynchronously and
// not built on the spot.
void BootTraps() {
    engine::SceneManager::RegisterScene(TrapsSceneName, BuildTraps);
    engine::SceneManager::LoadSceneAsync(TrapsSceneName);
}

// Only the boot functions are recorded at this point; the scenes and their templates are
// registered when the chosen game starts.
const bool Registered = [] {
    GameCatalog::Register({"levels-armoury", BootArmoury});
    GameCatalog::Register({"levels-traps", BootTraps});
    return true;
}();

} // namespace

} // namespace content::levels
