#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/math/Color.hpp"
#include "game/levels/UI/Screens/BaseScreen.hpp"

namespace engine {
class Button;
class Entity;
class Image;
class Text;
} // namespace engine

namespace LevelGame::UI::PopUps {
class WeaponItem;
}

namespace LevelGame::UI::Screens {

// The weapon shop: every catalogue weapon as a tile; a tap selects it, then buys it (for money),
// shows at which level it unlocks, or equips it when it is already owned.
// The flow raises DecreaseSoftCurrency(cost) after OnWeaponBought and EquipWeapon after OnWeaponEquipped.
class ShopScreen : public BaseScreen {
public:
    struct Parts {
        engine::Button* CloseShopButton   = nullptr;
        engine::Button* BuyWeaponButton   = nullptr;
        engine::Entity* UnlockAtButton    = nullptr;
        engine::Text*   UnlockAtLevel     = nullptr;
        engine::Button* RewardButton      = nullptr;
        engine::Button* FreeButton        = nullptr;
        engine::Text*   WeaponCostText    = nullptr;
        engine::Image*  CurrentEquipWeapon = nullptr;
        engine::Entity* Vfx               = nullptr;
    };

    // A button the player cannot use shows this grey (its disabled colour).
    static constexpr engine::Color DisabledTint = engine::Color(0.5f, 0.5f, 0.5f, 1.0f);

private:
    engine::Ref<engine::Button>                 closeShopButton;
    engine::Ref<engine::Button>                 buyWeaponButton;
    engine::Ref<engine::Entity>                 unlockAtButton;
    engine::Ref<engine::Text>                   unlockAtLevel;
    engine::Ref<engine::Button>                 rewardButton;
    engine::Ref<engine::Button>                 freeButton;
    engine::Ref<engine::Text>                   weaponCostText;
    std::vector<engine::Ref<PopUps::WeaponItem>> weapons;
    engine::Ref<engine::Image>                  currentEquipWeapon;
    engine::Ref<engine::Entity>                 vfx;
    engine::Ref<PopUps::WeaponItem>             _choisedWeaponItem;
    std::string                                 _rewardUnitId      = "7d2e41c0b93fa865";
    std::string                                 _buyButtonText     = "buy ";
    std::string                                 _unlockAtLevelText = "Unlock\nat lvl ";
    int                                         _reward            = 100;
    // Nothing answers a rewarded ad yet: its buttons stay hidden until an ad service calls ShowRewardButton.
    bool                                        _rewardedAdsAvailable = false;

protected:
    void OnDestroy() override;

public:
    // Connects the buttons and gives every tile its first look from the bought list.
    void SetParts(const Parts& parts, std::vector<engine::Ref<PopUps::WeaponItem>> items);

    void Show() override;
    void Hide() override;

    void ChoisedWeaponItem(PopUps::WeaponItem& weaponItem);
    void ShowRewardButton(const std::string& id);
    void ToggleFreeButton(bool /*activate*/) {}

    void OnClickCloseButton();
    void OnClickBuyButton();
    void OnClickRewardButton();
    void OnClickFreeButton();

    PopUps::WeaponItem*                                ChoisedItem() const { return _choisedWeaponItem.Get(); }
    const std::vector<engine::Ref<PopUps::WeaponItem>>& Weapons() const { return weapons; }

private:
    void ToggleBuyButton(bool activate);
    void BuyWeapon();
    void ReEquip();
    void OnWeaponBought(int cost);
    void OnWeaponEquipped();
    void Disconnect();
};

} // namespace LevelGame::UI::Screens
