/*
 * Connects a mesh and a material to the list the renderer draws from: enabling adds the component
 * to the RenderRegistry, disabling takes it out. The material is copied late: sharedMaterial()
 * hands out the shared object, and the first material() call replaces it with a private copy.
 */
#include "engine/render/MeshRenderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderRegistry.hpp"
#include "engine/render/TransformMatrix.hpp"

namespace engine {

namespace {
const std::shared_ptr<Material>& DefaultMaterial() {
    static const std::shared_ptr<Material> white = Material::Create(Color::white, "Default");
    return white;
}
} // namespace

MeshRenderer::MeshRenderer(Mesh mesh, std::shared_ptr<Material> material)
    : _mesh(mesh), _material(std::move(material)) {}

void MeshRenderer::OnEnable() { RenderRegistry::Current().Add(*this); }

void MeshRenderer::OnDisable() {
    // Existing() rather than Current(), so that disabling during teardown does not create a
    // registry.
    if (RenderRegistry* registry = RenderRegistry::Existing()) registry->Remove(*this);
}

const std::shared_ptr<Material>& MeshRenderer::sharedMaterial() const {
    return _material ? _material : DefaultMaterial();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    _material     = std::move(material);
    // With the flag cleared, the next material() copies again instead of editing the newly shared
    // object.
    _ownsMaterial = false;
}

Material& MeshRenderer::material() {
    if (!_ownsMaterial) {
        _material     = std::make_shared<Material>(*sharedMaterial());
        _ownsMaterial = true;
    }
    return *_material;
}

Matrix4x4 MeshRenderer::localToWorldMatrix() const { return LocalToWorldMatrix(transform()); }

Bounds MeshRenderer::bounds() const {
    const Bounds    local = _mesh.LocalBounds();
    const Matrix4x4 m     = localToWorldMatrix();
    // Each world axis's half-size is the sum of the local half-sizes along the matrix's row.
    Vector3 extents;
    for (int row = 0; row < 3; ++row) {
        float e = 0.0f;
        // Half-sizes of 1 turned 45 degrees about y give 0.707 + 0.707 = 1.414 in x; fabs keeps
        // opposite signs from cancelling.
        for (int col = 0; col < 3; ++col) e += std::fabs(m(row, col)) * local.extents[col];
        extents[row] = e;
    }
    Bounds world;
    world.center  = m.MultiplyPoint3x4(local.center);
    world.extents = extents;
    return world;
}

} // namespace engine
