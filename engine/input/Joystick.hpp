#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/input/InputState.hpp"
#include "engine/input/Touch.hpp"
#include "engine/math/Vector2.hpp"

namespace engine {

class RectTransform;

// A floating on-screen stick. Its entity's RectTransform is the area that listens: a finger that goes
// down inside it (and not over a button) brings the background up centred under the finger; the
// handle follows the finger up to the background's radius (half its width) times handleRange. The
// value is the offset over that radius, zero inside the dead zone, at most length 1; it feeds the
// "Horizontal" and "Vertical" axes while the finger is down. The background hides again on release.
// Only the first such finger steers; the background and handle are its child elements.
class Joystick : public Component, public ITouchProcessor {
    Ref<RectTransform> _background;
    Ref<RectTransform> _handle;
    float              _handleRange = 1.0f;
    float              _deadZone    = 0.1f;
    bool               _hideWhenIdle = true;
    int                _fingerId    = -1;
    Vector2            _origin;      // screen pixels where the finger went down
    Vector2            _value;

protected:
    void OnEnable() override;
    void OnDisable() override;

public:
    Joystick() = default;
    Joystick(RectTransform* background, RectTransform* handle) : _background(background), _handle(handle) {}

    void  SetGraphics(RectTransform* background, RectTransform* handle);
    float handleRange() const { return _handleRange; }
    void  SetHandleRange(float range) { _handleRange = range; }
    float deadZone() const { return _deadZone; }
    void  SetDeadZone(float deadZone) { _deadZone = deadZone; }
    void  SetHideWhenIdle(bool hide) { _hideWhenIdle = hide; }

    Vector2 value() const { return _value; }
    float   Horizontal() const { return _value.x; }
    float   Vertical() const { return _value.y; }
    bool    isHeld() const { return _fingerId >= 0; }
    int     fingerId() const { return _fingerId; }

    void ProcessTouches(InputState& state) override;

private:
    void Begin(const Touch& touch);
    void Follow(const Vector2& screenPoint);
    void Release();
};

} // namespace engine
