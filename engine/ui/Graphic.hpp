#pragma once
#include "engine/core/Component.hpp"
#include "engine/math/Color.hpp"

namespace engine {

class RectTransform;
class Canvas;

enum class GraphicKind { Image, Text };

// Something the UI draws in its RectTransform: an Image or a Text. Its colour (with alpha) is what
// tweens fade; the tint is the button state's colour that multiplies it when drawn.
// raycastTarget decides whether it takes part in hit tests (and so blocks what lies beneath).
class Graphic : public Component {
    GraphicKind _kind;
    Color       _color         = Color::white;
    Color       _tint          = Color::white;
    bool        _raycastTarget = true;

protected:
    explicit Graphic(GraphicKind kind) : _kind(kind) {}
    void Awake() override; // adds a RectTransform when the entity has none

public:
    GraphicKind  kind() const { return _kind; }
    const Color& color() const { return _color; }
    void         SetColor(const Color& color) { _color = color; }
    float        alpha() const { return _color.a; }
    void         SetAlpha(float alpha) { _color.a = alpha; }
    const Color& tint() const { return _tint; }
    void         SetTint(const Color& tint) { _tint = tint; }
    bool         raycastTarget() const { return _raycastTarget; }
    void         SetRaycastTarget(bool target) { _raycastTarget = target; }

    RectTransform& rectTransform() const;
    // Colour as drawn: colour x tint x the alpha of every CanvasGroup above.
    Color          drawColor() const;
};

} // namespace engine
