// A detachable limb of a level enemy: the first hit on it while the enemy is active hides the limb on the
// body and throws its loose copy off, under the level's platforms manager.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"
#include "game/levels/Enemies/BodyParts.hpp"

namespace engine {
class Entity;
class MeshRenderer;
class Transform;
} // namespace engine

namespace LevelGame::Enemies {

class Enemy;

class BodyPartsRipOff : public engine::Component {
public:
    BodyParts                               bodyParts = BodyParts::RightHand;
    std::vector<engine::Ref<engine::Entity>> bones;    // the limb's bones on the body
    engine::Ref<engine::Entity>              bodyPart; // the loose limb, switched off until torn off

private:
    engine::Ref<Enemy> _enemy;

public:
    engine::Ref<engine::MeshRenderer> bodyPartMesh;

private:
    bool               _isRipedOff = false;
    engine::Entity*    _go         = nullptr;
    engine::Transform* _tr         = nullptr;

protected:
    void Awake() override;

public:
    bool IsRipedOff() const { return _isRipedOff; }
    // `power` is not used: every limb flies off alike.
    void        RipOff(const engine::Vector3& direction, float power);
    std::string PartName() const;
};

} // namespace LevelGame::Enemies
