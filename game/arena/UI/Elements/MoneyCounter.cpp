/*
 * Shows the money as text, redrawn on each change. Construct() has to come before Start(), which
 * otherwise subscribes to nothing.
 */
#include "game/arena/UI/Elements/MoneyCounter.hpp"

#include <string>

#include "engine/ui/Text.hpp"
#include "game/arena/Services/Money/IMoneyService.hpp"

namespace UI::Elements {

void MoneyCounter::Start() {
    if (!_moneyService) return;
    _moneyService->OnChanged().Subscribe(this, &MoneyCounter::UpdateText);
    _isSubscribed = true;
    UpdateText();
}

void MoneyCounter::OnDestroy() {
    // The flag is set only in Start(), so a counter destroyed before that does not unsubscribe.
    if (_isSubscribed) _moneyService->OnChanged().Unsubscribe(this, &MoneyCounter::UpdateText);
}

void MoneyCounter::UpdateText() {
    if (engine::Text* text = _moneyText.Get()) text->SetText(std::to_string(_moneyService->Money()));
}

} // namespace UI::Elements
