/*
 * Turns the registered armoury templates, which hold only looks, into working weapons, projectiles
 * and traps. Arming replaces a template's build function with one that runs the old looks and then
 * a lambda that adds game components and wires them to parts found by name. Those lambdas run when
 * a template is built, so tuning is read and missing parts are reported then, not at arming. The
 * bullet pool and the weapon controller arm the templates first, so callers may use them in any
 * order.
 */
#include "content/levels/LevelArmoury.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/levels/ArmouryTemplates.hpp"
#include "content/levels/CharacterPrefab.hpp"
#include "content/levels/LevelEnemyPrefabs.hpp"
#include "content/levels/WeaponCatalogue.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/storage/Json.hpp"
#include "engine/tween/AnimationCurve.hpp"
#include "engine/tween/Ease.hpp"
#include "game/levels/Managers/SoundClips.hpp"
#include "game/levels/Traps/Barrel.hpp"
#include "game/levels/Traps/BarrelVFX.hpp"
#include "game/levels/Traps/BeamTrap.hpp"
#include "game/levels/Traps/IronBeam.hpp"
#include "game/levels/Traps/PlatformActivation.hpp"
#include "game/levels/Traps/Scythe.hpp"
#include "game/levels/Traps/ScytheTrap.hpp"
#include "game/levels/Traps/ShotActivation.hpp"
#include "game/levels/Traps/SpikedWall.hpp"
#include "game/levels/Traps/SpringTrap.hpp"
#include "game/levels/Traps/Target.hpp"
#include "game/levels/Weapons/AA12Gun.hpp"
#include "game/levels/Weapons/Bullet.hpp"
#include "game/levels/Weapons/CapsuleBullet.hpp"
#include "game/levels/Weapons/ColorGun.hpp"
#include "game/levels/Weapons/FourGunWeapon.hpp"
#include "game/levels/Weapons/FuturistGun.hpp"
#include "game/levels/Weapons/GrenadeBullet.hpp"
#include "game/levels/Weapons/Gungrenad.hpp"
#include "game/levels/Weapons/HandGrenade.hpp"
#include "game/levels/Weapons/HandMiniGun.hpp"
#include "game/levels/Weapons/MiniGun.hpp"
#include "game/levels/Weapons/Pistol.hpp"
#include "game/levels/Weapons/Sniper.hpp"
#include "game/levels/Weapons/WeaponController.hpp"
#include "game/levels/Weapons/WeaponRecoil.hpp"
#include "game/levels/Utility/Pooler.hpp"

