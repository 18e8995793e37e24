#pragma once
#include <cstdint>

#include "engine/core/Ref.hpp"
#include "game/arena/Services/WeaponStatsSwitcher/IWeaponStatsSwitcherService.hpp"

namespace Services::WeaponStatsSwitcher {

// Shows one lobby card at a time and remembers the choice for the application's lifetime. A lobby with
// more cards than the last one (a weapon was unlocked, or it is the first lobby) preselects the newest.
class WeaponStatsSwitcherService final : public IWeaponStatsSwitcherService {
    std::vector<engine::Ref<UI::Elements::WeaponStatsUI>> _weaponsStats;
    engine::Ref<UI::Elements::WeaponStatsUI>              _currentElement;
    std::int32_t                                          _currentElementId = 0;
    std::int32_t                                          _statsCount = 0;

public:
    WeaponStatsSwitcherService();
    ~WeaponStatsSwitcherService() override;

    ::StaticData::Weapon::WeaponTypeId CurrentWeaponTypeId() const override;
    void Initialize(const std::vector<UI::Elements::WeaponStatsUI*>& weaponsStats) override;
    void Clear() override;
    void MoveToNextElement() override;
    void MoveToPreviousElement() override;

    int CurrentElementId() const { return _currentElementId; }

private:
    void Show(std::int32_t index);
    void HideCurrent();
};

} // namespace Services::WeaponStatsSwitcher
