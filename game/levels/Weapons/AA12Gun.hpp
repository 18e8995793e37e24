// The AA-12: while the finger is held each shot starts a timed burst of scattered bullets; a burst
// started by the next shot runs alongside any earlier one.
#pragma once
#include "game/levels/Weapons/HoldFireWeapon.hpp"

namespace LevelGame::Weapons {

class AA12Gun : public HoldFireWeapon {
public:
    float miniReloadTime = 0.0f; // between the bullets of one burst
    int   bulletsNumber  = 5;
    float scatter        = 1.0f; // radius of the spread added in world x and y

private:
    int                   _bulletsCount = 0;
    engine::RoutineHandle _miniReloadCor;

protected:
    void InitBullets(const engine::Vector3& targetPosition) override;

private:
    engine::Routine Burst();
    void            ReleaseScattered();
};

} // namespace LevelGame::Weapons
