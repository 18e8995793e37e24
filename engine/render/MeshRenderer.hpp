#pragma once
#include <cstddef>
#include <memory>

#include "engine/core/Component.hpp"
#include "engine/math/Bounds.hpp"
#include "engine/math/Matrix4x4.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"

namespace engine {

// Draws a procedural mesh with a material at its entity's transform. Data only: the platform's
// renderer reads the enabled renderers from RenderRegistry each frame.
class MeshRenderer : public Component {
    Mesh                      _mesh;
    std::shared_ptr<Material> _material;
    bool                      _ownsMaterial   = false;
    bool                      _castShadows    = true;
    bool                      _receiveShadows = true;
    std::size_t               _registrySlot   = NoSlot; // where RenderRegistry lists it while enabled

    friend class RenderRegistry;
    static constexpr std::size_t NoSlot = static_cast<std::size_t>(-1);

protected:
    void OnEnable() override;
    void OnDisable() override;

public:
    MeshRenderer() = default;
    MeshRenderer(Mesh mesh, std::shared_ptr<Material> material);

    const Mesh& mesh() const { return _mesh; }
    void        SetMesh(const Mesh& mesh) { _mesh = mesh; }

    // The shared material (white when none was given); changing it changes every renderer that shares it.
    const std::shared_ptr<Material>& sharedMaterial() const;
    void                             SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material: copied from the shared one on first use, so a change stays local.
    Material& material();

    bool castShadows() const { return _castShadows; }
    void SetCastShadows(bool cast) { _castShadows = cast; }
    bool receiveShadows() const { return _receiveShadows; }
    void SetReceiveShadows(bool receive) { _receiveShadows = receive; }

    Matrix4x4 localToWorldMatrix() const;
    // World-space box around the mesh (the transformed local box).
    Bounds bounds() const;
};

} // namespace engine
