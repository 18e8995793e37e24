/*
 * Builds the shop tiles from the catalogue and keeps them for later calls. SetSource must come
 * before SetParameters, and once tiles exist a new source takes effect only after ResetItems.
 */
#include "game/levels/UI/PopUps/WeaponItemsCreator.hpp"

#include "engine/core/Entity.hpp"
#include "engine/core/World.hpp"
#include "game/levels/UI/PopUps/WeaponItem.hpp"
#include "game/levels/UI/Screens/ShopScreen.hpp"

namespace LevelGame::UI::PopUps {

void WeaponItemsCreator::SetSource(engine::Prefab itemTemplate, Configs::Weapons::WeaponDataConfigs catalogue) {
    WeaponItemTemplate = std::move(itemTemplate);
    weaponDataConfigs  = std::move(catalogue);
}

const std::vector<engine::Ref<WeaponItem>>& WeaponItemsCreator::SetParameters() {
    // Repeated calls return the same tiles, so references to them stay good until a reset.
    if (!_items.empty() && !resetToggle) return _items;
    resetToggle = false;
    for (const auto& item : _items)
        if (WeaponItem* old = item.Get()) entity().world().Destroy(old->entity());
    _items.clear();
    for (const auto& config : weaponDataConfigs.WeaponConfigs) {
        engine::Entity& tile = entity().world().Instantiate(WeaponItemTemplate, &transform());
        auto*           item = tile.GetComponentInChildren<WeaponItem>(true);
        if (!item) continue;
        item->SetConfig(config);
        // Needs the entry from SetConfig, from which it takes the picture and cost.
        item->SetParameters();
        _items.emplace_back(item);
    }
    return _items;
}

} // namespace LevelGame::UI::PopUps
