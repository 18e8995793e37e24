// The level game's weapons, projectiles, effects and traps as templates: their resource paths and the
// names of the child parts their components find or move.
#pragma once
#include <array>

namespace content::levels {

// Weapons (the catalogue names them): the root sits in the hand, looking along +z.
namespace WeaponParts {
inline constexpr const char* Model           = "Model";           // the looks and the Animator
inline constexpr const char* GripPoint       = "GripPoint";       // where the hand closes, at the root
inline constexpr const char* ShootPoint      = "ShootPoint";      // `shootPoint` of every kind
inline constexpr const char* SecondShotPoint = "SecondShotPoint"; // the hand minigun's other muzzle
inline constexpr const char* MuzzleFlash     = "MuzzleFlash";     // under every muzzle, played per shot
// `shootPoints` of the four-gun and the futurist gun: "ShootPoint0", "ShootPoint1", ...
inline constexpr const char* ShootPointPrefix = "ShootPoint";
} // namespace WeaponParts

inline constexpr const char* PistolTemplate      = "Prefabs/Levels/Weapons/Pistol";
inline constexpr const char* ColorGunTemplate    = "Prefabs/Levels/Weapons/ColorGun";
inline constexpr const char* FourGunTemplate     = "Prefabs/Levels/Weapons/FourGun";
inline constexpr const char* SniperTemplate      = "Prefabs/Levels/Weapons/Sniper";
inline constexpr const char* GungrenadTemplate   = "Prefabs/Levels/Weapons/Gungrenad";
inline constexpr const char* FuturistTemplate    = "Prefabs/Levels/Weapons/Futurist";
inline constexpr const char* AA12Template        = "Prefabs/Levels/Weapons/AA_12";
inline constexpr const char* MiniGunTemplate     = "Prefabs/Levels/Weapons/MiniGun";
inline constexpr const char* HandGrenadeTemplate = "Prefabs/Levels/Weapons/HandGrenade";
inline constexpr const char* HandMiniGunTemplate = "Prefabs/Levels/Weapons/HandMiniGun";

inline constexpr int FourGunMuzzles  = 4;
inline constexpr int FuturistMuzzles = 3;

// Projectiles. Every one carries the tag "Bullet"; the grenades burst from "SpawnPoint0".."SpawnPoint7",
// whose up axes point outwards.
inline constexpr const char* BulletTag              = "Bullet";
inline constexpr const char* BulletTemplate         = "Prefabs/Levels/Bullets/Bullet";
inline constexpr const char* CapsuleBulletTemplate  = "Prefabs/Levels/Bullets/CapsuleBullet";  // sticky, capsule collider
inline constexpr const char* GrenadeBulletTemplate  = "Prefabs/Levels/Bullets/GrenadeBullet";  // contact, box collider
inline constexpr const char* HandGrenadeBulletTemplate = "Prefabs/Levels/Bullets/HandGrenade"; // contact, box collider
inline constexpr const char* SpawnPointPrefix       = "SpawnPoint";
inline constexpr int         GrenadeSpawnPoints     = 8;

// Effects: each plays once on creation and removes itself.
inline constexpr const char* EnemyHitVfx        = "Prefabs/Levels/VFX/EnemyHit";
inline constexpr const char* WallHitVfx         = "Prefabs/Levels/VFX/WallHit";
inline constexpr const char* ExplosionVfx       = "Prefabs/Levels/VFX/Explosion";
inline constexpr const char* BarrelExplosionVfx = "Prefabs/Levels/VFX/BarrelExplosion";
inline constexpr const char* PaintSplashVfx     = "Prefabs/Levels/VFX/PaintSplash";
// The barrel explosion's systems that take a random colour each.
inline constexpr std::array<const char*, 3> BarrelExplosionTinted = {"Fire", "Sparks", "Paint"};

// Traps: the root stands on the platform's top surface. Sized for a platform about 6 units wide.
inline constexpr const char* BarrelTrap      = "Prefabs/Levels/Traps/Barrel";
inline constexpr const char* BeamTrapTemplate = "Prefabs/Levels/Traps/BeamTrap";
inline constexpr const char* IronBeamTemplate = "Prefabs/Levels/Traps/IronBeam"; // a girder on its end
inline constexpr const char* ScytheTrapTemplate = "Prefabs/Levels/Traps/ScytheTrap";
inline constexpr const char* SpikedWallTemplate = "Prefabs/Levels/Traps/SpikedWall";
inline constexpr const char* SpringTrapTemplate = "Prefabs/Levels/Traps/SpringTrap";
inline constexpr const char* TargetTemplate  = "Prefabs/Levels/Traps/Target";

namespace TrapParts {
// Barrel
inline constexpr const char* BarrelModel       = "Model";             // Animator with the trigger "explosion"
inline constexpr const char* Bottom            = "Bottom";            // `bottom`: the drum, under "Model", hidden when it bursts
inline constexpr const char* ExplosionPosition = "ExplosionPosition"; // `explosionPosition`
inline constexpr const char* PaintSplashPoint  = "PaintSplashPoint";  // `paintbleVFXTransform`
// Rope beam
inline constexpr const char* Rope     = "Rope";     // `rope`: the collider the beam rests on
inline constexpr const char* IronBeam = "IronBeam"; // the falling beam's dynamic body (both beam traps)
// Scythe
inline constexpr const char* Scythe = "Scythe"; // `scythe`: the blade's kinematic body, spins about its up axis
// Spiked wall and target
inline constexpr const char* Wall   = "Wall";   // the spiked wall's kinematic body; slides along its -forward
inline constexpr const char* Target = "Target"; // the board that is shot and sinks
// Spring
inline constexpr const char* Plate  = "Plate";  // the spring trap's kinematic body, jumps up
inline constexpr const char* Spring = "Spring"; // `spring`: one unit tall at y scale 1, from its base up
} // namespace TrapParts

// Registering is safe more than once.
void RegisterWeaponTemplates();
void RegisterBulletTemplates();
void RegisterVfxTemplates();
void RegisterTrapTemplates();
void RegisterArmouryTemplates(); // all four

} // namespace content::levels
