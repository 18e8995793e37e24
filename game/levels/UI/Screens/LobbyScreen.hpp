#pragma once
#include "engine/core/Ref.hpp"
#include "game/levels/UI/Screens/BaseScreen.hpp"

namespace engine {
class Button;
class Entity;
} // namespace engine

namespace LevelGame::UI::Screens {

// The lobby at the start of every level and the way into the shop; after a new weapon unlocks it
// highlights the shop button until the shop is opened. The flow connects UnlockNewWeapon.
class LobbyScreen : public BaseScreen {
    engine::Ref<engine::Button> shopButton;
    engine::Ref<engine::Entity> vfx;
    bool                        _vfx = false;

protected:
    void OnDestroy() override;

public:
    void SetParts(engine::Button& shop, engine::Entity& highlight);

    void Show() override;
    void Hide() override;

    void UnlockNewWeapon() { _vfx = true; }
    void OnClickShopButton();

    bool ShowsHighlight() const { return _vfx; }
};

} // namespace LevelGame::UI::Screens
