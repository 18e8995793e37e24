#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/routines/Routine.hpp"
#include "engine/routines/RoutineHandle.hpp"

namespace engine {
class Text;
}

namespace LevelGame::UI {

// A money label. It only shows the stored money: whoever pays or charges changes it once through
// GameValues and then raises AddSoftCurrency / DecreaseSoftCurrency, which the flow connects to
// AddCurrency / DecreaseCurrency here. Every label then counts from the money it last knew to the
// stored value, so labels on several screens never pay twice and a refused charge counts nothing.
class SoftCurrencyPanel : public engine::Component {
    engine::Ref<engine::Text> tmp;
    engine::RoutineHandle     _cor;
    bool                      _counting = false;
    int                       _target   = 0; // the stored money this label counts towards

public:
    static constexpr float CountDuration = 2.0f;

protected:
    void Awake() override;
    void OnDisable() override;

public:
    void SetLabel(engine::Text& label);

    void AddCurrency(int currency);
    void DecreaseCurrency(int currency);
    // Counts from the money last known to the stored money now.
    void RefreshText();

    bool IsCounting() const { return _counting; }

private:
    engine::Routine DoCurrencyAnimation(int currentCurrency, int currency, float duration);
    void            Write(int value);
};

} // namespace LevelGame::UI
