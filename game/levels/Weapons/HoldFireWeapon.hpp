// The input of the continuous-fire kinds: a hold that begins off the user interface fires whenever the
// reload allows, with the aim following the finger; a hold that begins on a button never fires.
#pragma once
#include "game/levels/Weapons/BaseWeapon.hpp"

namespace LevelGame::Weapons {

class HoldFireWeapon : public BaseWeapon {
protected:
    bool _canShoot = false; // the finger of the current hold was accepted

    void InputHandler() override;
};

} // namespace LevelGame::Weapons
