/*
 * Swaps the material of the listed meshes when the death notice comes. SetParts has to run before
 * OnEnable, which subscribes only if the death reference is already filled.
 */
#include "game/arena/Characters/Enemy/EnemyColoringAtDeath.hpp"

#include "engine/render/MeshRenderer.hpp"
#include "game/arena/Characters/Enemy/EnemyDeath.hpp"

namespace Characters::Enemy {

void EnemyColoringAtDeath::SetParts(EnemyDeath& enemyDeath, std::shared_ptr<engine::Material> material,
                                    std::vector<engine::MeshRenderer*> meshes) {
    _enemyDeath.Reset(&enemyDeath);
    _material = std::move(material);
    _meshes.clear();
    for (engine::MeshRenderer* mesh : meshes) _meshes.emplace_back(mesh);
}

void EnemyColoringAtDeath::OnEnable() {
    if (EnemyDeath* death = _enemyDeath.Get()) death->OnHappened.Subscribe(this, &EnemyColoringAtDeath::Repaint);
}

void EnemyColoringAtDeath::OnDisable() {
    if (EnemyDeath* death = _enemyDeath.Get()) death->OnHappened.Unsubscribe(this, &EnemyColoringAtDeath::Repaint);
}

void EnemyColoringAtDeath::Repaint() {
    // All the meshes share the one material object, so a later change to it shows on each of them;
    // a mesh that no longer exists is passed over.
    for (const auto& each : _meshes)
        if (engine::MeshRenderer* mesh = each.Get()) mesh->SetSharedMaterial(_material);
}

} // namespace Characters::Enemy
