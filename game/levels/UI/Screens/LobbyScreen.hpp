#pragma once
#include "engine/core/Ref.hpp"
#include "game/levels/UI/Screens/BaseScreen.hpp"

namespace engine {
class Button;
class Entity;
} // namespace engine

namespace LevelGame::UI::Screens {

// The lobby at the start of every level and the way into the shop; after a new weapon unlocks it
// highlights the shop button until the shop is opened. A tap anywhere else starts play.
class LobbyScreen : public BaseScreen {
    engine::Ref<engine::Button> shopButton;
    engine::Ref<engine::Entity> vfx;
    bool                        _vfx = false;
    engine::Ref<engine::Button> _playButton;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

public:
    void SetParts(engine::Button& shop, engine::Entity& highlight);
    // The screen-wide control behind the lobby's buttons: tap to play.
    void SetPlayButton(engine::Button& play);

    void Show() override;
    void Hide() override;

    void UnlockNewWeapon() { _vfx = true; }
    void OnClickShopButton();
    // Starts play once the level has been reported; a tap before that is not taken.
    void OnClickPlay();

    bool ShowsHighlight() const { return _vfx; }
};

} // namespace LevelGame::UI::Screens
