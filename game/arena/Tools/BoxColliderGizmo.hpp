#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Bounds.hpp"
#include "engine/math/Color.hpp"

namespace engine { class BoxCollider; }

namespace Tools {

// An authoring aid: the solid box a debug view draws for its entity's box collider (at the entity's
// position plus the collider's centre, with the collider's size; rotation and scale are not applied).
// It has no effect on play.
class BoxColliderGizmo : public engine::Component {
    engine::Color                    _color = engine::Color(0.0f, 0.6f, 1.0f, 0.3f);
    engine::Ref<engine::BoxCollider> _boxCollider;

protected:
    void Awake() override;

public:
    void SetColor(const engine::Color& color) { _color = color; }
    void SetBoxCollider(engine::BoxCollider* boxCollider);

    const engine::Color& Color() const { return _color; }
    // Empty (a point at the entity) when there is no box collider to show.
    engine::Bounds       GizmoBox() const;
};

} // namespace Tools
