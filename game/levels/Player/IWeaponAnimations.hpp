// What the path follower asks of the weapon controller on the player's entity or its children: the
// weapon's running and standing poses.
#pragma once

namespace LevelGame::Player {

class IWeaponAnimations {
public:
    virtual ~IWeaponAnimations()  = default;
    virtual void MoveAnimation() = 0;
    virtual void StopAnimation() = 0;
};

} // namespace LevelGame::Player
