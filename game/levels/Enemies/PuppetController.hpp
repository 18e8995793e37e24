// A small controller around a level enemy's ragdoll puppet: it keeps the puppet stiff until the enemy's
// platform is reached, knows how many legs are left and which way a lying body gets up (and gets it up
// there, torn limbs left off), and while the body lies it keeps the enemy's animated pose over it (and a body knocked off
// its platform falls with its pose, which is how the enemy knows it fell). A dead body that fell far below
// the level is switched off, and one lying still is put to sleep (a hit wakes it).
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/Physics.hpp"

namespace engine {
class Animator;
class Puppet;
struct PuppetPart;
} // namespace engine

namespace LevelGame::Enemies {

class EnemyPose;

class PuppetController : public engine::Component {
public:
    engine::Ref<engine::Puppet> puppet;
    engine::Ref<engine::Entity> orientation; // on the lying body: its forward is the body's front

private:
    bool _isDown = false;
    bool _isDead = false;

public:
    bool HaveLegs = true;

private:
    int  _legs     = 2;
    bool _leftLeg  = true;
    bool _rightLeg = true;

public:
    // Template wiring: the animator that plays the get-up, the animated pose root kept over the lying body
    // (with the body's root part and how high that part lies at most over the ground), the puppet parts whose
    // joints carry the legs ("LeftLeg", "RightLeg") and what the orientation ray may hit.
    engine::Ref<engine::Animator>                   animator;
    engine::Ref<EnemyPose>                          posing;     // poses the lying body at once for the get-up
    float                                           size = 1.0f; // against the standard humanoid
    engine::Ref<engine::Entity>                     poseRoot;
    engine::Ref<engine::Entity>                     bodyRoot;
    float                                           lyingHeight = 0.35f;
    std::vector<std::pair<std::string, std::string>> legJoints;
    int                                             groundLayers = engine::Physics::DefaultRaycastLayers;
    float                                           fallenDepth  = 25.0f; // a dead body this far down is put away
    float                                           restCheck    = 1.0f;  // seconds between looks at a dead body

private:
    engine::SubscriptionId _jointBreak = 0;
    float                  _restTimer  = 0.0f;
    bool                   _subscribed = false;

protected:
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

public:
    bool IsDown() const { return _isDown; }
    bool IsDead() const { return _isDead; }
    int  LegsLeft() const { return _legs; }

    void        ActivatePuppet();
    void        GetUp();
    std::string OrientationCheck() const;
    std::string StatusCheck() const;
    void        Down();
    void        Death();
    void        SetBools(const std::string& name);

private:
    void OnJointBreak(const engine::PuppetPart& part);
    void FollowBody();
    void DropFallenBody();
    void LayToRest();
};

} // namespace LevelGame::Enemies
