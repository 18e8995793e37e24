/*
 * Activate and Deactivate set the flag before the virtual Show or Hide, so overrides see the new
 * state; calling Show or Hide directly leaves the flag alone.
 */
#include "game/levels/UI/PopUps/BasePopUp.hpp"

#include "engine/ui/Canvas.hpp"

namespace LevelGame::UI::PopUps {

void BasePopUp::SetRoot(engine::Canvas& canvas) { root = canvas; }

void BasePopUp::Show() {
    if (engine::Canvas* canvas = root.Get()) canvas->SetEnabled(true);
}

void BasePopUp::Hide() {
    if (engine::Canvas* canvas = root.Get()) canvas->SetEnabled(false);
}

void BasePopUp::Activate() {
    _isActive = true;
    Show();
}

void BasePopUp::Deactivate() {
    _isActive = false;
    Hide();
}

} // namespace LevelGame::UI::PopUps
