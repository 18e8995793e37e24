/*
 * Copies the transform's local x and y over the anchored position, replacing whatever was set
 * there since the last LateUpdate.
 */
#include "engine/ui/TransformDrivenAnchor.hpp"

#include "engine/core/Entity.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

void TransformDrivenAnchor::LateUpdate() {
    if (auto* rect = GetComponent<RectTransform>()) {
        const Vector3& local = transform().localPosition();
        rect->SetAnchoredPosition(Vector2(local.x, local.y));
    }
}

} // namespace engine
