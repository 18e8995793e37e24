/*
 * Keeps one card of the lobby active and steps through the list in a circle. Initialize takes over
 * the cards and picks the first to show, the two Move methods hide the current card and show its
 * neighbour, and Clear lets go of the cards when the lobby ends. Index and card count outlive
 * Clear, since the next Initialize compares against them.
 */
#include "game/arena/Services/WeaponStatsSwitcher/WeaponStatsSwitcherService.hpp"

#include "engine/core/Entity.hpp"
#include "game/arena/UI/Elements/WeaponStatsUI.hpp"

namespace Services::WeaponStatsSwitcher {

using UI::Elements::WeaponStatsUI;

// Defined here, where WeaponStatsUI is a complete type; the header only forward-declares it.
WeaponStatsSwitcherService::WeaponStatsSwitcherService()  = default;
WeaponStatsSwitcherService::~WeaponStatsSwitcherService() = default;

::StaticData::Weapon::WeaponTypeId WeaponStatsSwitcherService::CurrentWeaponTypeId() const {
    const WeaponStatsUI* current = _currentElement.Get();
    return current ? current->WeaponTypeId() : ::StaticData::Weapon::WeaponTypeId::Pistol;
}

void WeaponStatsSwitcherService::Initialize(const std::vector<WeaponStatsUI*>& weaponsStats) {
    _weaponsStats.assign(weaponsStats.begin(), weaponsStats.end());
    // All cards go dark first, so that the one Show picks is the only one active.
    for (const engine::Ref<WeaponStatsUI>& card : _weaponsStats)
        if (WeaponStatsUI* live = card.Get()) live->entity().SetActive(false);
    const auto count = static_cast<std::int32_t>(_weaponsStats.size());
    // After a lobby of 2 cards, one of 3 selects index 2; another lobby of 3 keeps the remembered
    // index. The old count must be compared before it is overwritten.
    if (_statsCount < count) _currentElementId = count - 1;
    _statsCount = count;
    // A lobby with fewer cards than the remembered index would show nothing: keep within the list.
    if (_currentElementId >= count) _currentElementId = count > 0 ? count - 1 : 0;
    Show(_currentElementId);
}

void WeaponStatsSwitcherService::Clear() {
    _weaponsStats.clear();
    _currentElement = nullptr;
}

void WeaponStatsSwitcherService::MoveToNextElement() {
    if (_weaponsStats.empty()) return;
    // Must precede Show, which replaces _currentElement and with it the way to the old card.
    HideCurrent();
    const auto count = static_cast<std::int32_t>(_weaponsStats.size());
    // With 3 cards, index 2 wraps to 0.
    Show(_currentElementId + 1 >= count ? 0 : _currentElementId + 1);
}

void WeaponStatsSwitcherService::MoveToPreviousElement() {
    if (_weaponsStats.empty()) return;
    HideCurrent();
    const auto count = static_cast<std::int32_t>(_weaponsStats.size());
    Show(_currentElementId - 1 < 0 ? count - 1 : _currentElementId - 1);
}

// A non-empty list needs an index within it; the callers see to that, as there is no check here.
void WeaponStatsSwitcherService::Show(std::int32_t index) {
    _currentElementId = index;
    if (_weaponsStats.empty()) {
        _currentElement = nullptr;
        return;
    }
    _currentElement = _weaponsStats[static_cast<std::size_t>(index)];
    if (WeaponStatsUI* current = _currentElement.Get()) current->entity().SetActive(true);
}

void WeaponStatsSwitcherService::HideCurrent() {
    if (WeaponStatsUI* current = _currentElement.Get()) current->entity().SetActive(false);
}

} // namespace Services::WeaponStatsSwitcher
