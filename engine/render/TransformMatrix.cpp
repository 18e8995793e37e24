/*
 * Recurses up to the root; the parent's matrix stands on the left, so the local one applies first.
 */
#include "engine/render/TransformMatrix.hpp"

namespace engine {

Matrix4x4 LocalToWorldMatrix(const Transform& transform) {
    const Matrix4x4 local = Matrix4x4::TRS(transform.localPosition(), transform.localRotation(), transform.localScale());
    if (!transform.parent()) return local;
    return LocalToWorldMatrix(*transform.parent()) * local;
}

} // namespace engine