namespace content::levels {

namespace {

namespace Clips = LevelGame::Managers::SoundClips;
using engine::Entity;
using engine::Vector3;
using namespace LevelGame;

// One weapon's record. The values here stand in for a weapon without a record. Some fields serve
// only certain kinds: Offset is read for FourGun, while MiniReloadTime, BulletsNumber and Scatter
// are read for AA_12. The grenade fields are read by ArmGrenade for the projectile, not by the
// weapon.
struct WeaponTuning {
    std::string Kind;
    float       BulletSpeed    = 30.0f;
    float       Distance       = 15.0f;
    float       ReloadTime     = 0.3f;
    float       BulletDamage   = 1.0f;
    float       PushForce      = 50.0f;
    float       Offset         = 0.5f;
    float       MiniReloadTime = 0.0f;
    int         BulletsNumber  = 5;
    float       Scatter        = 1.0f;
    float       GrenadeFuse    = 1.0f;
    float       GrenadeDamage  = 0.25f;
    float       KickDistance   = 0.06f;
    float       KickAngle      = 8.0f;
};
// The list repeats the struct's fields, so a field added, renamed or removed above has to change
// here as well.
ENGINE_JSON_RECORD(WeaponTuning, Kind, BulletSpeed, Distance, ReloadTime, BulletDamage, PushForce, Offset, MiniReloadTime,
                   BulletsNumber, Scatter, GrenadeFuse, GrenadeDamage, KickDistance, KickAngle)

struct ArmouryTuning {
    // Copies of the bullet asked for when AddBulletPool adds its entry.
    int                       BulletPoolSize  = 72;
    std::vector<WeaponTuning> Weapons;
    float                     ScytheSpeed     = 300.0f;
    float                     ScytheRise      = 1.0f;
    float                     ScytheRiseTime  = 0.5f;
    float                     SpringHeight    = 1.6f;
    float                     SpringTime      = 0.45f;
    float                     SpikedWallRange = 2.6f;
    float                     BarrelRadius    = 2.0f;
    float                     BarrelForce     = 100.0f;
};
ENGINE_JSON_RECORD(ArmouryTuning, BulletPoolSize, Weapons, ScytheSpeed, ScytheRise, ScytheRiseTime, SpringHeight, SpringTime,
                   SpikedWallRange, BarrelRadius, BarrelForce)

const ArmouryTuning& Tuning() { return engine::Resources::LoadShared<ArmouryTuning>(WeaponsTuningPath); }

// Linear search by exact name, where the first match wins. An unknown kind is no error: it logs a
// warning and gets the struct's defaults with its name filled in. The result is a copy, so
// changing it leaves the shared tuning alone.
WeaponTuning TuningOf(const std::string& kind) {
    for (const WeaponTuning& weapon : Tuning().Weapons)
        if (weapon.Kind == kind) return weapon;
    engine::Log::Warning("No tuning for the weapon \"" + kind + "\" in " + std::string(WeaponsTuningPath) + ": defaults used");
    WeaponTuning fallback;
    fallback.Kind = kind;
    return fallback;
}

// Depth first: the first entity of that name under `root`, or none.
Entity* FindPart(Entity& root, const std::string& name) {
    // The root's own name is not tested. A child's whole subtree is searched before its next
    // sibling, so a match deep under the first child beats a direct second child of the same name.
    for (engine::Transform* child : root.transform().children()) {
        if (child->entity().name() == name) return &child->entity();
        if (Entity* deeper = FindPart(child->entity(), name)) return deeper;
    }
    return nullptr;
}

// For parts a template cannot work without. The exception rises out of the template's build, and
// names both the template and the part to look for.
Entity& RequirePart(Entity& root, const std::string& name) {
    if (Entity* part = FindPart(root, name)) return *part;
    throw std::logic_error("The template \"" + root.name() + "\" has no part \"" + name + "\"");
}

// Collects the parts prefix0 to prefix(count - 1) in that order, so a count of 4 needs the
// suffixes 0, 1, 2 and 3. A gap in the numbering throws through RequirePart; a count of zero gives
// an empty list.
std::vector<engine::Ref<Entity>> Numbered(Entity& root, const std::string& prefix, int count) {
    std::vector<engine::Ref<Entity>> out;
    for (int i = 0; i < count; ++i) out.emplace_back(RequirePart(root, prefix + std::to_string(i)));
    return out;
}

// A template's looks, then its game components.
struct ArmedBuild {
    // May be empty, in which case the build goes straight to Arm; Arm itself is called unchecked
    // and must be set.
    std::function<void(Entity&)> Looks;
    std::function<void(Entity&)> Arm;

