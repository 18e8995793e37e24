/*
 * Switches a screen's canvas on and off and keeps an active flag beside it; calling Show or Hide
 * directly leaves that flag as it was.
 */
#include "game/levels/UI/Screens/BaseScreen.hpp"

#include "engine/ui/Canvas.hpp"

namespace LevelGame::UI::Screens {

void BaseScreen::SetRoot(engine::Canvas& canvas) { root = canvas; }

void BaseScreen::Show() {
    if (engine::Canvas* canvas = root.Get()) canvas->SetEnabled(true);
}

void BaseScreen::Hide() {
    if (engine::Canvas* canvas = root.Get()) canvas->SetEnabled(false);
}

void BaseScreen::Activate() {
    _isActive = true;
    Show();
}

void BaseScreen::Deactivate() {
    _isActive = false;
    Hide();
}

} // namespace LevelGame::UI::Screens
