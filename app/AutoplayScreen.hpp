#pragma once
#include <string>
#include <vector>

#include "engine/math/Vector2.hpp"

namespace engine {
class Button;
}

namespace app::autoplay {

// What a button on screen is for, as a player reads it from the window it sits in.
enum class ButtonRole { Start, Restart, UpgradeDamage, NextWeapon, PreviousWeapon, Ability, Vibration, Other };

// The full-screen window on show; the ability pop-up counts as shown while it is open over the game window.
enum class ShownWindow { None, FirstStartLobby, Lobby, Game, Fail, AbilityPopup };

// One button the player can see, with the point where a finger would land on it.
struct ScreenButton {
    engine::Button* Button       = nullptr;
    ButtonRole      Role         = ButtonRole::Other;
    std::string     Name;         // the ability it offers, else the entity's name
    engine::Vector2 TapPoint;     // pixels from the bottom-left, a point where the hit test finds this button
    bool            Interactable = false;
};

// The weapon cards of the lobby: how many there are and which one is shown (-1: none).
struct WeaponCards {
    int Count      = 0;
    int ShownIndex = -1;
};

// One look at the screen: which window is open, its tappable buttons, the lobby's cards.
struct ScreenView {
    ShownWindow               Window = ShownWindow::None;
    std::vector<ScreenButton> Buttons;
    WeaponCards               Cards;

    const ScreenButton*              Find(ButtonRole role) const;
    std::vector<const ScreenButton*> All(ButtonRole role) const;
};

// The ability names of the pop-up's six choices, in the pop-up's slot order.
const std::vector<std::string>& AbilityNames();

// The centre, or failing that another point of the button's rect, where the hit test lands on this very
// button; false when other graphics cover all of them.
bool FindTapPoint(engine::Button& button, engine::Vector2& point);

// Looks at the current world's screen: only buttons that are drawn and not covered by another graphic.
ScreenView LookAtScreen();

const char* ToString(ShownWindow window);

} // namespace app::autoplay
