#include "game/arena/Tools/BoxColliderGizmo.hpp"

#include <stdexcept>

#include "engine/core/Entity.hpp"
#include "engine/physics/BoxCollider.hpp"

namespace Tools {

void BoxColliderGizmo::SetBoxCollider(engine::BoxCollider* boxCollider) { _boxCollider = boxCollider; }

// The entity's own box is taken when none was set; without one there is nothing to show.
void BoxColliderGizmo::Awake() {
    if (_boxCollider) return;
    _boxCollider = GetComponent<engine::BoxCollider>();
    if (!_boxCollider)
        throw std::logic_error("BoxColliderGizmo on \"" + entity().name() + "\" needs a box collider on its entity");
}

engine::Bounds BoxColliderGizmo::GizmoBox() const {
    const engine::Vector3      position = transform().position();
    const engine::BoxCollider* box      = _boxCollider.Get();
    if (!box) return engine::Bounds(position, engine::Vector3::zero);
    return engine::Bounds(position + box->center(), box->size());
}

} // namespace Tools
