#pragma once
#include <string>

#include "engine/math/Vector2.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {

// A picture by name for the renderer to resolve (a built-in shape such as "Circle", or a texture
// file under the assets when TexturePath is set). An empty name draws a plain rectangle.
// Size is the picture's own size in pixels (used by SetNativeSize and preserveAspect).
struct Sprite {
    std::string Name;
    std::string TexturePath;
    Vector2     Size = Vector2(100.0f, 100.0f);

    bool empty() const { return Name.empty() && TexturePath.empty(); }
};

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where the fill starts: Horizontal Left = 0, Right = 1; Vertical Bottom = 0, Top = 1;
// Radial360 Bottom = 0, Right = 1, Top = 2, Left = 3.
namespace FillOrigin {
inline constexpr int Left = 0, Right = 1;
inline constexpr int Bottom = 0, Top = 1;
inline constexpr int RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3;
} // namespace FillOrigin

// A coloured rectangle or sprite; as a Filled image, only fillAmount (0..1) of it is shown, cut
// horizontally, vertically or as a pie slice (Radial360, clockwise by default). Hit tests use the
// whole rectangle whatever the fill.
class Image : public Graphic {
    Sprite     _sprite;
    ImageType  _type           = ImageType::Simple;
    FillMethod _fillMethod     = FillMethod::Horizontal;
    int        _fillOrigin     = 0;
    float      _fillAmount     = 1.0f;
    bool       _fillClockwise  = true;
    bool       _preserveAspect = false;

public:
    Image() : Graphic(GraphicKind::Image) {}
    explicit Image(const Color& color) : Graphic(GraphicKind::Image) { SetColor(color); }

    const Sprite& sprite() const { return _sprite; }
    void          SetSprite(Sprite sprite) { _sprite = std::move(sprite); }
    ImageType     type() const { return _type; }
    void          SetType(ImageType type) { _type = type; }
    FillMethod    fillMethod() const { return _fillMethod; }
    void          SetFillMethod(FillMethod method) { _fillMethod = method; }
    int           fillOrigin() const { return _fillOrigin; }
    void          SetFillOrigin(int origin); // kept within the method's range
    float         fillAmount() const { return _fillAmount; }
    void          SetFillAmount(float amount); // clamped to 0..1; NaN counts as 0
    bool          fillClockwise() const { return _fillClockwise; }
    void          SetFillClockwise(bool clockwise) { _fillClockwise = clockwise; }
    bool          preserveAspect() const { return _preserveAspect; }
    void          SetPreserveAspect(bool preserve) { _preserveAspect = preserve; }

    // Sizes the rect to the sprite's own pixel size (in canvas units); nothing without a sprite.
    void SetNativeSize();
};

} // namespace engine
