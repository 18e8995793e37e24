#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"
#include "game/arena/Pool/IPoolElement.hpp"

#include "engine/ui/Image.hpp"

namespace UI::Elements {

// A pooled screen-edge marker for a group out of view. Hidden markers stay active, so they stay taken.
class WarningMarker : public engine::Component, public Pool::IPoolElement {
    engine::Ref<engine::Image> _image;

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
};

} // namespace UI::Elements
