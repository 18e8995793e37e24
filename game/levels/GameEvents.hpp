// The level game's event hub: every level-game component talks to the others through these. The events
// are static, so they outlive a level rebuild; components subscribe while enabled. Raising one that has
// no listener does nothing, and a raise calls the listeners registered when it began.
#pragma once
#include <string>

#include "engine/core/Event.hpp"
#include "game/levels/Configs/LevelConfig.hpp"
#include "game/levels/Configs/SkyBoxes.hpp"
#include "game/levels/LevelData.hpp"
#include "game/levels/UI/Screens/ScreenType.hpp"

namespace LevelGame {

class GameEvents {
public:
    static inline engine::Event<int>                          GoToNextLevelPart;      // platform being left
    static inline engine::Event<int>                          ChangeProgress;         // ordinary platforms passed
    static inline engine::Event<int>                          ActivateLevelPartEnemy; // platform reached
    static inline engine::Event<const Configs::LevelConfig&>  StartLevel;
    static inline engine::Event<>                             StartGame;
    static inline engine::Event<>                             GameIsLoaded;
    static inline engine::Event<>                             SpawnEnemies;
    static inline engine::Event<>                             RefreshLevel;
    static inline engine::Event<>                             Win;
    static inline engine::Event<Configs::SkyBoxes>            ChangeEnvironment;
    static inline engine::Event<>                             ActivatePortals;
    static inline engine::Event<>                             PortalChosed;
    static inline engine::Event<>                             AllEnemyDead;
    static inline engine::Event<>                             Fail;
    static inline engine::Event<int>                          AddSoftCurrency;
    static inline engine::Event<int>                          DecreaseSoftCurrency;
    static inline engine::Event<const LevelData&>             LevelStartedAnalytic;
    static inline engine::Event<const LevelData&>             LevelFinishedAnalytic;
    static inline engine::Event<float>                        LevelProgressChanged;
    static inline engine::Event<>                             ShowInterstitial;       // hook for an ad service
    static inline engine::Event<const std::string&>           ShowRewardedAd;         // placement; hook for an ad service
    static inline engine::Event<UI::Screens::ScreenType>      RateUs;
    static inline engine::Event<const std::string&, int>      RateUsTrack;            // reason, stars; hook for rating analytics
    static inline engine::Event<>                             UnlockNewWeapon;
    static inline engine::Event<>                             EquipWeapon;
    static inline engine::Event<>                             SwapWeapon;

    GameEvents() = delete;
};

} // namespace LevelGame
