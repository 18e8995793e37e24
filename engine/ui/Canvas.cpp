/*
 * Registers canvases with the UI input while they are enabled and works out how canvas units map
 * to window pixels. The scale is computed from the current screen size on each call, so a resized
 * window needs no notification. Visibility and root status are likewise found by walking up the
 * parents each time.
 */
#include "engine/ui/Canvas.hpp"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Entity.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIInput.hpp"

namespace engine {

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) entity().AddComponent<RectTransform>();
    // Taken here and not in OnEnable, so switching a canvas off and on keeps its place among equal
    // sorting orders.
    _sequence = UIInput::Current().NextSequence();
}

void Canvas::OnEnable() { UIInput::Current().AddCanvas(*this); }

void Canvas::OnDisable() {
    if (UIInput* ui = UIInput::Existing()) ui->RemoveCanvas(*this);
}

void Canvas::SetReferenceResolution(const Vector2& resolution) {
    // Written as a negated test so that NaN is rejected too; scaleFactor divides by both sides and
    // takes logarithms.
    if (!(resolution.x > 0.0f && resolution.y > 0.0f))
        throw std::invalid_argument("Canvas reference resolution must be positive, got " + std::to_string(resolution.x) +
                                    " x " + std::to_string(resolution.y));
    _referenceResolution = resolution;
}

void Canvas::SetMatchWidthOrHeight(float match) { _matchWidthOrHeight = std::isnan(match) ? 0.0f : Mathf::Clamp01(match); }

float Canvas::scaleFactor() const {
    const float logWidth  = std::log2(static_cast<float>(Screen::width()) / _referenceResolution.x);
    const float logHeight = std::log2(static_cast<float>(Screen::height()) / _referenceResolution.y);
    // Blending logarithms makes opposite ratios cancel: at match 0.5, a window twice the reference
    // width and half its height gives 2 ^ 0 = 1, where a plain average would give 1.25.
    return std::exp2(Mathf::Lerp(logWidth, logHeight, _matchWidthOrHeight));
}

Vector2 Canvas::canvasSize() const {
    return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) / scaleFactor();
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (t->entity().GetComponent<Canvas>()) return false;
    return true;
}

bool Canvas::isVisible() const {
    if (!isActiveAndEnabled()) return false;
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (const Canvas* above = t->entity().GetComponent<Canvas>(); above && !above->enabled()) return false;
    return true;
}

RectTransform& Canvas::rectTransform() const {
    if (auto* rect = GetComponent<RectTransform>()) return *rect;
    return entity().AddComponent<RectTransform>();
}

void CanvasGroup::SetAlpha(float alpha) { _alpha = std::isnan(alpha) ? 0.0f : Mathf::Clamp01(alpha); }

} // namespace engine
