/*
 * Copies the transform's local x and y to the rectangle in the late phase; an entity without a
 * rectangle is left alone.
 */
#include "game/arena/UI/Elements/TransformDrivenAnchor.hpp"

#include "engine/core/Entity.hpp"
#include "engine/ui/RectTransform.hpp"

namespace UI::Elements {

void TransformDrivenAnchor::LateUpdate() {
    if (auto* rect = GetComponent<engine::RectTransform>()) {
        const engine::Vector3& local = transform().localPosition();
        rect->SetAnchoredPosition(engine::Vector2(local.x, local.y));
    }
}

} // namespace UI::Elements
