#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "game/levels/Configs/Weapons/WeaponDataConfig.hpp"
#include "game/levels/UI/Screens/BaseScreen.hpp"

namespace engine {
class Button;
class Entity;
class Image;
class Text;
} // namespace engine

namespace LevelGame::UI::Screens {

// After a won level: the reward, and how far the player is towards the next weapon. The flow hands it
// the catalogue and the built level's reward, raises AddSoftCurrency with PaidReward() after Show,
// RefreshLevel from the two buttons, and UnlockNewWeapon when UnlocksWithThisWin() on "next".
class WinScreen : public BaseScreen {
public:
    struct Parts {
        engine::Button* Next                = nullptr;
        engine::Button* RewardButton        = nullptr;
        engine::Entity* Vfx                 = nullptr;
        engine::Entity* FillBox             = nullptr;
        engine::Image*  UnlockWeaponImageBG = nullptr;
        engine::Image*  UnlockWeaponImage   = nullptr;
        engine::Button* GoToShopButton      = nullptr;
        engine::Text*   TmpUnlock           = nullptr;
        engine::Text*   TmpCurrency         = nullptr;
        engine::Text*   TmpHedshoot         = nullptr; // the head-shot part of the reward; may be absent
    };

private:
    engine::Ref<engine::Button> next;
    engine::Ref<engine::Button> rewardButton;
    engine::Ref<engine::Entity> vfx;
    engine::Ref<engine::Entity> fillBox;
    engine::Ref<engine::Image>  unlockWeaponImageBG;
    engine::Ref<engine::Image>  unlockWeaponImage;
    engine::Ref<engine::Button> goToShopButton;
    engine::Ref<engine::Text>   tmpUnlock;
    engine::Ref<engine::Text>   tmpCurrency;
    engine::Ref<engine::Text>   tmpHedshoot;

    int         _reward           = 0;
    int         _rewardMultiplier = 2;
    std::string _rewardText       = "+ ";
    std::string _unlock           = "unlock ";
    std::string _unlocked         = "unlock 100%";
    std::string _rewardUnitId     = "7d2e41c0b93fa865";

    std::vector<Configs::Weapons::WeaponDataConfig> _weaponDataConfigs;
    std::optional<Configs::Weapons::WeaponDataConfig> _nextWeapon;
    int                                               _levelReward = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

public:
    void SetParts(const Parts& parts);
    void SetWeaponDataConfigs(std::vector<Configs::Weapons::WeaponDataConfig> catalogue) { _weaponDataConfigs = std::move(catalogue); }
    void SetLevelReward(int levelReward) { _levelReward = levelReward; }

    void Show() override;
    void Hide() override;

    void OnClickNext();
    void OnClickGoToShop();
    void OnClickRewardButton();

    // The unlock progress towards the next weapon at won-level counter c, 0..1; none past the last weapon.
    // A first weapon with no earlier one counts from level 0.
    static std::optional<float> UnlockProgress(const std::vector<Configs::Weapons::WeaponDataConfig>& catalogue, int c);

    int                                                      PaidReward() const { return _reward; }
    const std::optional<Configs::Weapons::WeaponDataConfig>& NextWeapon() const { return _nextWeapon; }
    bool                                                     UnlocksWithThisWin() const;

private:
    void ShowUnlockProgress(int c);
    void PayReward();
    void ShowScreen(Screens::ScreenType type);
};

} // namespace LevelGame::UI::Screens
