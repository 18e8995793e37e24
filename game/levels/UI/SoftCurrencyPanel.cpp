/*
 * Shows the stored money and animates the label whenever that amount changes. _target holds the
 * amount last read from GameValues; RefreshText reads it again and starts a routine that counts
 * from the old value to the new one.
 */
#include "game/levels/UI/SoftCurrencyPanel.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Time.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/ui/Text.hpp"
#include "game/levels/Data/GameValues.hpp"

namespace LevelGame::UI {

using Data::GameValues;

void SoftCurrencyPanel::SetLabel(engine::Text& label) {
    tmp = label;
    Write(_target);
}

void SoftCurrencyPanel::Awake() {
    _target = GameValues::GetCurrency();
    Write(_target);
}

// A label switched off mid-count (its routine ends with it) is left showing the money, not a step of the count.
void SoftCurrencyPanel::OnDisable() {
    _counting = false;
    Write(_target);
}

void SoftCurrencyPanel::AddCurrency(int /*currency*/) { RefreshText(); }

void SoftCurrencyPanel::DecreaseCurrency(int /*currency*/) { RefreshText(); }

void SoftCurrencyPanel::RefreshText() {
    if (_counting) StopRoutine(_cor);
    // Starts from the previous goal, not the number on screen. If 100 grows to 150 and then to 180
    // during the count, the second count runs from 150 to 180.
    const int from = _target;
    _target        = GameValues::GetCurrency();
    // An inactive label gets the final value directly instead of a count.
    if (!isActiveAndEnabled()) {
        Write(_target);
        return;
    }
    _counting = true;
    _cor      = StartRoutine(DoCurrencyAnimation(from, _target - from, CountDuration));
}

engine::Routine SoftCurrencyPanel::DoCurrencyAnimation(int currentCurrency, int currency, float duration) {
    float timer = 0.0f;
    while (timer < duration) {
        const float t     = std::clamp(timer, 0.0f, 1.0f);
        const float value = engine::Mathf::Lerp(static_cast<float>(currentCurrency),
                                                static_cast<float>(currentCurrency + currency), t);
        Write(engine::Mathf::RoundToInt(value, engine::Rounding::HalfToEven));
        co_await engine::NextFrame{};
        timer += engine::Time::deltaTime();
    }
    // Ends on the exact integer, whatever step the last frame showed.
    Write(currentCurrency + currency);
    _counting = false;
}

void SoftCurrencyPanel::Write(int value) {
    if (engine::Text* label = tmp.Get()) label->SetText(std::to_string(value));
}

} // namespace LevelGame::UI
