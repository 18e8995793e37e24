/*
 * Turns the first touch into continuous fire: the start of the touch decides whether the hold may
 * shoot, and later frames aim first and then shoot if the reload is over.
 */
#include "game/levels/Weapons/HoldFireWeapon.hpp"

#include "engine/input/Haptics.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/UI.hpp"

namespace LevelGame::Weapons {

void HoldFireWeapon::InputHandler() {
    if (engine::Input::touchCount() == 0) return;
    _touch = engine::Input::GetTouch(0);
    switch (_touch.Phase) {
        case engine::TouchPhase::Began:
            if (engine::UI::IsPointerOverUI(_touch.FingerId)) return;
            _canShoot = true;
            break;
        case engine::TouchPhase::Ended:
            _canShoot = false;
            return;
        default:
            if (!_canShoot) return;
            break;
    }
    if (!IsCanShot()) return;
    if (!SetRotation()) return;
    // Checked after SetRotation, so the aim keeps following the finger while the weapon reloads.
    if (_reload) return;
    Shoot(TouchPoint());
    engine::Haptics::Impact(engine::ImpactStrength::Medium);
}

} // namespace LevelGame::Weapons
