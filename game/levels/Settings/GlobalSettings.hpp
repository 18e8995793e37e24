/*
 * Shares ownership of three read-only settings assets and hands them out as plain pointers from
 * the one instance that Singleton registers. The getters return null until SetData has supplied
 * the assets.
 */
#pragma once
#include <memory>

#include "game/levels/Plugins/Singletons/Singleton.hpp"
#include "game/levels/Settings/GameSettingsData.hpp"
#include "game/levels/Settings/MonetizationSettingsData.hpp"
#include "game/levels/Settings/UiSettingsData.hpp"

namespace LevelGame::Settings {

// Holds the level game's three settings assets.
class GlobalSettings : public Plugins::Singletons::Singleton<GlobalSettings> {
    std::shared_ptr<const Settings::GameSettingsData>         gameSettingsData;
    std::shared_ptr<const Settings::MonetizationSettingsData> monetizationSettingsData;
    std::shared_ptr<const Settings::UiSettingsData>           uiSettingsData;

protected:
    // Has to forward to Singleton, which registers the first copy and destroys later ones; without
    // this call Instance would stay null.
    void Awake() override { Singleton::Awake(); }
    void OnDestroy() override { Singleton::OnDestroy(); }

public:
    // Replaces all three assets and gives up this object's share of the old ones, so a pointer
    // taken earlier from a getter stays valid only while another owner keeps that asset alive.
    void SetData(std::shared_ptr<const Settings::GameSettingsData>         game,
                 std::shared_ptr<const Settings::MonetizationSettingsData> monetization,
                 std::shared_ptr<const Settings::UiSettingsData>           ui) {
        gameSettingsData         = std::move(game);
        monetizationSettingsData = std::move(monetization);
        uiSettingsData           = std::move(ui);
    }

    // The getters carry the same names as the asset types and hide them inside the class, which is
    // why the types are written with Settings:: here.
    const Settings::GameSettingsData*         GameSettingsData() const { return gameSettingsData.get(); }
    const Settings::MonetizationSettingsData* MonetizationSettingsData() const { return monetizationSettingsData.get(); }
    const Settings::UiSettingsData*           UiSettingsData() const { return uiSettingsData.get(); }
};

} // namespace LevelGame::Settings
