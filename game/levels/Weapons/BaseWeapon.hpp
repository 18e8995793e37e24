// The weapon component on every weapon template: it reads the touch, aims at the point a fixed depth
// behind the screen under the finger, fires and keeps the reload time. The ten kinds override how
// touches trigger shots (InputHandler) and what a shot releases (InitBullets).
#pragma once
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/input/Touch.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/routines/Routine.hpp"

namespace engine {
class Animator;
class Camera;
class MeshRenderer;
} // namespace engine

namespace LevelGame::Weapons {

class Bullet;
class WeaponController;

class BaseWeapon : public engine::Component {
public:
    engine::Ref<engine::Animator> Animator;

protected:
    engine::Ref<engine::Entity> shootPoint;

public:
    // Editor-set, public so that templates and tests can set them.
    float bulletSpeed  = 100.0f; // force factor of a shot
    float distance     = 20.0f;  // depth of the aim point in front of the camera
    // A touch on a collider of these layers (an enemy) aims the shot through the point touched, still
    // `distance` deep, so a close enemy beside the runner is hit where the player touched it. 0: never.
    int   aimLayers    = 0;
    float reloadTime   = 0.1f;
    float bulletDamage = 1.0f;
    float pushForce    = 50.0f;
    bool  meshToggle   = false;
    engine::AudioClipPtr hitSound;
    engine::AudioClipPtr shotSound; // played on every shot; none plays nothing

protected:
    bool _reload = false;

public:
    bool _isActive = false; // reads touches only while set

protected:
    engine::Vector3                        _direction; // muzzle to the last aim point, not normalised
    engine::Ref<engine::Camera>            _camera;
    engine::Touch                          _touch;
    engine::Ref<WeaponController>          _weaponController;
    std::vector<engine::Ref<engine::MeshRenderer>> _meshList;
    std::vector<engine::Ref<engine::MeshRenderer>> _meshRenderersList;
    engine::Vector3                        _defoultRotation;
    engine::Transform*                     _tr = nullptr;

private:
    engine::RoutineHandle _reloadCor;

public:
    static constexpr const char* Shoot1 = "Shoot";

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

    virtual void CustomAwake();
    virtual void CustomUpdate();
    virtual void InputHandler();
    virtual void Shoot(const engine::Vector3& targetPosition);
    virtual void ShootAnimation();
    virtual void InitBullets(const engine::Vector3& targetPosition);

public:
    // Template wiring: the muzzle, and the renderers ToggleMesh switches.
    void SetParts(engine::Entity& muzzle, std::vector<engine::MeshRenderer*> meshes = {});

    void ResetRotation();
    void WeaponToggle(bool active);
    void ToggleMesh(bool active);

    bool                   IsReloading() const { return _reload; }
    const engine::Vector3& Direction() const { return _direction; }
    engine::Entity*        ShootPoint() const { return shootPoint.Get(); }

protected:
    // The controller's gate; a weapon outside a controller never fires.
    bool IsCanShot() const;
    // Turns the weapon to the point under the touch and points _direction there; false without a camera.
    bool SetRotation();
    engine::Vector3 AimPoint(const engine::Vector3& screenPoint);
    // One pooled bullet at the muzzle, pushed with `force`, with this weapon's damage and push. None
    // (the pool has already warned) when the pool gives nothing.
    Bullet* ReleaseBullet(engine::Entity& muzzle, const engine::Vector3& force);
    static void PlayMuzzleFlash(engine::Entity& muzzle);
    engine::Vector3 TouchPoint() const;

private:
    engine::Routine ReloadCor(float time);
};

} // namespace LevelGame::Weapons
