/*
 * Keeps a target graphic's tint in step with the button's state. OnEnable registers the button
 * with the UI input and OnDisable takes it out again. Each of these, like the setters for the
 * flag, graphic and colours, ends in RefreshTint, which works the colour out afresh. AddPress and
 * RemovePress change only the count, so their caller must call RefreshTint to show a press.
 */
#include "engine/ui/Button.hpp"

#include "engine/core/Entity.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIInput.hpp"

namespace engine {

void Button::Awake() {
    if (!GetComponent<RectTransform>()) entity().AddComponent<RectTransform>();
    if (!_targetGraphic) _targetGraphic = Ref<Graphic>(GetComponent<Graphic>());
}

void Button::OnEnable() {
    UIInput::Current().AddButton(*this);
    RefreshTint();
}

void Button::OnDisable() {
    if (UIInput* ui = UIInput::Existing()) ui->RemoveButton(*this);
    // A finger still down now would otherwise leave the button looking pressed when it is enabled
    // again.
    _pressCount = 0;
    RefreshTint();
}

void Button::SetInteractable(bool interactable) {
    _interactable = interactable;
    RefreshTint();
}

bool Button::IsInteractable() const {
    if (!_interactable || !isActiveAndEnabled() || isDestroyQueued()) return false;
    // Starts at the button's own entity, so a group beside the button counts too; disabled groups
    // are passed over.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (const auto* group = t->entity().GetComponent<CanvasGroup>(); group && group->enabled() && !group->interactable())
            return false;
    return true;
}

void Button::SetTargetGraphic(Graphic* graphic) {
    // White is the neutral tint; without this the old graphic would keep the button's last colour.
    if (Graphic* old = _targetGraphic.Get(); old && old != graphic) old->SetTint(Color::white);
    _targetGraphic = Ref<Graphic>(graphic);
    RefreshTint();
}

void Button::SetColors(const Color& normal, const Color& pressed, const Color& disabled) {
    _normalColor   = normal;
    _pressedColor  = pressed;
    _disabledColor = disabled;
    RefreshTint();
}

void Button::Click() {
    if (IsInteractable()) OnClick.Raise();
}

RectTransform& Button::rectTransform() const {
    if (auto* rect = GetComponent<RectTransform>()) return *rect;
    return entity().AddComponent<RectTransform>();
}

Color Button::currentTint() const {
    // Disabled wins over pressed, even while a finger is down.
    if (!IsInteractable()) return _disabledColor;
    return isPressed() ? _pressedColor : _normalColor;
}

void Button::RefreshTint() {
    if (Graphic* graphic = _targetGraphic.Get()) graphic->SetTint(currentTint());
}

} // namespace engine
