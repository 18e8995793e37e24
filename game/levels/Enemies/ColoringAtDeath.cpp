/*
 * Replaces the shared material of the listed renderers, and of the weapon's if set, with the grey
 * one; without a grey material nothing changes.
 */
#include "game/levels/Enemies/ColoringAtDeath.hpp"

#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"

namespace LevelGame::Enemies {

void ColoringAtDeath::PaintedGray() {
    if (!greyMaterial) return;
    for (const auto& renderer : _skinnedMeshRenderers)
        if (engine::MeshRenderer* r = renderer.Get()) r->SetSharedMaterial(greyMaterial);
    if (engine::MeshRenderer* weapon = weaponMesh.Get()) weapon->SetSharedMaterial(greyMaterial);
}

} // namespace LevelGame::Enemies
