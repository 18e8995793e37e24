/*
 * Turns a fresh touch into a shot. While the weapon is active, Update leads to InputHandler, which
 * puts the touch through the reload, UI and controller checks. SetRotation then turns the weapon
 * and stores _direction, and Shoot releases the bullets and starts the reload countdown, whose
 * _reload flag blocks further touches until it ends. Aiming has to come before Shoot, because the
 * default InitBullets builds its force from the stored _direction.
 */
#include "game/levels/Weapons/BaseWeapon.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Haptics.hpp"
#include "engine/input/Input.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/ui/UI.hpp"
#include "game/levels/Managers/SoundManager.hpp"
#include "game/levels/Utility/Pooler.hpp"
#include "game/levels/Weapons/Bullet.hpp"
#include "game/levels/Weapons/WeaponController.hpp"
#include "game/levels/Weapons/WeaponRecoil.hpp"

namespace LevelGame::Weapons {

void BaseWeapon::Awake() { CustomAwake(); }

void BaseWeapon::CustomAwake() {
    _camera           = engine::Camera::main();
    Animator          = GetComponentInChildren<engine::Animator>(true);
    _weaponController = GetComponentInParent<WeaponController>();
    _tr               = &transform();
    // The rest pose that ResetRotation returns to after aiming has turned the weapon.
    _defoultRotation  = _tr->localEulerAngles();
}

void BaseWeapon::SetParts(engine::Entity& muzzle, std::vector<engine::MeshRenderer*> meshes) {
    shootPoint = muzzle;
    _meshRenderersList.clear();
    for (engine::MeshRenderer* mesh : meshes) _meshRenderersList.emplace_back(*mesh);
}

void BaseWeapon::Update() {
    if (_isActive) CustomUpdate();
}

// A countdown cut short by deactivation would leave the weapon reloading for good.
void BaseWeapon::OnDisable() { _reload = false; }

void BaseWeapon::CustomUpdate() { InputHandler(); }

void BaseWeapon::InputHandler() {
    if (engine::Input::touchCount() == 0 || _reload) return;
    _touch = engine::Input::GetTouch(0);
    // Only the frame in which the finger lands counts: a touch that began during the reload does
    // not fire later, and the finger has to be lifted and put down again.
    if (_touch.Phase != engine::TouchPhase::Began) return;
    if (engine::UI::IsPointerOverUI(_touch.FingerId)) return;
    if (!IsCanShot()) return;
    if (!SetRotation()) return;
    Shoot(TouchPoint());
    engine::Haptics::Impact(engine::ImpactStrength::Medium);
}

bool BaseWeapon::IsCanShot() const {
    WeaponController* controller = _weaponController.Get();
    return controller && controller->IsCanShot();
}

// The z component is not a screen coordinate but the depth at which ScreenToWorldPoint places the
// point.
engine::Vector3 BaseWeapon::TouchPoint() const { return engine::Vector3(_touch.Position.x, _touch.Position.y, distance); }

engine::Vector3 BaseWeapon::AimPoint(const engine::Vector3& screenPoint) {
    const engine::Vector3 deep   = _camera->ScreenToWorldPoint(screenPoint);
    engine::Entity*       muzzle = shootPoint.Get();
    engine::RaycastHit    hit;
    if (aimLayers == 0 || !muzzle ||
        !engine::Physics::Raycast(_camera->ScreenPointToRay(screenPoint), hit, engine::Mathf::Infinity, aimLayers,
                                  engine::QueryTriggerInteraction::Ignore))
        return deep;
    // The line from the muzzle through what was touched, out to the usual depth: the shot keeps the
    // pace the depth gives it.
    const engine::Transform& eye     = _camera->transform();
    // Depths are measured along the camera's view axis. With the muzzle at depth 2, the touched
    // point at depth 8 and distance 20, along is 6 and reach is (20 - 2) / 6 = 3, so the aim point
    // lies three times as far from the muzzle as the touched point, at depth 20.
    const engine::Vector3    from    = muzzle->transform().position();
    const engine::Vector3    towards = hit.Point - from;
    const float              along   = engine::Vector3::Dot(towards, eye.forward());
    // A touched point level with the muzzle or behind it in depth would make the division blow up
    // or turn the shot backwards.
    if (along < 0.01f) return deep;
    const float reach = (distance - engine::Vector3::Dot(from - eye.position(), eye.forward())) / along;
    // reach is not positive when the muzzle itself is at or beyond the aim depth.
    return reach > 0.0f ? from + towards * reach : deep;
}

bool BaseWeapon::SetRotation() {
    // The main camera may not have existed at Awake or may have been replaced since, so it is
    // looked up again.
    if (!_camera) _camera = engine::Camera::main();
    engine::Entity* muzzle = shootPoint.Get();
    if (!_camera || !muzzle) return false;
    const engine::Vector3 aim = AimPoint(TouchPoint());
    // Taken before LookAt, because the turn can move a muzzle that hangs on the weapon. The length
    // is kept and scales the force: 18 units at bulletSpeed 100 give 1800.
    _direction                = aim - muzzle->transform().position();
    _tr->LookAt(aim, engine::Vector3::up);
    return true;
}

void BaseWeapon::Shoot(const engine::Vector3& targetPosition) {
    InitBullets(targetPosition);
    ShootAnimation();
    Managers::SoundManager::PlaySound(shotSound);
    // An older countdown still running would clear _reload before this shot's own time is up.
    StopRoutine(_reloadCor);
    _reloadCor = StartRoutine(ReloadCor(reloadTime));
}

void BaseWeapon::ShootAnimation() {
    if (auto* animator = Animator.Get()) animator->SetTrigger(Shoot1);
    if (auto* recoil = GetComponent<WeaponRecoil>()) recoil->Kick();
}

engine::Routine BaseWeapon::ReloadCor(float time) {
    _reload     = true;
    float timer = time;
    while (timer > 0.0f) {
        timer -= engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    _reload = false;
}

void BaseWeapon::InitBullets(const engine::Vector3& /*targetPosition*/) {
    if (engine::Entity* muzzle = shootPoint.Get()) ReleaseBullet(*muzzle, _direction * bulletSpeed);
}

Bullet* BaseWeapon::ReleaseBullet(engine::Entity& muzzle, const engine::Vector3& force) {
    Pooler* pooler = Pooler::Instance.Get();
    if (!pooler) {
        engine::Log::Warning("No bullet pool in the level: the shot is skipped");
        return nullptr;
    }
    engine::Entity* copy = pooler->SpawnFromPool(Bullet::PoolTag, muzzle.transform().position(), engine::Quaternion::identity);
    if (!copy) return nullptr;
    auto* bullet = copy->GetComponent<Bullet>();
    engine::Rigidbody* body = bullet ? bullet->rb.Get() : nullptr;
    if (!body) {
        engine::Log::Warning("The pool \"Bullet\" holds a copy without a bullet and its body: the shot is skipped");
        // The copy has already been taken from the pool, so it is switched off rather than left in
        // the scene.
        copy->SetActive(false);
        return nullptr;
    }
    body->AddForce(force, engine::ForceMode::Force);
    // Copies are reused, so the values of the last shot, perhaps from another weapon, have to be
    // overwritten.
    bullet->SetBulletParameters(bulletDamage, pushForce);
    PlayMuzzleFlash(muzzle);
    return bullet;
}

void BaseWeapon::PlayMuzzleFlash(engine::Entity& muzzle) {
    if (auto* flash = muzzle.GetComponentInChildren<engine::ParticleSystem>()) flash->Play();
}

void BaseWeapon::ResetRotation() { _tr->SetLocalEulerAngles(_defoultRotation); }

// Switches touch input and the meshes only; the entity stays active, so a reload in progress keeps
// counting down.
void BaseWeapon::WeaponToggle(bool active) {
    ResetRotation();
    _isActive = active;
    ToggleMesh(active);
}

void BaseWeapon::ToggleMesh(bool active) {
    for (const auto& mesh : _meshList)
        if (auto* renderer = mesh.Get()) renderer->SetEnabled(active);
    for (const auto& mesh : _meshRenderersList)
        if (auto* renderer = mesh.Get()) renderer->SetEnabled(active);
}

} // namespace LevelGame::Weapons
