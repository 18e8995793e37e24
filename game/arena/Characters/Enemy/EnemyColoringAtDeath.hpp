#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Material;
class MeshRenderer;
} // namespace engine

namespace Characters::Enemy {

class EnemyDeath;

// Repaints the body with the dead material at the moment of death.
class EnemyColoringAtDeath : public engine::Component {
    engine::Ref<EnemyDeath>                        _enemyDeath;
    std::shared_ptr<engine::Material>              _material;
    std::vector<engine::Ref<engine::MeshRenderer>> _meshes;

protected:
    void OnEnable() override;
    void OnDisable() override;

public:
    void SetParts(EnemyDeath& enemyDeath, std::shared_ptr<engine::Material> material, std::vector<engine::MeshRenderer*> meshes);

private:
    void Repaint();
};

} // namespace Characters::Enemy
