#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Color.hpp"
#include "game/levels/Configs/Weapons/WeaponDataConfig.hpp"

namespace engine {
class Button;
class Entity;
class Image;
class Text;
} // namespace engine

namespace LevelGame::UI::Screens {
class ShopScreen;
}

namespace LevelGame::UI::PopUps {

// One weapon tile of the shop: locked (by level), for sale, bought, or equipped. Its looks follow
// the state; a tap hands it to the shop screen.
class WeaponItem : public engine::Component {
public:
    bool IsBought   = false;
    bool IsActive   = false;
    bool OnlyReward = false;

    // The tile's parts, wired by its template.
    struct Parts {
        engine::Button* Button       = nullptr;
        engine::Image*  ButtonImage  = nullptr;
        engine::Image*  OutlineImage = nullptr;
        engine::Image*  WeaponImage  = nullptr;
        engine::Entity* LockImage    = nullptr;
        engine::Entity* GemImage     = nullptr;
        engine::Text*   CostText     = nullptr;
    };
    struct Colors {
        engine::Color Active          = engine::Color(0.22f, 0.36f, 0.66f, 1.0f);
        engine::Color Select          = engine::Color(0.20f, 0.62f, 0.30f, 1.0f);
        engine::Color Inactive        = engine::Color(0.20f, 0.21f, 0.27f, 1.0f);
        engine::Color SelectOutline   = engine::Color(1.0f, 0.82f, 0.22f, 1.0f);
        engine::Color InactiveOutline = engine::Color(0.36f, 0.37f, 0.44f, 1.0f);
    };

private:
    Configs::Weapons::WeaponDataConfig weaponDataConfig;
    engine::Ref<engine::Button>        _button;
    engine::Ref<engine::Image>         _buttonImage;
    engine::Ref<engine::Image>         _outlineImage;
    engine::Ref<Screens::ShopScreen>   shopScreen;
    engine::Ref<engine::Image>         weaponImage;
    engine::Ref<engine::Entity>        lockImage;
    engine::Ref<engine::Entity>        gemImage;
    engine::Ref<engine::Text>          weaponCostText;
    Colors                             colors;

protected:
    void Start() override; // finds its shop among its parents
    void OnDestroy() override;

public:
    void SetParts(const Parts& parts, const Colors& itemColors);
    void SetConfig(Configs::Weapons::WeaponDataConfig config) { weaponDataConfig = std::move(config); }
    void SetShopScreen(Screens::ShopScreen& screen);

    const Configs::Weapons::WeaponDataConfig& WeaponDataConfig() const { return weaponDataConfig; }

    void Activate(bool toggle);
    void Equip();
    void UnEquip();
    void UnselectedWeaponItem();
    // The picture and the price from the catalogue entry.
    void SetParameters();
    void OnSelectWeaponItem();

    // What the tile shows, for checks.
    engine::Color BackgroundColor() const;
    engine::Color OutlineColor() const;
    bool          ShowsLock() const;
    bool          ShowsPrice() const;

private:
    void ShowPrice(bool gem, bool price);
    void Look(engine::Color background, engine::Color outline);
};

} // namespace LevelGame::UI::PopUps
