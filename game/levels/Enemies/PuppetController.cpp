#include "game/levels/Enemies/PuppetController.hpp"

#include <algorithm>

#include "engine/anim/Animator.hpp"
#include "engine/anim/GetUpPoses.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Puppet.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/levels/Enemies/EnemyAnimations.hpp"
#include "game/levels/Enemies/EnemyPose.hpp"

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
    _isDown                     = false;
    engine::Puppet* owner       = puppet.Get();
    if (!owner) return;
    // The pose rises from where the body lies: unturned under the root, which goes over the body, and
    // already in the first, lying frame of its get-up when the blend starts.
    if (engine::Entity* pose = poseRoot.Get()) pose->transform().SetLocalPositionAndRotation(engine::Vector3::zero, engine::Quaternion::identity);
    const bool crawls = animation == EnemyAnimations::WalkNoLegs;
    const bool faceUp = animation == EnemyAnimations::StandUp;
    if (engine::Animator* a = animator.Get(); a && a->controller()) a->Play(crawls ? EnemyAnimations::Walk : animation);
    if (const EnemyPose* p = posing.Get()) p->Refresh();
    owner->MoveRootUnderBody(engine::GetUpPoses::LyingHips(faceUp, size), crawls);
    owner->GetUp();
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
        LayToRest();
        return;
    }
    if (_isDown) FollowBody();
}

// The limp joints of a dead body never quite come to rest by themselves, and a level's dead would cost
// the physics every step; a body that has all but stopped sleeps until something strikes it.
void PuppetController::LayToRest() {
    _restTimer += engine::Time::deltaTime();
    if (_restTimer < restCheck) return;
    _restTimer = 0.0f;
    const engine::Puppet* owner = puppet.Get();
    if (!owner) return;
    constexpr float Still = 0.25f;
    for (const engine::PuppetPart& part : owner->parts()) {
        const engine::Rigidbody* body = part.Body.Get();
        if (!body || !part.Attached || body->isKinematic()) continue;
        if (body->velocity().magnitude() > Still || body->angularVelocity().magnitude() > Still * 4.0f) return;
    }
    for (const engine::PuppetPart& part : owner->parts())
        if (engine::Rigidbody* body = part.Body.Get(); body && part.Attached) body->Sleep();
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
