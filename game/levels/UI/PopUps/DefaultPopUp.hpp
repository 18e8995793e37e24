#pragma once
#include "game/levels/UI/PopUps/BasePopUp.hpp"

namespace LevelGame::UI::PopUps {

// The plain pop-up: everything it does comes from its template.
class DefaultPopUp : public BasePopUp {};

} // namespace LevelGame::UI::PopUps
