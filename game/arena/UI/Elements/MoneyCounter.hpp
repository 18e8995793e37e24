#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

#include "engine/ui/Text.hpp"
namespace Services::Money {
class IMoneyService;
}

namespace UI::Elements {

// The player's money as a number, in the lobby and the fail window.
class MoneyCounter : public engine::Component {
    engine::Ref<engine::Text>       _moneyText;
    Services::Money::IMoneyService* _moneyService = nullptr;
    bool                            _isSubscribed = false;

protected:
    void Start() override;
    void OnDestroy() override;

public:
    void SetParts(engine::Text& moneyText) { _moneyText.Reset(&moneyText); }

    void Construct(Services::Money::IMoneyService* moneyService) { _moneyService = moneyService; }

private:
    void UpdateText();
};

} // namespace UI::Elements
