#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Ref.hpp"
#include "game/levels/Configs/Weapons/WeaponDataConfigs.hpp"

namespace LevelGame::UI::PopUps {

class WeaponItem;

// Fills the shop's grid: one tile from the template per catalogue weapon, in catalogue order, each
// given its entry, picture and price. Templates call it while they are built.
class WeaponItemsCreator : public engine::Component {
    bool                                 resetToggle = false;
    engine::Prefab                       WeaponItemTemplate;
    Configs::Weapons::WeaponDataConfigs  weaponDataConfigs;
    std::vector<engine::Ref<WeaponItem>> _items;

public:
    void SetSource(engine::Prefab itemTemplate, Configs::Weapons::WeaponDataConfigs catalogue);

    // Makes the tiles once; again only after the reset toggle is set.
    const std::vector<engine::Ref<WeaponItem>>& SetParameters();
    void                                        ResetItems() { resetToggle = true; }

    const std::vector<engine::Ref<WeaponItem>>& Items() const { return _items; }
};

} // namespace LevelGame::UI::PopUps
