// Poses a level enemy's humanoid from what its animator plays. The walk is one state whose gait follows the
// "Legs" value (both legs walk, one leg hops, none crawls); every other state plays its bound motion. A body
// whose puppet lies limp is left unposed, which also spares the dead.
#pragma once
#include <vector>

#include "engine/anim/HumanoidRig.hpp"
#include "engine/anim/ProceduralPose.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Animator;
class Puppet;
} // namespace engine

namespace LevelGame::Enemies {

class EnemyPose : public engine::Component {
    engine::Ref<engine::Animator>    _animator;
    engine::Ref<engine::Puppet>      _puppet;
    engine::HumanoidRig              _rig;
    std::vector<engine::PoseBinding> _bindings;
    float                            _size = 1.0f; // against the standard humanoid

protected:
    void LateUpdate() override;

public:
    void SetParts(engine::Animator& animator, engine::Puppet* puppet, engine::HumanoidRig rig,
                  std::vector<engine::PoseBinding> bindings, float size);

    // The gait for a "Legs" value.
    static engine::PoseMotion GaitMotion(float legs);
    engine::Pose              CurrentPose() const;
    // Poses the body now, outside the frame (for a first pose at creation).
    void Refresh() const;
};

} // namespace LevelGame::Enemies
