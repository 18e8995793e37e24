/*
 * Registers the player's prefab during static initialization and assembles the player whenever
 * that prefab is built. The build loads one tuning record, puts the movement, turning, attack,
 * health and death components on the root, then hangs the shield, a look made of primitive meshes
 * and a camera rig beneath it. The tuning check loads the same record from the same path, so it
 * judges the values the build will use. A new tuning field therefore touches the struct, its JSON
 * record, the build and the check.
 */
#include "game/arena/StaticData/AssetCheck.hpp"
#include "content/arena/TuningChecks.hpp"
#include <memory>

#include "content/arena/CombatLayers.hpp"
#include "content/arena/HudPrefabs.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/CharacterController.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/arena/Characters/Player/PlayerAttack.hpp"
#include "game/arena/Characters/Player/PlayerCameraRig.hpp"
#include "game/arena/Characters/Player/PlayerDeath.hpp"
#include "game/arena/Characters/Player/PlayerHealth.hpp"
#include "game/arena/Characters/Player/PlayerMovement.hpp"
#include "game/arena/Characters/Player/PlayerRotationToClosestTarget.hpp"
#include "game/arena/Services/GameFactory/GameFactory.hpp"

namespace content::arena {

namespace {

using engine::Color;
using engine::Vector3;

// ControllerHeight sizes both the collision capsule and the visible figure, so changing it keeps
// the two in step; ControllerRadius changes the capsule alone.
struct PlayerTuning {
    int   Health            = 100;
    float MovementSpeed     = 5.0f;
    float RotationSpeed     = 8.0f;
    float ControllerHeight  = 1.8f;
    float ControllerRadius  = 0.4f;
    float CameraHeight      = 15.0f;
    float CameraDistance    = 9.5f;
    float CameraPitch       = 57.0f;
    float CameraFieldOfView = 52.0f;
};
ENGINE_JSON_RECORD(PlayerTuning, Health, MovementSpeed, RotationSpeed, ControllerHeight, ControllerRadius, CameraHeight,
                   CameraDistance, CameraPitch, CameraFieldOfView)

constexpr const char* TuningPath = "Tuning/Player";

// Position and angles are relative to `parent`, so the part moves and turns with it. The material
// is shared, not cloned: the head and the chest hold the same one, and a later change to it would
// show on both.
void Part(engine::Entity& parent, const char* name, engine::Mesh mesh, const std::shared_ptr<engine::Material>& material,
          Vector3 position, Vector3 euler = Vector3::zero) {
    engine::Entity& part = parent.world().CreateEntity(name, &parent.transform());
    part.transform().SetLocalPosition(position);
    part.transform().SetLocalEulerAngles(euler);
    part.AddComponent<engine::MeshRenderer>(mesh, material);
}

// A bright armoured figure with a visor, so its facing reads from the follow camera.
void BuildLook(engine::Entity& root, float height) {
    auto suit  = engine::Material::Create(Color(0.16f, 0.55f, 0.92f), "PlayerSuit");
    auto armor = engine::Material::Create(Color(0.93f, 0.93f, 0.96f), "PlayerArmor");
    auto visor = engine::Material::Create(Color(0.10f, 0.95f, 0.85f), "PlayerVisor");
    visor->SetEmission(Color(0.05f, 0.6f, 0.55f));
    auto dark = engine::Material::Create(Color(0.12f, 0.14f, 0.18f), "PlayerBoots");
    // Height moves the parts but does not scale them all: at 1.8 the torso is 1.116 long and
    // centred at 0.678, and the head is centred at 1.5. The chest, head and boots keep fixed
    // sizes, so a very different height opens gaps between them.
    const float torso = height * 0.62f;
    Part(root, "Body", engine::Mesh::Capsule(0.36f, torso), suit, Vector3(0, torso / 2 + 0.12f, 0));
    Part(root, "Chest", engine::Mesh::Box(Vector3(0.62f, 0.42f, 0.42f)), armor, Vector3(0, torso * 0.72f, 0.02f));
    Part(root, "Head", engine::Mesh::Sphere(0.27f), armor, Vector3(0, height - 0.3f, 0));
    Part(root, "Visor", engine::Mesh::Box(Vector3(0.36f, 0.11f, 0.08f)), visor, Vector3(0, height - 0.28f, 0.23f));
    Part(root, "Backpack", engine::Mesh::Box(Vector3(0.44f, 0.5f, 0.2f)), dark, Vector3(0, torso * 0.7f, -0.3f));
    Part(root, "LeftBoot", engine::Mesh::Box(Vector3(0.2f, 0.16f, 0.34f)), dark, Vector3(-0.16f, 0.08f, 0.04f));
    Part(root, "RightBoot", engine::Mesh::Box(Vector3(0.2f, 0.16f, 0.34f)), dark, Vector3(0.16f, 0.08f, 0.04f));
}

// The height, distance and pitch belong together. From 15 up and 9.5 behind, a pitch of 57 degrees
// meets the ground 15 / tan 57 = 9.74 ahead, about a quarter of a unit past the player's origin.
// Changing one of them alone moves the player away from the middle of the view.
void BuildCameraRig(engine::Entity& root, const PlayerTuning& tuning) {
    engine::Entity& rig = root.world().CreateEntity("CameraRig", &root.transform());
    rig.SetTag("MainCamera");
    auto& follow = rig.AddComponent<Characters::Player::PlayerCameraRig>();
    follow.SetOffset(Vector3(0.0f, tuning.CameraHeight, -tuning.CameraDistance));
    follow.SetRotation(engine::Quaternion::Euler(tuning.CameraPitch, 0.0f, 0.0f));
    auto& camera = rig.AddComponent<engine::Camera>();
    camera.SetFieldOfView(tuning.CameraFieldOfView);
    camera.SetDepth(1); // drawn over any camera the scene itself holds
}

// Tuning is loaded here and not at registration, which runs during static initialization, before
// the program has started up.
void BuildPlayer(engine::Entity& root) {
    ApplyCombatLayers();
    const auto tuning = engine::Resources::Load<PlayerTuning>(TuningPath);
    root.SetLayer(PlayerLayer);

    auto& controller = root.AddComponent<engine::CharacterController>();
    controller.SetHeight(tuning.ControllerHeight);
    controller.SetRadius(tuning.ControllerRadius);
    // The centre sits at half the height, so the capsule's foot is at the root's origin: 1.8 gives
    // 0.9, spanning 0 to 1.8. Placing the root on the ground then places the player on the ground.
    controller.SetCenter(Vector3(0.0f, tuning.ControllerHeight / 2, 0.0f));

    auto& movement = root.AddComponent<Characters::Player::PlayerMovement>();
    movement.SetCharacterController(controller);
    movement.SetMovementSpeed(tuning.MovementSpeed);
    root.AddComponent<Characters::Player::PlayerRotationToClosestTarget>().SetRotationSpeed(tuning.RotationSpeed);
    auto& attack = root.AddComponent<Characters::Player::PlayerAttack>();
    auto& health = root.AddComponent<Characters::Player::PlayerHealth>();
    health.SetHealth(tuning.Health);
    // Death is wired to the health, movement and attack components by reference, so these three
    // have to be added first.
    root.AddComponent<Characters::Player::PlayerDeath>().SetParts(health, movement, attack);
    hud::AddPlayerShield(root);

    BuildLook(root, tuning.ControllerHeight);
    BuildCameraRig(root, tuning);
}

// Nothing reads the flag; initializing it is what runs the registration.
const bool Registered = [] {
    engine::Resources::RegisterPrefab(engine::Prefab{Services::GameFactory::GameFactory::PlayerTemplatePath, "Player",
                                                     {}, engine::Quaternion::identity, {1, 1, 1}, BuildPlayer});
    return true;
}();

} // namespace

void CheckPlayerTuning() {
    const auto                     tuning = engine::Resources::Load<PlayerTuning>(TuningPath);
    const ::StaticData::AssetCheck check(TuningPath);
    check.Positive("Health", tuning.Health);
    check.Positive("MovementSpeed", tuning.MovementSpeed);
    check.Positive("RotationSpeed", tuning.RotationSpeed);
    check.Positive("ControllerRadius", tuning.ControllerRadius);
    check.Positive("ControllerHeight", tuning.ControllerHeight);
    check.Positive("CameraFieldOfView", tuning.CameraFieldOfView);
    // A perspective view depends on the tangent of half the angle, which has no value at 180
    // degrees, so the limit stays just below.
    check.AtMost("CameraFieldOfView", tuning.CameraFieldOfView, 179.0);
    // Zero and negative values are usable here, so only infinities and NaN are turned away. The
    // first entry spells out std::pair because its type settles the list's type for the bare
    // braces after it.
    for (const auto& [name, value] : {std::pair{"CameraHeight", tuning.CameraHeight}, {"CameraDistance", tuning.CameraDistance},
                                      {"CameraPitch", tuning.CameraPitch}})
        check.Finite(name, value);
}

} // namespace content::arena
