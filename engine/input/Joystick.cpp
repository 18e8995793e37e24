/*
 * Claims one finger that lands in its area and turns that finger's offset from the landing point
 * into an axis value. While enabled it is registered with InputState, which calls ProcessTouches()
 * once per prepared frame; that call drops or follows the held finger, looks for a new one if none
 * is held, and adds the value to the frame's sum.
 */
#include "engine/input/Joystick.hpp"

#include "engine/core/Entity.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UI.hpp"

namespace engine {

void Joystick::OnEnable() {
    InputState::Current().AddProcessor(*this);
    Release();
}

void Joystick::OnDisable() {
    Release();
    // Uses Existing() so that disabling during teardown does not create a new InputState.
    if (InputState* state = InputState::Existing()) state->RemoveProcessor(*this);
}

void Joystick::SetGraphics(RectTransform* background, RectTransform* handle) {
    _background = Ref<RectTransform>(background);
    _handle     = Ref<RectTransform>(handle);
    if (!isHeld()) Release();
}

void Joystick::ProcessTouches(InputState& state) {
    if (_fingerId >= 0) {
        const Touch* touch = state.FindTouch(_fingerId);
        // After a release the search below still runs, so another finger that begins in this frame
        // can take over at once.
        if (!touch || touch->Phase == TouchPhase::Ended || touch->Phase == TouchPhase::Cancelled) Release();
        else Follow(touch->Position);
    }
    if (_fingerId < 0) {
        const auto* area   = GetComponent<RectTransform>();
        const auto* canvas = GetComponentInParent<Canvas>();
        if (!area || (canvas && !canvas->isVisible())) return;
        for (const Touch& touch : state.touches()) {
            // Only a touch that began this frame can be claimed; one that slides in from outside
            // never is.
            if (touch.Phase != TouchPhase::Began || !area->ContainsScreenPoint(touch.Position)) continue;
            if (UI::ButtonAt(touch.Position)) continue; // the button gets that finger
            Begin(touch);
            break;
        }
    }
    if (_fingerId >= 0) state.AddJoystick(_value);
}

void Joystick::Begin(const Touch& touch) {
    _fingerId = touch.FingerId;
    _origin   = touch.Position;
    if (RectTransform* background = _background.Get()) {
        background->entity().SetActive(true);
        background->SetPosition(Vector3(_origin.x, _origin.y, 0.0f));
    }
    Follow(touch.Position);
}

void Joystick::Follow(const Vector2& screenPoint) {
    RectTransform* background = _background.Get();
    float          radius     = background ? background->GetScreenRect().width * 0.5f : 0.0f;
    // Without a usable width the radius is one pixel, which avoids dividing by zero but makes
    // nearly any movement a full deflection.
    if (!(radius > 0.0f)) radius = 1.0f;
    const Vector2 offset    = (screenPoint - _origin) / radius;
    const float   magnitude = offset.magnitude();
    // With a width of 200 the radius is 100: 5 pixels give 0.05, which the default dead zone turns
    // to zero, 50 give 0.5, and 250 are cut to length 1.
    if (magnitude > _deadZone) _value = magnitude > 1.0f ? offset / magnitude : offset;
    else _value = Vector2::zero;
    if (RectTransform* handle = _handle.Get()) {
        const Vector2 at = _origin + _value * radius * _handleRange;
        handle->SetPosition(Vector3(at.x, at.y, 0.0f));
    }
}

void Joystick::Release() {
    _fingerId = -1;
    _value    = Vector2::zero;
    if (RectTransform* handle = _handle.Get()) handle->SetAnchoredPosition(Vector2::zero);
    if (RectTransform* background = _background.Get(); background && _hideWhenIdle) background->entity().SetActive(false);
}

} // namespace engine
