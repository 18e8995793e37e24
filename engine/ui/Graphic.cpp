/*
 * Gives every graphic a RectTransform and works out its final colour from its own state and the
 * groups around it.
 */
#include "engine/ui/Graphic.hpp"

#include "engine/core/Entity.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) entity().AddComponent<RectTransform>();
}

RectTransform& Graphic::rectTransform() const {
    if (auto* rect = GetComponent<RectTransform>()) return *rect;
    return entity().AddComponent<RectTransform>();
}

Color Graphic::drawColor() const {
    Color c = _color * _tint;
    // Begins at the graphic's own entity; two enabled groups at 0.5 leave a quarter of the alpha.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (const auto* group = t->entity().GetComponent<CanvasGroup>(); group && group->enabled()) c.a *= group->alpha();
    return c;
}

} // namespace engine
