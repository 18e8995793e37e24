#pragma once

namespace content::arena {

// Each loads one tuning file the way its prefab builder does and checks that its values make a game;
// they throw naming the asset and the member. Called at start, before anything is built from them.
void CheckPlayerTuning();
void CheckEnemyTuning();
void CheckBulletTuning();
void CheckWeaponTuning();

} // namespace content::arena
