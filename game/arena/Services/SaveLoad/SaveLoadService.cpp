#include "game/arena/Services/SaveLoad/SaveLoadService.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "game/arena/Data/DataExtensions.hpp"
#include "game/arena/Infrastructure/IApplicationStateHandler.hpp"
#include "game/arena/Services/PersistentProgress/IPersistentProgressService.hpp"
#include "game/arena/Services/SaveLoad/ISaveLoadSubject.hpp"

namespace Services::SaveLoad {

namespace {

using ::StaticData::Weapon::WeaponTypeId;

bool IsWeaponKind(WeaponTypeId id) {
    const int value = static_cast<int>(id);
    return value >= static_cast<int>(WeaponTypeId::Pistol) && value <= static_cast<int>(WeaponTypeId::SelfLoadingShotgun);
}

// Far beyond what play can reach (prices stop growing at the 32-bit maximum long before), yet small
// enough that the step-by-step price and damage arithmetic stays quick and cannot overflow.
constexpr int MaxDamageUpgradeLevel = 1000;
constexpr int MaxLosesCount         = 1'000'000;

// Values the game indexes or loops with must lie in range, or the record cannot be used.
void RequireUsable(const Data::PlayerProgress& progress) {
    if (progress.MoneyCount < 0) throw std::invalid_argument("MoneyCount is negative");
    if (progress.DamageUpgradeLevel < 0 || progress.DamageUpgradeLevel > MaxDamageUpgradeLevel)
        throw std::invalid_argument("DamageUpgradeLevel " + std::to_string(progress.DamageUpgradeLevel) + " is out of range");
    if (progress.LosesCount < 0 || progress.LosesCount > MaxLosesCount)
        throw std::invalid_argument("LosesCount " + std::to_string(progress.LosesCount) + " is out of range");
    if (progress.WeaponId < 0 || progress.WeaponId > static_cast<int>(WeaponTypeId::SelfLoadingShotgun))
        throw std::invalid_argument("WeaponId " + std::to_string(progress.WeaponId) + " is not a position in the unlocking order");
    if (!std::all_of(progress.UnlockedWeapons.begin(), progress.UnlockedWeapons.end(), IsWeaponKind))
        throw std::invalid_argument("UnlockedWeapons holds a value that is not a weapon kind");
}

} // namespace

SaveLoadService::SaveLoadService(PersistentProgress::IPersistentProgressService* progressService,
                                 ISaveLoadSubject* saveLoadSubject,
                                 Infrastructure::IApplicationStateHandler& applicationStateHandler)
    : _progressService(progressService), _saveLoadSubject(saveLoadSubject) {
    applicationStateHandler.OnFocusChanged().Subscribe(this, &SaveLoadService::ApplicationFocusChanged);
    applicationStateHandler.OnPauseChanged().Subscribe(this, &SaveLoadService::ApplicationPauseChanged);
}

void SaveLoadService::ApplicationFocusChanged(bool) { SaveProgress(); }

void SaveLoadService::ApplicationPauseChanged(bool) { SaveProgress(); }

void SaveLoadService::SaveProgress() {
    Data::PlayerProgress* progress = _progressService->Progress();
    // A notice before the progress was loaded has nothing to save, and must not overwrite what is stored.
    if (!progress) return;
    _saveLoadSubject->NotifyAboutSavingProgress(*progress);
    engine::KeyValueStore::Default().Set(ProgressKey, Data::ToJson(*progress));
}

std::shared_ptr<Data::PlayerProgress> SaveLoadService::LoadProgress() {
    engine::KeyValueStore& store = engine::KeyValueStore::Default();
    const std::string      text  = store.GetString(ProgressKey);
    try {
        auto progress = Data::ToDeserialized<Data::PlayerProgress>(text);
        if (progress) RequireUsable(*progress);
        return progress;
    } catch (const std::exception& error) {
        store.Set(UnreadableProgressKey, text);
        engine::Log::Warning(std::string("[SaveLoad] The stored progress is unreadable (") + error.what() +
                             "); starting with new progress. The old text is kept under \"" + UnreadableProgressKey + "\"");
        return nullptr;
    }
}

} // namespace Services::SaveLoad
