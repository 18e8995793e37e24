#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace Characters {
class IHealth;
}

#include "game/arena/UI/Elements/HpBar.hpp"

namespace UI::Elements {

// The world bar of a character: follows the health found on its own entity, from the first change on.
class ActorUI : public engine::Component {
    engine::Ref<HpBar>                _hpBar;
    engine::Ref<Characters::IHealth>  _health;

protected:
    void Start() override;
    void OnDestroy() override;

public:
    void SetParts(HpBar& hpBar) { _hpBar.Reset(&hpBar); }

    void Construct(Characters::IHealth& health);

private:
    void UpdateHpBar();
};

} // namespace UI::Elements