    void operator()(Entity& root) const {
        // Looks come first because the arming step searches for parts that they create.
        if (Looks) Looks(root);
        Arm(root);
    }
};

// Wraps the registered builder of `path` with `arm`, unless it is armed already. Asked of the registry
// itself: registering the looks again (each boot of the level templates does) leaves a template to be
// armed afresh.
void Arm(const std::string& path, std::function<void(Entity&)> arm) {
    // A path that is not registered is passed over silently, so registration has to come before
    // arming.
    if (!engine::Resources::HasPrefab(path)) return;
    // This is a copy; the change takes effect only when it is registered again below.
    engine::Prefab prefab = engine::Resources::GetPrefab(path);
    // target gives a pointer only when the function holds exactly an ArmedBuild. Without this test
    // a second call would wrap the wrapper, and each build would add the game components twice.
    if (prefab.Build.target<ArmedBuild>()) return;
    // The old function is moved into the new ArmedBuild before the assignment replaces it, so the
    // looks survive inside the wrapper.
    prefab.Build = ArmedBuild{std::move(prefab.Build), std::move(arm)};
    engine::Resources::RegisterPrefab(std::move(prefab));
}

// `kind` names the tuning (the catalogue's kind), `sound` the shot clip (the weapon class).
template <class T>
T& AddWeapon(Entity& root, const std::string& kind, const std::string& sound) {
    // Sets what all the weapon classes share; the callers add the fields of their own class to the
    // returned reference.
    auto&              weapon = root.AddComponent<T>();
    const WeaponTuning tuning = TuningOf(kind);
    weapon.bulletSpeed        = tuning.BulletSpeed;
    weapon.distance           = tuning.Distance;
    // Aiming takes in the enemy and target layers and no others.
    weapon.aimLayers          = engine::LayerMask::Of(LevelEnemyLayer) | engine::LayerMask::Of(LevelTargetLayer);
    weapon.reloadTime         = tuning.ReloadTime;
    weapon.bulletDamage       = tuning.BulletDamage;
    weapon.pushForce          = tuning.PushForce;
    // The clip goes by the class name and the tuning by the kind, and the two can differ:
    // "Futurist" is tuned under that name but sounds as "FuturistGun".
    weapon.shotSound          = engine::AudioClips::Find(Clips::Shot(sound));
    weapon._isActive          = true;
    std::vector<engine::MeshRenderer*> meshes;
    // The model is optional: without it there is no recoil component and SetParts receives an
    // empty mesh list. The shoot point below is required and throws when absent.
    if (Entity* model = FindPart(root, WeaponParts::Model)) {
        meshes = model->GetComponentsInChildren<engine::MeshRenderer>(true);
        auto& recoil        = root.AddComponent<Weapons::WeaponRecoil>();
        recoil.model        = *model;
        recoil.kickDistance = tuning.KickDistance;
        recoil.kickAngle    = tuning.KickAngle;
    }
    weapon.SetParts(RequirePart(root, WeaponParts::ShootPoint), std::move(meshes));
    return weapon;
}

// Pairs each weapon template with its component class. The kind strings must match the tuning
// records exactly, since a misspelt one falls back to defaults with just a warning.
void ArmWeapons() {
    Arm(PistolTemplate, [](Entity& r) { AddWeapon<Weapons::Pistol>(r, "Pistol", "Pistol"); });
    Arm(ColorGunTemplate, [](Entity& r) { AddWeapon<Weapons::ColorGun>(r, "ColorGun", "ColorGun"); });
    Arm(FourGunTemplate, [](Entity& r) {
        auto& gun       = AddWeapon<Weapons::FourGunWeapon>(r, "FourGun", "FourGunWeapon");
        // The looks must supply as many numbered shoot points as FourGunMuzzles says, besides the
        // single one that AddWeapon requires.
        gun.shootPoints = Numbered(r, WeaponParts::ShootPointPrefix, FourGunMuzzles);
        gun.offset      = TuningOf("FourGun").Offset;
    });
    Arm(SniperTemplate, [](Entity& r) { AddWeapon<Weapons::Sniper>(r, "Sniper", "Sniper"); });
    Arm(GungrenadTemplate, [](Entity& r) { AddWeapon<Weapons::Gungrenad>(r, "Gungrenad", "Gungrenad").bulletCapsule = CapsuleBulletTemplate; });
    Arm(FuturistTemplate, [](Entity& r) {
        AddWeapon<Weapons::FuturistGun>(r, "Futurist", "FuturistGun").shootPoints = Numbered(r, WeaponParts::ShootPointPrefix, FuturistMuzzles);
    });
    Arm(AA12Template, [](Entity& r) {
        auto&              gun    = AddWeapon<Weapons::AA12Gun>(r, "AA_12", "AA12Gun");
        // A second lookup, because AddWeapon copies only the shared fields and does not hand its
        // record back.
        const WeaponTuning tuning = TuningOf("AA_12");
        gun.miniReloadTime        = tuning.MiniReloadTime;
        gun.bulletsNumber         = tuning.BulletsNumber;
        gun.scatter               = tuning.Scatter;
    });
    Arm(MiniGunTemplate, [](Entity& r) { AddWeapon<Weapons::MiniGun>(r, "MiniGun", "MiniGun"); });
    Arm(HandGrenadeTemplate,
        [](Entity& r) { AddWeapon<Weapons::HandGrenade>(r, "HandGrenade", "HandGrenade").bulletCapsule = HandGrenadeBulletTemplate; });
    Arm(HandMiniGunTemplate, [](Entity& r) {
        AddWeapon<Weapons::HandMiniGun>(r, "HandMiniGun", "HandMiniGun").secondShotPoint = RequirePart(r, WeaponParts::SecondShotPoint);
    });
}

// T is the projectile's class. Its fuse and damage come from the record of the weapon that
// launches it, so weaponKind names a weapon and not the projectile.
template <class T>
void ArmGrenade(const std::string& path, const std::string& weaponKind) {
    // The kind is captured by value because the lambda is stored in the registry and runs long
    // after this call returns.
    Arm(path, [weaponKind](Entity& r) {
        const WeaponTuning tuning = TuningOf(weaponKind);
        auto&              grenade = r.AddComponent<T>();
        grenade.explosionTime      = tuning.GrenadeFuse;
        grenade.damage             = tuning.GrenadeDamage;
        // When no clip is found, the component's own sound list is left as it was.
        if (auto clip = engine::AudioClips::Find(Clips::Explosion)) grenade.explosionSounds = {clip};
        grenade.FindSpawnPoints(SpawnPointPrefix);
    });
}

void ArmProjectiles() {
    Arm(BulletTemplate, [](Entity& r) {
        auto& bullet = r.AddComponent<Weapons::Bullet>();
        // Each bullet built gets its own read-only copy of the schemes.
        bullet.bulletsDataConfig =
            std::make_shared<const Configs::Weapons::BulletsDataConfig>(BulletSchemes());
    });
    ArmGrenade<Weapons::CapsuleBullet>(CapsuleBulletTemplate, "Gungrenad");
    ArmGrenade<Weapons::GrenadeBullet>(GrenadeBulletTemplate, "Gungrenad");
    // The same class as the line above but tuned from another weapon, so the two grenades can
    // differ in fuse and damage.
    ArmGrenade<Weapons::GrenadeBullet>(HandGrenadeBulletTemplate, "HandGrenade");
    Arm(BarrelExplosionVfx, [](Entity& r) {
        auto& tint = r.AddComponent<Traps::BarrelVFX>();
        // Layers are optional here: a name with no entity, or an entity with no particle system,
        // is skipped instead of throwing.
        for (const char* name : BarrelExplosionTinted)
            if (Entity* layer = FindPart(r, name))
                if (auto* particles = layer->GetComponent<engine::ParticleSystem>()) tint.particleSystems.emplace_back(*particles);
        tint.colors = {engine::Color(1.0f, 0.55f, 0.1f), engine::Color(1.0f, 0.85f, 0.2f), engine::Color(0.95f, 0.25f, 0.6f),
                       engine::Color(0.35f, 0.9f, 1.0f), engine::Color(0.55f, 1.0f, 0.35f)};
    });
}

// Null when the entity itself has no audio source; children are not searched.
engine::AudioSource* SoundOn(Entity& entity) { return entity.GetComponent<engine::AudioSource>(); }

// Shared by the wall that is shot directly and the wall behind a target. It adds no trigger, so
// the caller must connect one.
Traps::SpikedWall& AddSpikedWall(Entity& wall) {
    auto& trap = wall.AddComponent<Traps::SpikedWall>();
    trap.ease  = engine::Ease::OutBack;
    trap.range = Tuning().SpikedWallRange;
    trap.sFX   = SoundOn(wall);
    return trap;
}

void ArmTraps() {
    Arm(BarrelTrap, [](Entity& r) {
        auto& barrel               = r.AddComponent<Traps::Barrel>();
        Entity& model              = RequirePart(r, TrapParts::BarrelModel);
        barrel.animator            = model.GetComponent<engine::Animator>();
        // The two effects are given by template path, while the points below are entities of this
        // barrel.
        barrel.VFX                 = BarrelExplosionVfx;
        barrel.paintbleVFX         = PaintSplashVfx;
        barrel.paintbleVFXTransform = RequirePart(r, TrapParts::PaintSplashPoint);
        barrel.audioSource         = SoundOn(r);
        barrel.explosionPosition   = RequirePart(r, TrapParts::ExplosionPosition);
        barrel.bottom              = RequirePart(r, TrapParts::Bottom);
        barrel.radius              = Tuning().BarrelRadius;
        barrel.force               = Tuning().BarrelForce;
    });
    Arm(BeamTrapTemplate, [](Entity& r) {
        // The trap component goes on the rope, beside the collider it refers to, and the beam gets
        // a component of its own.
        Entity& rope = RequirePart(r, TrapParts::Rope);
        rope.AddComponent<Traps::BeamTrap>().rope = rope.GetComponent<engine::Collider>();
        RequirePart(r, TrapParts::IronBeam).AddComponent<Traps::IronBeam>();
    });
    Arm(IronBeamTemplate, [](Entity& r) { RequirePart(r, TrapParts::IronBeam).AddComponent<Traps::IronBeam>(); });
    Arm(ScytheTrapTemplate, [](Entity& r) {
        // The blade carries its own component and the rigidbody, while the trap that drives it
        // sits on the root.
        Entity& blade = RequirePart(r, TrapParts::Scythe);
        blade.AddComponent<Traps::Scythe>();
        auto& trap        = r.AddComponent<Traps::ScytheTrap>();
        trap.scythe       = blade.GetComponent<engine::Rigidbody>();
        trap.speed        = Tuning().ScytheSpeed;
        trap.endPositionY = Tuning().ScytheRise;
        trap.duration     = Tuning().ScytheRiseTime;
        trap.sFX          = SoundOn(r);
        // Hidden in the floor, it cannot be shot: it rises as the player arrives on its platform.
        r.AddComponent<Traps::PlatformActivation>().trap = trap;
    });
    Arm(SpikedWallTemplate, [](Entity& r) {
        Entity& wall = RequirePart(r, TrapParts::Wall);
        // The right side of the assignment is evaluated first, so the SpikedWall is already on the
        // entity when its ShotActivation is added.
        wall.AddComponent<Traps::ShotActivation>().trap = AddSpikedWall(wall);
    });
    Arm(SpringTrapTemplate, [](Entity& r) {
        Entity& plate       = RequirePart(r, TrapParts::Plate);
        auto&   spring      = plate.AddComponent<Traps::SpringTrap>();
        spring.spring       = RequirePart(r, TrapParts::Spring);
        spring.endPositionY = Tuning().SpringHeight;
        spring.duration     = Tuning().SpringTime;
        // A quick kick that overshoots and settles.
        spring.curve = engine::AnimationCurve({{0.0f, 0.0f}, {0.45f, 1.12f}, {0.7f, 0.96f}, {1.0f, 1.0f}});
        spring.sFX   = SoundOn(plate);
        // The activation sits on the plate, the same entity as the spring trap it refers to.
        plate.AddComponent<Traps::ShotActivation>().trap = spring;
    });
    Arm(TargetTemplate, [](Entity& r) {
        Entity& target = RequirePart(r, TrapParts::Target);
        // Searched in two steps, so that only a wall inside the "SpikedWall" part can match. This
        // wall gets no ShotActivation; the target holds the reference to it instead.
        Entity& wall   = RequirePart(RequirePart(r, "SpikedWall"), TrapParts::Wall);
        target.AddComponent<Traps::Target>()._spikedWall = AddSpikedWall(wall);
    });
}

} // namespace

// Registration goes first because Arm ignores unknown paths. The order of the three arming calls
// does not matter, as each template refers to others only by path.
void ArmLevelTemplates() {
    RegisterArmouryTemplates();
    ArmWeapons();
    ArmProjectiles();
    ArmTraps();
}

engine::Prefab TemplateLooks(const std::string& path) {
    engine::Prefab prefab = engine::Resources::GetPrefab(path);
    // The pointer leads into prefab.Build, the very object being assigned. That holds because
    // std::function copies the new value before it drops the old one. The registry keeps its armed
    // version, since prefab is a copy.
    if (const auto* armed = prefab.Build.target<ArmedBuild>()) prefab.Build = armed->Looks;
    return prefab;
}

int BulletPoolSize() { return Tuning().BulletPoolSize; }

// Arming has to come before GetPrefab, because the pool entry keeps the prefab it is given here
// and would otherwise build bullets without their component. Each call appends another entry, so
// call it once for a pooler.
void AddBulletPool(LevelGame::Pooler& pooler) {
    ArmLevelTemplates();
    pooler.Pools.push_back({Weapons::Bullet::PoolTag, engine::Resources::GetPrefab(BulletTemplate), BulletPoolSize()});
}

Weapons::WeaponController& AddWeaponController(Entity& character) {
    ArmLevelTemplates();
    // A missing hand is tolerated: the controller goes on the character's root and a warning is
    // logged.
    Entity* hand = FindPart(character, WeaponHandName);
    if (!hand) engine::Log::Warning("The character \"" + character.name() + "\" has no weapon hand: the weapon sits at its root");
    auto& controller             = (hand ? *hand : character).AddComponent<Weapons::WeaponController>();
    controller.weaponDataConfigs = WeaponCatalogue();
    return controller;
}

} // namespace content::levels
