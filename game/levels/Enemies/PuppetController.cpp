#include "game/levels/Enemies/PuppetController.hpp"

#include <algorithm>

#include "engine/anim/Animator.hpp"
#include "engine/core/Entity.hpp"
#include "engine/physics/Puppet.hpp"
#include "game/levels/Enemies/EnemyAnimations.hpp"

namespace LevelGame::Enemies {

namespace {
constexpr float OrientationRay = 2.0f;
}

void PuppetController::Awake() {
    engine::Puppet* owner = puppet.Get();
    if (!owner) return;
    owner->SetMode(engine::PuppetMode::Kinematic);
    _jointBreak = owner->OnJointBreak.Subscribe([this](const engine::PuppetPart& part) { OnJointBreak(part); });
    _subscribed = true;
}

void PuppetController::OnDestroy() {
    if (!_subscribed) return;
    if (engine::Puppet* owner = puppet.Get()) owner->OnJointBreak.Unsubscribe(_jointBreak);
    _subscribed = false;
}

void PuppetController::OnJointBreak(const engine::PuppetPart& part) {
    for (const auto& [joint, leg] : legJoints)
        if (joint == part.Name) SetBools(leg);
}

void PuppetController::ActivatePuppet() {
    if (engine::Puppet* owner = puppet.Get()) owner->SetMode(engine::PuppetMode::Active);
}

void PuppetController::GetUp() {
    const std::string animation = OrientationCheck();
    // The pose went with the body while it lay; the get-up rises from there, on its feet again.
    if (engine::Entity* pose = poseRoot.Get())
        if (const engine::Transform* root = pose->transform().parent()) {
            engine::Vector3 at = pose->transform().position();
            at.y               = root->position().y;
            pose->transform().SetPosition(at);
        }
    if (engine::Puppet* owner = puppet.Get()) owner->Resurrect();
    _isDown = false;
    if (engine::Animator* a = animator.Get()) a->SetTrigger(animation);
}

std::string PuppetController::OrientationCheck() const {
    if (_legs < 1) return EnemyAnimations::WalkNoLegs;
    const engine::Entity* from = orientation.Get();
    if (!from) return EnemyAnimations::StandUp;
    const engine::Transform& t = from->transform();
    return engine::Physics::Raycast(t.position(), t.forward(), OrientationRay, groundLayers,
                                    engine::QueryTriggerInteraction::Ignore)
               ? EnemyAnimations::GettingUp
               : EnemyAnimations::StandUp;
}

std::string PuppetController::StatusCheck() const {
    if (_legs <= 0) return EnemyAnimations::WalkNoLegs;
    if (_legs == 1) return _leftLeg ? EnemyAnimations::JumpLeftLeg : EnemyAnimations::JumpRightLeg;
    return EnemyAnimations::Walk;
}

void PuppetController::Down() {
    _isDown = true;
    if (engine::Puppet* owner = puppet.Get()) owner->Kill();
}

void PuppetController::Death() {
    if (engine::Puppet* owner = puppet.Get()) {
        owner->SetMode(engine::PuppetMode::Active);
        owner->Kill();
    }
    _isDead = true;
}

void PuppetController::SetBools(const std::string& name) {
    if (name == "LeftLeg") {
        _leftLeg = false;
        _legs -= 1;
    } else if (name == "RightLeg") {
        _rightLeg = false;
        _legs -= 1;
    }
    if (_legs <= 0) HaveLegs = false;
}

void PuppetController::LateUpdate() {
    if (_isDead) {
        DropFallenBody();
        return;
    }
    if (_isDown) FollowBody();
}

// A body that fell off the level costs the physics for ever and is seen by nobody.
void PuppetController::DropFallenBody() {
    const engine::Entity* body = bodyRoot.Get();
    if (!body || body->transform().position().y > transform().position().y - fallenDepth) return;
    entity().SetActive(false);
}

void PuppetController::FollowBody() {
    engine::Entity* pose = poseRoot.Get();
    engine::Entity* body = bodyRoot.Get();
    if (!pose || !body) return;
    const engine::Transform* root = pose->transform().parent();
    const float              floor = root ? root->position().y : 0.0f;
    const engine::Vector3    lying = body->transform().position();
    // Lying on its platform the pose keeps the floor's height; off it, the pose drops with the body.
    const float y = floor + std::min(0.0f, lying.y - floor - lyingHeight);
    pose->transform().SetPosition(engine::Vector3(lying.x, y, lying.z));
}

} // namespace LevelGame::Enemies
