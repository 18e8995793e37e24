// Paints a level enemy's body, and its weapon if it holds one, in the grey of the dead.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Material;
class MeshRenderer;
} // namespace engine

namespace LevelGame::Enemies {

class ColoringAtDeath : public engine::Component {
public:
    std::vector<engine::Ref<engine::MeshRenderer>> _skinnedMeshRenderers;
    engine::Ref<engine::MeshRenderer>              weaponMesh; // may be missing
    std::shared_ptr<engine::Material>              greyMaterial;

    void PaintedGray();
};

} // namespace LevelGame::Enemies
