#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"
#include "game/arena/Pool/IPoolElement.hpp"

#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"

namespace UI::Elements {

// A pooled screen-edge marker for a group out of view. Hidden markers stay active, so they stay taken.
class WarningMarker : public engine::Component, public Pool::IPoolElement {
    engine::Ref<engine::Image>          _image;
    mutable engine::Ref<engine::Canvas> _canvas; // the root canvas above, found at the first placement

public:
    void           SetParts(engine::Image& image) { _image.Reset(&image); }
    engine::Image* image() const { return _image.Get(); }

    bool IsActive() const override;
    void Activate() override;
    void Deactivate() override;

    void Show();
    void Hide();
    bool IsShown() const;
    // A screen point: x, y in pixels.
    void SetPosition(engine::Vector3 position);
    // Screen pixels per unit of the canvas the marker is drawn on (1 without one), so that distances
    // given on the 1080-wide reference screen keep their share of any window.
    float PixelsPerCanvasUnit() const;
};

} // namespace UI::Elements
